#include "data/TableXml.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <tinyxml.h>

#include "base/CCLog.h"

bool LoadTableDocument(const std::string& path, TiXmlDocument& doc)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    doc.Parse(text.c_str());
    if (doc.Error()) {
        cocos2d::CCLog("Parse \"%s\" failed: %s (row %d, col %d)", path.c_str(), doc.ErrorDesc(),
                       doc.ErrorRow(), doc.ErrorCol());
        return false;
    }
    return true;
}

int32_t TableInt(const char* text)
{
    if (!text) {
        return 0;
    }
    // Wider than the field, then cut to 32 bits, as the C library's atoi does on this platform.
    return static_cast<int32_t>(std::strtoll(text, nullptr, 10));
}
