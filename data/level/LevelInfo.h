#pragma once
#include <cstdint>
#include <vector>

// One prize granted on reaching a level.
struct LevelPrize {
    int32_t lv = 0;
    int32_t type = 0;
    int32_t cnt = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

// One experience level step of "UserLevel.xml".
struct LevelInfo {
    int32_t lv = 0;
    int32_t exp = 0;  // the experience of that level
    std::vector<LevelPrize> prizes;
};
