#pragma once

// A site of the web-site table. Any other value asks for the default site.
enum WebsiteKind {
    WEBSITE_DEFAULT = 0,  // portal root; also the fallback of every other kind
    WEBSITE_ACTION = 1,   // activity pages
    WEBSITE_HELP = 2,     // help pages
    WEBSITE_JSHOP = 3,    // shop of the third currency
    WEBSITE_RANK = 4,     // ranking pages
    WEBSITE_KIND_COUNT = 5
};

// The name each kind has in "WebsiteMgr.xml", indexed by kind.
extern const char* const kWebsiteKeyTexts[WEBSITE_KIND_COUNT];
