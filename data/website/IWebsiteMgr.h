#pragma once
#include "data/website/WebsiteKind.h"

// The base addresses of the sites the client opens and downloads from.
class IWebsiteMgr {
public:
    // The site of kind 1..4 when it is set, else the default site. Owned by the manager.
    virtual const char* GetWebsite(WebsiteKind kind) = 0;
    // The resource download folder, ending with "/".
    virtual const char* GetDownloadUrl() = 0;
    virtual const char* GetUpdateUrl() = 0;
    virtual ~IWebsiteMgr() {}
};
