#pragma once
#include <cstddef>
#include <cstdint>

enum RewardKind {
    REWARD_GOLD = 0,
    REWARD_YUANBAO = 1,  // ingots
    REWARD_JCOIN = 2,    // 小J
    REWARD_EXP = 3,
    REWARD_ITEM = 4,     // the item is given by its id
    REWARD_CHARM = 5,
};

// One reward as the reward messages carry it.
struct RewardEntry {
    static const size_t kWireSize = 8;

    uint16_t kind = 0;    // RewardKind
    uint16_t amount = 0;
    uint16_t itemId = 0;  // for REWARD_ITEM

    // Reads the 8-byte little-endian form (u16 kind, u16 amount, u16 item id, u16 unused); 0 and out
    // untouched when fewer than 8 bytes are given.
    static int Read(const unsigned char* data, size_t length, RewardEntry& out);
};
