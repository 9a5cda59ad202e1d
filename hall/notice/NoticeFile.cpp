/*
 * Turns the notice XML into lines of styled runs and remembers the last version read. Load()
 * empties the result, parses the document and passes it to ReadDocument(), which resolves each
 * content's style against the defaults and groups the runs into lines. RecordVersion() is a
 * separate step for the caller, so loading alone doesn't change the stored version.
 */
#include "hall/notice/NoticeFile.h"

#include <cstdlib>
#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"
#include "engine/cocos2d.h"
#include "engine/files/CCUserDefault.h"

namespace {

// The run's look; every field left out takes the value of the "default" element.
struct RunStyle {
    uint32_t color = 0;
    int bold = 1;
    int newline = 1;
    int align = 0;
};

// Starts from a copy of the base and overwrites only the attributes present, so the same function
// reads the "default" element over the built-in values and each content over the result.
RunStyle ReadStyle(const TiXmlElement& element, const RunStyle& base) {
    RunStyle style = base;
    if (const char* color = element.Attribute("color")) {
        // Read as hexadecimal: "FF8000" later splits into red 255, green 128 and blue 0. Parsing
        // stops at the first character that isn't a hex digit.
        style.color = static_cast<uint32_t>(std::strtoul(color, nullptr, 16));
    }
    if (element.Attribute("bold")) style.bold = xmlfile::IntAttr(element, "bold");
    if (element.Attribute("newline")) style.newline = xmlfile::IntAttr(element, "newline");
    if (element.Attribute("align")) style.align = xmlfile::IntAttr(element, "align");
    return style;
}

void ReadDocument(const TiXmlDocument& doc, NoticeFile& out) {
    const TiXmlElement* root = doc.RootElement();
    if (!root) return;
    if (const char* ver = root->Attribute("ver")) {
        out.hasVersion = true;
        out.version = ver;
    }
    RunStyle defaults;
    if (const TiXmlElement* d = root->FirstChildElement("default")) defaults = ReadStyle(*d, RunStyle());

    NoticeLine pending;
    // Skipping an empty line matters for the first content: its newline flag, 1 by default, would
    // otherwise put a blank line on top.
    auto flush = [&] {
        if (pending.runs.empty()) return;
        out.lines.push_back(pending);
        pending = NoticeLine();
    };
    xmlfile::ForEachChild(*root, "content", [&](const TiXmlElement& content) {
        const RunStyle style = ReadStyle(content, defaults);
        // The flag breaks the line before its own run, not after it. Contents with newline 1, 0, 1
        // give two lines, of two runs and one.
        if (style.newline != 0) flush();
        NoticeSegment run;
        run.bold = style.bold != 0 ? 1 : 0;
        run.red = static_cast<uint8_t>((style.color >> 16) & 0xFF);
        run.green = static_cast<uint8_t>((style.color >> 8) & 0xFF);
        run.blue = static_cast<uint8_t>(style.color & 0xFF);
        run.text = xmlfile::Attr(content, "text");
        pending.runs.push_back(run);
        // Alignment belongs to the whole line, so the last run added decides it.
        pending.align = style.align;
    });
    // No further content follows to close the last line, so it would be lost without this call.
    flush();
}

} // namespace

bool NoticeFile::Load(const std::string& path, NoticeFile& out) {
    out = NoticeFile();
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc, false)) {
        cocos2d::CCLog("notice: %s can't be read or is not well-formed", path.c_str());
        return false;
    }
    ReadDocument(doc, out);
    return true;
}

bool NoticeFile::RecordVersion() const {
    if (!hasVersion) return false;
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    if (!store || store->getStringForKey(kVersionKey, "") == version) return false;
    store->setStringForKey(kVersionKey, version);
    store->flush();
    return true;
}
