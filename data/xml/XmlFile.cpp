#include "xml/XmlFile.h"

#include <cstdio>
#include <cstdlib>

#include <tinyxml.h>

#include "files/CCFileUtils.h"

USING_NS_CC;

namespace xmlfile {

bool LoadDocument(TiXmlDocument& doc, const std::string& path) {
    doc = TiXmlDocument();  // Parse adds to what a document holds
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!data) return false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    delete[] data;
    doc.Parse(text.c_str());
    return !doc.Error();
}

QuietFiles::QuietFiles() : m_wasOn(CCFileUtils::sharedFileUtils()->isPopupNotify()) {
    CCFileUtils::sharedFileUtils()->setPopupNotify(false);
}

QuietFiles::~QuietFiles() { CCFileUtils::sharedFileUtils()->setPopupNotify(m_wasOn); }

std::string WritablePath(const char* name) {
    return CCFileUtils::sharedFileUtils()->getWriteablePath() + (name ? name : "");
}

bool SaveDocument(const TiXmlDocument& doc, const std::string& path) {
    TiXmlPrinter printer;
    if (!doc.Accept(&printer)) return false;
    const std::string tmp = path + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) return false;
    const std::string& text = printer.Str();
    bool ok = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    ok = std::fflush(fp) == 0 && ok;
    ok = std::fclose(fp) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());
    return false;
}

std::string Attr(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

int IntAttr(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? std::atoi(value) : 0;
}

} // namespace xmlfile
