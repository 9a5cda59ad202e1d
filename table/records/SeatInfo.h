#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One seated player, as the seat keeps it. The seat copies the whole record when it is seated;
// later profile messages overwrite VipLevel, InfoC, Level, InfoD, Gold and GameStats in place.
struct SeatInfo {
    uint16_t Chair = 0;       // server chair 0..2
    uint32_t UserId = 0;
    std::string Nickname;     // GBK, as received
    uint16_t HeadId = 0;      // avatar picture number
    bool Ready = false;       // wire status 3
    uint8_t Extra = 0;        // kept, never read
    uint8_t VipLevel = 0;     // 0 = no member
    int32_t InfoC = 0;
    int32_t Level = 0;
    int32_t InfoD = 0;
    int32_t Gold = 0;
    uint8_t AutoPlay = 0;     // set by the seat while the server plays for this player
    int32_t GameStats[8] = {};
};

// The seating body (4/120) is at least this long; the nickname starts here.
constexpr size_t kSeatInfoWireSize = 68;

// Reads a seating body. False, leaving `info` and `tableId` alone, when it is shorter than
// kSeatInfoWireSize. The nickname ends at its NUL or at the end of the body, whichever is first.
bool ParseSeatInfo(const uint8_t* body, size_t length, SeatInfo* info, uint16_t* tableId);
