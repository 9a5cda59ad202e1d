#pragma once
#include <cstdint>
#include <vector>

#include "core/records/RewardEntry.h"

// A level-up as the level-up message brings it.
struct LevelUpInfo {
    int32_t firstWord = 0;
    uint16_t level = 0;
    std::vector<RewardEntry> rewards;
};
