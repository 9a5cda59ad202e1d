#pragma once
#include <cstdint>

// The titles that a player's gold earns, shown on the player card and in the title dialog.
struct LevelTitle {
    int32_t minGold;    // the least gold that earns the title
    const char* title;  // GBK
};

constexpr int kLevelTitleCount = 16;

// The table in ascending order of minimum gold.
const LevelTitle* GetLevelTitles();

// The title (GBK) of the last entry whose minimum is at most `gold`; the first entry's below every
// minimum.
const char* GetLevelTitle(int32_t gold);

// The index of the last entry whose minimum is at most `gold`; 0 below every minimum (a negative
// amount).
int TitleIndexForGold(int32_t gold);
