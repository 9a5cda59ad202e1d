#include "social/voice/CAudioRecorder.h"

#include <cstdio>
#include <cstdlib>

#include <tinyxml.h>

#include "data/DataFile.h"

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
    const TiXmlElement* root = doc.RootElement();
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("audio"); e; e = e->NextSiblingElement("audio"))
        DeleteVoiceFiles(LongAttr(*e, "UserId"), LongAttr(*e, "FileSn"));
    std::remove(path.c_str());
}
