/*
 * Keeps the site, download and update addresses in one lazily created table. The constructor puts
 * in the build's addresses first, then Load overwrites those for which the file holds a usable
 * entry. The getters return pointers into the manager's own strings, so they die with
 * DestroyInstance.
 */
#include "data/website/CWebsiteMgr.h"

#include <cstring>

#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/settings/BuildSettings.h"
#include "data/xml/XmlFile.h"

// The order must follow WebsiteKind, because Load compares the text at index id with the entry's
// name.
const char* const kWebsiteKeyTexts[WEBSITE_KIND_COUNT] = {"default", "action", "help", "jshop", "rank"};

namespace {
CWebsiteMgr* s_instance = nullptr;
}

CWebsiteMgr* CWebsiteMgr::GetInstance() {
    if (!s_instance) s_instance = new CWebsiteMgr();
    return s_instance;
}

void CWebsiteMgr::DestroyInstance() {
    delete s_instance;
    // Reset to null so that the next GetInstance builds a new table and reads the file again.
    s_instance = nullptr;
}

CWebsiteMgr::CWebsiteMgr() {
    const BuildSettings& settings = GetBuildSettings();
    // Kinds 1 to 4 stay empty here, which GetWebsite treats as a request for the default site.
    m_sites[WEBSITE_DEFAULT] = settings.portalUrl;
    m_downloadUrl = settings.downloadUrl;
    m_updateUrl = settings.updateUrl;
    Load();
}

void CWebsiteMgr::Load() {
    TiXmlDocument doc;
    // The file is optional: no alert when it is missing.
    const bool loaded = LoadXmlFile(WritableFilePath("WebsiteMgr.xml"), doc, false);
    const TiXmlElement* root = loaded ? doc.RootElement() : nullptr;
    if (!root) return;

    for (const TiXmlElement* e = root->FirstChildElement("website"); e; e = e->NextSiblingElement("website")) {
        const int id = xmlfile::IntAttr(*e, "id");
        if (id < 1 || id >= WEBSITE_KIND_COUNT) continue;  // the default site stays the build's
        const char* name = e->Attribute("name");
        const char* url = e->Attribute("url");
        // Id and name must agree: id 2 is taken with the name "help" and skipped with any other.
        // For a repeated id the last valid entry wins.
        if (!name || !url || std::strcmp(name, kWebsiteKeyTexts[id]) != 0) continue;
        // An empty url is kept: that kind then falls back to the default site.
        m_sites[id] = url;
    }
    if (const TiXmlElement* download = root->FirstChildElement("download")) {
        const char* url = download->Attribute("url");
        // Unlike a website entry, an empty url here keeps the built-in address, as there is no
        // other fallback.
        if (url && *url) m_downloadUrl = url;
    }
    if (const TiXmlElement* update = root->FirstChildElement("update")) {
        const char* url = update->Attribute("url");
        if (url && *url) m_updateUrl = url;
    }
}

const char* CWebsiteMgr::GetWebsite(WebsiteKind kind) {
    const int k = static_cast<int>(kind);
    if (k >= 1 && k < WEBSITE_KIND_COUNT && !m_sites[k].empty()) return m_sites[k].c_str();
    return m_sites[WEBSITE_DEFAULT].c_str();
}
