#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/user/UserRecords.h"
#include "engine/cocos2d.h"

struct PersonLogEntry;

// The texts of the personal page and its log rows, apart from the nodes that show them. Every
// result is UTF-8. Dates are those of UTC+8, whatever the device's time zone.
namespace personinfo {

// Games = statistics 1 to 4; wins = statistic 1. "37.50%", or "0%" without a game.
std::string WinRateText(const GameStats& stats);
int32_t GamesPlayed(const GameStats& stats);
// The upper 16 bits of statistic 7 as a signed number.
int32_t MaxMultiple(const GameStats& stats);
// "2014-3-7" of the membership expiry for a member, "无" for VIP level 0.
std::string VipExpiryText(uint8_t vipLevel, int32_t expiry);
// "(120/500)": experience past this level's threshold, of the next level's step; "(0/0)" when
// there is no next level. A missing threshold of this level counts as 0.
std::string ExperienceText(int32_t experience, const int32_t* levelExp, const int32_t* nextLevelExp);

// "2014.03.07" of a log entry's time.
std::string LogDateText(int32_t time);
// The log list's greatest scroll offset for n rows.
float LogScrollMaximum(int rows);

// One coloured piece of a log row.
struct LogPiece {
    std::string text;
    cocos2d::ccColor3B colour;
};
// The pieces of an entry by its log type, left to right; none for an unknown type.
std::vector<LogPiece> LogPieces(const PersonLogEntry& entry, const std::string& itemName);

}  // namespace personinfo
