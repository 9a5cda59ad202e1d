#include "social/voice/CAudioRecorder.h"

#include <cstdio>
#include <cstdlib>

#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kTableIndex[] = "audioCache.xml";
const char kContestIndex[] = "audioMatchCache.xml";

// Leading-integer conversion; an absent or non-numeric attribute reads as 0.
long LongAttr(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

} // namespace

std::string CAudioRecorder::CacheIndexPath(int contest) {
    return WritableFilePath(contest ? kContestIndex : kTableIndex);
}

void CAudioRecorder::ClearCache(int contest) {
    const std::string path = CacheIndexPath(contest);
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc, false)) return;
    // LoadXmlFile refuses a document without a root.
    xmlfile::ForEachChild(*doc.RootElement(), "audio", [this](const TiXmlElement& e) {
        DeleteVoiceFiles(LongAttr(e, "UserId"), LongAttr(e, "FileSn"));
    });
    std::remove(path.c_str());
}
