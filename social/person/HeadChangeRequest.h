#pragma once
#include <cstdint>

#include "core/PacketBuffer.h"

// The body of 5/14: the chosen head picture's number, u16 little-endian.
struct HeadChangeRequest {
    uint16_t headIndex = 0;

    static constexpr int kLength = 2;
    void Write(PacketBuffer& out) const { out.AppendU16(headIndex); }
};
