#pragma once
#include <cstdint>

// One card of the hall's room grid: the server record it names (0 is the single-player card, which
// has no record), whether the room plays multiples or bombs, and the flag drawn when the record
// earns none of its own.
struct RoomCardEntry {
    int32_t roomId = 0;
    uint8_t multi = 0;
    uint8_t bomb = 0;
    const char* defaultFlag = nullptr;
};

namespace rooms {

constexpr int32_t kClassicRoomId = 10037;  // the ordinary low-stakes room the rules fall back on
constexpr int32_t kHallServerId = 10030;   // never a room
constexpr int32_t kSinglePlayerId = 0;
constexpr int32_t kLeaveRoomId = 1000;     // ConnectRoom's "go back" id
constexpr int kMaxCards = 8;
constexpr int kBuiltInCount = 6;

// The hall's cards in display order.
inline const RoomCardEntry* BuiltInCards() {
    static const RoomCardEntry cards[kBuiltInCount] = {
        {10037, 0, 0, "room_flag_classic.png"}, {10031, 1, 0, "room_flag_multi.png"},
        {10032, 1, 0, "room_flag_multi.png"},   {10038, 1, 1, "room_flag_bomb.png"},
        {10036, 0, 0, "room_flag_member.png"},  {0, 0, 0, "room_flag_alone.png"},
    };
    return cards;
}

} // namespace rooms
