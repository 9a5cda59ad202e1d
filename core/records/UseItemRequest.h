#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The body of the item-use request.
struct UseItemRequest {
    uint32_t itemId = 0;
    uint32_t count = 1;
    uint32_t targetUserId = 0;
    std::string text;  // GBK; may be empty

    // The wire form: three little-endian u32, then the text and its NUL (13 bytes with no text).
    // A text holding a NUL is cut there, as the receiver would read it.
    std::vector<unsigned char> Encode() const;
};
