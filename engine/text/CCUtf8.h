#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// One character of a UTF-8 text and where its bytes stand.
struct CCUtf8Char {
    uint32_t code;  // U+FFFD for a byte that starts no valid sequence
    size_t offset;
    size_t length;
};

// Decodes strictly (no overlong forms, no surrogates, nothing above U+10FFFF). A byte that begins
// no valid sequence becomes one U+FFFD character of that one byte; a sequence cut short by the end
// of the text is dropped.
std::vector<CCUtf8Char> CCUtf8Decode(const std::string& text);

NS_CC_END
