#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/RewardEntry.h"

// A level-up as the level-up message brings it.
struct LevelUpInfo {
    int32_t firstWord = 0;
    uint16_t level = 0;
    std::vector<RewardEntry> rewards;

    // The body: i32, u16 level, u16 n, then n 8-byte rewards. 0 and out untouched unless the body
    // is exactly that long.
    static int Read(const unsigned char* data, size_t length, LevelUpInfo& out);
};

// The gift body: u16 (unused), u16 n, then n 8-byte rewards. 0 and out untouched unless the body is
// exactly that long.
int ReadGiftRewards(const unsigned char* data, size_t length, std::vector<RewardEntry>& out);
