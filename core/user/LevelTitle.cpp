/*
 * Maps an amount of gold to a title by walking a table from its lowest minimum and keeping the
 * last entry reached. Both lookups make the same walk, so the title and the index agree for any
 * amount.
 */
#include "core/user/LevelTitle.h"

namespace {
// Rows must stay in ascending order, since the walks stop at the first minimum above the amount. A
// row missing from the declared count would be zero-filled and have a null title.
const LevelTitle kTitles[kLevelTitleCount] = {
    {0, "\xB0\xD9\xD0\xD5"},                          // 百姓
    {25000, "\xCF\xD8\xC1\xEE"},                      // 县令
    {50000, "\xBF\xA4\xCA\xD8"},                      // 郡守
    {100000, "\xC9\xD9\xB8\xAE"},                     // 少府
    {250000, "\xB4\xF3\xB7\xF2"},                     // 大夫
    {500000, "\xD7\xDA\xD5\xFD"},                     // 宗正
    {1000000, "\xB5\xE4\xBF\xCD"},                    // 典客
    {2500000, "\xCD\xA2\xCE\xBE"},                    // 廷尉
    {5000000, "\xCC\xAB\xC6\xCD"},                    // 太仆
    {10000000, "\xCE\xC0\xCE\xBE"},                   // 卫尉
    {25000000, "\xFD\x9C\xD6\xD0\xC1\xEE"},           // 郎中令 (the compatibility ideograph U+F92C first)
    {50000000, "\xB7\xEE\xB3\xA3"},                   // 奉常
    {100000000, "\xD3\xF9\xCA\xB7\xB4\xF3\xB7\xF2"},  // 御史大夫
    {250000000, "\xCC\xAB\xCE\xBE"},                  // 太尉
    {500000000, "\xD8\xA9\xCF\xE0"},                  // 丞相
    {1000000000, "\xBB\xCA\xB5\xDB"},                 // 皇帝
};
}  // namespace

const LevelTitle* GetLevelTitles() { return kTitles; }

// With 60000 gold the walk passes 0, 25000 and 50000 and stops at 100000, which gives 郡守.
const char* GetLevelTitle(int32_t gold) {
    const char* title = kTitles[0].title;
    for (const LevelTitle& entry : kTitles) {
        if (entry.minGold > gold) break;
        title = entry.title;
    }
    return title;
}

int TitleIndexForGold(int32_t gold) {
    int index = 0;
    for (int i = 0; i < kLevelTitleCount; ++i) {
        if (kTitles[i].minGold > gold) break;
        index = i;
    }
    return index;
}
