/*
 * Keeps the typed texts in fixed fields, so the request has a constant size of 4 + 2 + 2 + 24 + 24
 * = 56 bytes.
 */
#include "core/records/ExchangeRequest.h"

#include <cstring>

#include "core/PacketBuffer.h"

void ExchangeRequest::CopyText(char (&field)[kTextSize], const std::string& text) {
    // Clearing first removes what a longer earlier text left behind and supplies the closing NUL,
    // since at most 23 bytes are copied.
    std::memset(field, 0, sizeof field);
    if (text.size() >= kTextSize) return;
    std::memcpy(field, text.data(), text.size());
}

std::vector<unsigned char> ExchangeRequest::Encode() const {
    PacketBuffer body(kWireSize);
    body.AppendI32(itemId);
    body.AppendU16(param1);
    body.AppendU16(param2);
    body.Append(phone, sizeof phone);
    body.Append(identity, sizeof identity);
    return std::vector<unsigned char>(body.GetData(), body.GetData() + body.GetSize());
}
