#include "data/TableXml.h"

#include <cstdlib>
#include <tinyxml.h>

#include "base/CCLog.h"
#include "data/DataFile.h"

bool LoadTableDocument(const std::string& path, TiXmlDocument& doc)
{
    if (LoadXmlFile(path, doc)) {
        return true;
    }
    // A file the XML library refuses (a repeated attribute, a broken tag) would otherwise leave its
    // table silently empty.
    if (doc.Error()) {
        cocos2d::CCLog("Parse \"%s\" failed: %s (row %d, col %d)", path.c_str(), doc.ErrorDesc(),
                       doc.ErrorRow(), doc.ErrorCol());
    }
    return false;
}

int32_t TableInt(const char* text)
{
    if (!text) {
        return 0;
    }
    // Wider than the field, then cut to 32 bits, as the C library's atoi does on this platform.
    return static_cast<int32_t>(std::strtoll(text, nullptr, 10));
}
