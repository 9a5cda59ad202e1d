#pragma once
#include <string>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// One value of a property list (the XML plist format of sprite sheets): a dict, an array or a
// scalar, the scalar kept as its text ("true"/"false" for the two boolean elements).
struct CCPlistValue {
    enum Type { kString, kInteger, kReal, kBool, kDict, kArray };

    Type type = kString;
    std::string text;
    // kDict: keys[i] names values[i], in file order. kArray: values only.
    std::vector<std::string> keys;
    std::vector<CCPlistValue> values;

    // The dict entry of that key, or null (also when this is not a dict).
    const CCPlistValue* find(const std::string& key) const;
    // find(key)'s text, or the default when the key is absent or names a container.
    std::string textFor(const std::string& key, const std::string& defaultText = "") const;
};

// Reads a plist file (through CCFileUtils) into its top value, the root dict or array.
// False for a file that can't be read, isn't well-formed XML or has no top value.
bool CCReadPlistFile(const char* pszPath, CCPlistValue* out);
bool CCReadPlistData(const char* pData, unsigned int uLength, CCPlistValue* out);

NS_CC_END
