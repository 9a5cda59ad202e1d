/*
 * Wraps TinyXML for the data files: a save that replaces a file in one step, attribute readers
 * with defaults, and visitors over attributes and children. TableInt does the number conversion
 * for IntAttr and for callers that hold the text themselves.
 */
#include "data/xml/XmlFile.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include <tinyxml.h>

namespace xmlfile {

bool SaveDocument(const TiXmlDocument& doc, const std::string& path) {
    TiXmlPrinter printer;
    if (!doc.Accept(&printer)) return false;
    const std::string tmp = path + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) return false;
    const std::string& text = printer.Str();
    bool ok = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    // On disk before the rename, so that a power loss leaves the old file, never an empty new one.
    ok = std::fflush(fp) == 0 && ok;
    // The call stands left of "&& ok" in these steps, so each runs even after an earlier failure
    // and the file is closed in every case.
    ok = fsync(fileno(fp)) == 0 && ok;
    ok = std::fclose(fp) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    // A failed save must not leave its partial temporary file behind.
    std::remove(tmp.c_str());
    return false;
}

std::string Attr(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    // An absent attribute and an empty one look the same to the caller.
    return value ? value : "";
}

int IntAttr(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return TableInt(value);
}

void ForEachAttr(const TiXmlElement& element, const std::function<void(const char* name, const char* value)>& visit) {
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) visit(a->Name(), a->Value());
}

void ForEachChild(const TiXmlElement& element, const char* tag, const std::function<void(const TiXmlElement&)>& visit) {
    // The next sibling is looked up after the visit, so the visitor must not delete the element it
    // is given.
    for (const TiXmlElement* e = tag ? element.FirstChildElement(tag) : element.FirstChildElement(); e;
         e = tag ? e->NextSiblingElement(tag) : e->NextSiblingElement())
        visit(*e);
}

void ForEachNode(const TiXmlNode& parent, const std::function<void(const TiXmlNode&)>& visit) {
    for (const TiXmlNode* n = parent.FirstChild(); n; n = n->NextSibling()) visit(*n);
}

} // namespace xmlfile

int32_t TableInt(const char* text) {
    if (!text) return 0;
    // Parsing in 64 bits first keeps the low bits: "4294967297" gives 1. Parsing stops at the
    // first non-digit, so "12abc" gives 12.
    return static_cast<int32_t>(std::strtoll(text, nullptr, 10));
}
