#pragma once
#include <cstddef>
#include <string>

#include "core/PacketBuffer.h"

// The body of 2/14: the gift code exactly as typed (UTF-8 bytes), NUL-terminated. The client
// refuses a code shorter than kMinLength bytes; it applies no other rule.
struct GiftCodeRequest {
    std::string code;

    static constexpr size_t kMinLength = 8;
    bool IsLongEnough() const { return code.size() >= kMinLength; }
    void Write(PacketBuffer& out) const { out.AppendString(code.c_str()); }
};
