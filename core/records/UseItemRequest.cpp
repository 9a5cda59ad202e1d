#include "core/records/UseItemRequest.h"

#include <cstring>

#include "core/records/WireRead.h"

std::vector<unsigned char> UseItemRequest::Encode() const {
    size_t textLength = std::strlen(text.c_str());
    std::vector<unsigned char> out(12 + textLength + 1, 0);
    wire::PutU32(out.data(), itemId);
    wire::PutU32(out.data() + 4, count);
    wire::PutU32(out.data() + 8, targetUserId);
    if (textLength) std::memcpy(out.data() + 12, text.data(), textLength);
    return out;
}
