#include "data/config/CConfigManager.h"

#include <cstdint>

#include <tinyxml.h>

#include "data/config/ClientVersion.h"
#include "data/DataFile.h"
#include "engine/base/NumberText.h"
#include "engine/files/CCUserDefault.h"
#include "data/xml/XmlFile.h"

USING_NS_CC;

namespace {

// False when the root's "minVer" names a version above this client's. A minVer that isn't four
// numbers doesn't stop the reading.
bool AcceptsThisClient(const TiXmlElement& root) {
    // Four numbers with dots between, blanks before each allowed (as sscanf "%d.%d.%d.%d" read
    // them); a part beyond the int range makes it no version.
    const char* p = root.Attribute("minVer");
    int32_t part[4];
    for (int i = 0; i < 4; ++i) {
        if (!ParseInt32(p, part[i], &p)) return true;
        if (i < 3 && *p++ != '.') return true;
    }
    const int32_t a = part[0], b = part[1], c = part[2], d = part[3];
    // The parts are not masked, so a part above 255 spills into the next one, as it always has.
    const uint32_t v = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(b) << 16) |
                       (static_cast<uint32_t>(c) << 8) | static_cast<uint32_t>(d);
    return v <= kClientVersion;
}

} // namespace

CConfigManager::CConfigManager() { Load(); }

void CConfigManager::Load() { Parse(WritableFilePath("appconfig.xml")); }

int CConfigManager::Parse(const std::string& path) {
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) return 0;
    const TiXmlElement* root = doc.RootElement();
    if (!root || !AcceptsThisClient(*root)) return 0;
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    int stored = 0;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        store->setStringForKey(xmlfile::Attr(*e, "key").c_str(), xmlfile::Attr(*e, "value"));
        ++stored;
    }
    if (stored > 0) store->flush();
    return 1;
}

int CConfigManager::GetInt(const char* key, int defaultValue) {
    return CCUserDefault::sharedUserDefault()->getIntegerForKey(key, defaultValue);
}

bool CConfigManager::GetBool(const char* key, bool defaultValue) {
    return CCUserDefault::sharedUserDefault()->getBoolForKey(key, defaultValue);
}

float CConfigManager::GetFloat(const char* key, float defaultValue) {
    return CCUserDefault::sharedUserDefault()->getFloatForKey(key, defaultValue);
}

std::string CConfigManager::GetString(const char* key, const std::string& defaultValue) {
    return CCUserDefault::sharedUserDefault()->getStringForKey(key, defaultValue);
}
