/*
 * Packs three numbers and a text into the item-use body.
 */
#include "core/records/UseItemRequest.h"

#include <cstring>

#include "core/PacketBuffer.h"

std::vector<unsigned char> UseItemRequest::Encode() const {
    // strlen, unlike size(), stops at the first NUL, which matches the C string given to
    // AppendString.
    PacketBuffer body(12 + std::strlen(text.c_str()) + 1);
    body.AppendU32(itemId);
    body.AppendU32(count);
    body.AppendU32(targetUserId);
    body.AppendString(text.c_str());
    return std::vector<unsigned char>(body.GetData(), body.GetData() + body.GetSize());
}
