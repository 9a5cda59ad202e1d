#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Items with a meaning of their own.
enum {
    ITEM_SPEAKER = 11,         // loudspeaker
    ITEM_GOLD_MEMBERSHIP = 38,
    ITEM_VIP_TRIAL = 39,
    ITEM_VOICE = 48,
};

struct ItemCount {
    int32_t itemId = 0;
    int32_t count = 0;
};

// One progress item of a mission, 8 bytes on the wire, held as received.
struct MissionProgressItem {
    std::array<uint8_t, 4> head = {};
    uint16_t value1 = 0;
    uint16_t value2 = 0;
};

// A mission the player runs.
struct MissionState {
    uint16_t missionId = 0;
    uint16_t word = 0;
    int32_t value = 0;
    uint16_t status = 0;
    std::vector<MissionProgressItem> progress;
};

// A timed item: 16 bytes, keyed by the item id.
struct TimedItem {
    int32_t itemId = 0;
    uint32_t expiry = 0;  // seconds since 1970
    int32_t value = 0;
    int32_t remaining = 0;
};

// An 8-byte profile entry of four u16.
struct UserQuad {
    std::array<uint16_t, 4> words = {};
};

struct UserPair {
    uint16_t first = 0;
    uint16_t second = 0;
};

// The player's money and items, read and replaced as a unit. 100 gold make 1 ingot in exchanges.
struct UserWealth {
    int32_t yuanbao = 0;  // ingots
    int32_t jcoins = 0;   // 小J
    int32_t gold = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    std::string text;
    std::vector<ItemCount> items;
};

using GameStats = std::array<int32_t, 8>;
