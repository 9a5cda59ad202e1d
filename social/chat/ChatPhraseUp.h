#pragma once
#include <cstdint>

#include "core/PacketBuffer.h"

// The body of 4/21: a phrase or face id of "QuickChat.xml" (faces from 101). The server relays it
// to the table as 4/210.
struct ChatPhraseUp {
    static constexpr uint16_t kMain = 4;
    static constexpr uint16_t kSub = 21;
    static constexpr size_t kBytes = 4;
    int32_t id = 0;

    bool Write(PacketBuffer& out) const { return out.AppendI32(id); }
};
