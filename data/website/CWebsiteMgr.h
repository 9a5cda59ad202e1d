#pragma once
#include <string>

#include "data/website/IWebsiteMgr.h"

// The web-site table: built-in addresses (the build's settings) that "WebsiteMgr.xml" in the
// writable folder may replace, read once at construction. A missing or malformed file keeps the
// built-in addresses. Main thread only.
class CWebsiteMgr : public IWebsiteMgr {
public:
    static CWebsiteMgr* GetInstance();
    // Frees the singleton (application shutdown; tests between cases).
    static void DestroyInstance();

    CWebsiteMgr();

    const char* GetWebsite(WebsiteKind kind) override;
    const char* GetDownloadUrl() override { return m_downloadUrl.c_str(); }
    const char* GetUpdateUrl() override { return m_updateUrl.c_str(); }

private:
    void Load();

    std::string m_sites[WEBSITE_KIND_COUNT];
    std::string m_downloadUrl;
    std::string m_updateUrl;
};
