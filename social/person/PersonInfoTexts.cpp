/*
 * Turns player statistics and log entries into display texts and touches no nodes. The functions
 * share no changing state: WinRateText builds on GamesPlayed, and both date texts use
 * SecondsToDate with the same hour offset. LogPieces picks by log type the coloured runs that make
 * up a row, and its caller sets them side by side in the order given.
 */
#include "social/person/PersonInfoTexts.h"

#include "core/util/TextUtil.h"
#include "core/util/TimeUtil.h"
#include "data/locallog/LocalLogEntries.h"

namespace personinfo {

namespace {
const int kServerHours = 8;  // the servers' times are those of UTC+8

const cocos2d::ccColor3B kPlain = {255, 255, 255};
const cocos2d::ccColor3B kName = {0, 252, 255};
const cocos2d::ccColor3B kItem = {240, 226, 11};
const cocos2d::ccColor3B kDays = {255, 182, 251};

const char kItemTag[] = "[道具]";
const char kYou[] = "您";
const char kUsed[] = "使用了";
const char kOn[] = "对";
const char kAskedExchange[] = "申请兑换了";

// Log types of the person log.
enum LogType { kUse = 0, kUseOnOther = 1, kUsedOnMe = 2, kSignIn = 3, kRecharge = 4, kExchange = 5 };
}  // namespace

int32_t GamesPlayed(const GameStats& stats) {
    // In 64 bits, then cut: counters near the limit must not overflow the sum.
    const int64_t sum = int64_t{stats[1]} + stats[2] + stats[3] + stats[4];
    return static_cast<int32_t>(sum);
}

std::string WinRateText(const GameStats& stats) {
    const int32_t games = GamesPlayed(stats);
    // Catches zero games before the division below, which would have no valid result.
    if (games == 0) return FormatString("0%s", "%");
    // Multiplied by 100 in floating point before dividing, so fractions survive: 1 win in 3 games
    // gives 33.33%.
    const float rate = static_cast<float>(stats[1]) * 100.0f / static_cast<float>(games);
    return FormatString("%.2f%s", static_cast<double>(rate), "%");
}

int32_t MaxMultiple(const GameStats& stats) {
    // The shift is done unsigned so that no sign bits come in, and the cast to 16 bits then
    // restores the sign: 0x00030005 gives 3 and 0xFFFF0000 gives -1.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(stats[7]) >> 16));
}

std::string VipExpiryText(uint8_t vipLevel, int32_t expiry) {
    // The level alone decides. For any other level the date is printed, even one that has passed.
    if (vipLevel == 0) return "无";
    DateRecord date;
    // Passed on as unsigned, so a negative value counts as a late time and not as one before 1970.
    SecondsToDate(static_cast<uint32_t>(expiry), date, kServerHours);
    return FormatString("%d-%d-%d", date.year, date.month, date.day);
}

std::string ExperienceText(int32_t experience, const int32_t* levelExp, const int32_t* nextLevelExp) {
    if (!nextLevelExp) return "(0/0)";
    // Both numbers are taken relative to this level's threshold. With experience 620 and
    // thresholds 500 and 1000 the text is (120/500); without the first threshold it is (620/1000).
    const int32_t base = levelExp ? *levelExp : 0;
    return FormatString("(%d%s%d)", experience - base, "/", *nextLevelExp - base);
}

std::string LogDateText(int32_t time) {
    DateRecord date;
    SecondsToDate(static_cast<uint32_t>(time), date, kServerHours);
    return FormatString("%d.%02d.%02d", date.year, date.month, date.day);
}

// The two branches meet at 14 rows, where 42 * 14 - 567.5 is 20.5 as well; a fifteenth row raises
// it to 62.5.
float LogScrollMaximum(int rows) { return rows <= 14 ? 20.5f : 42.0f * static_cast<float>(rows) - 567.5f; }

// The spaces between pieces are part of their texts, because the row sets the labels edge to edge.
std::vector<LogPiece> LogPieces(const PersonLogEntry& entry, const std::string& itemName) {
    std::vector<LogPiece> out;
    switch (entry.logtype) {
    case kUse:
        out.push_back({FormatString("%s  %s%s ", kItemTag, kYou, kUsed), kPlain});
        out.push_back({itemName, kItem});
        break;
    case kUseOnOther:
        out.push_back({FormatString("%s  %s%s ", kItemTag, kYou, kOn), kPlain});
        out.push_back({entry.name, kName});
        out.push_back({FormatString(" %s ", kUsed), kPlain});
        out.push_back({itemName, kItem});
        break;
    case kUsedOnMe:
        out.push_back({FormatString("%s  ", kItemTag), kPlain});
        out.push_back({FormatString("%s ", entry.name.c_str()), kName});
        out.push_back({FormatString("%s%s", kOn, kYou), kPlain});
        out.push_back({FormatString(" %s ", kUsed), kPlain});
        out.push_back({itemName, kItem});
        break;
    case kSignIn: {
        // The count is compared unsigned: a negative count reads as many days.
        const uint32_t days = static_cast<uint32_t>(entry.num);
        // num is one less than the days shown: 0 reads as 1 day, 1 to 5 as 2 to 6, and from 6 on
        // it stays at "7+".
        if (days == 0) {
            out.push_back({"[签到]  您已签到", kPlain});
            out.push_back({FormatString(" %d ", 1), kDays});
        } else {
            out.push_back({"[签到]  您连续签到", kPlain});
            out.push_back({days <= 5 ? FormatString(" %d ", static_cast<int>(days) + 1) : FormatString(" %d+ ", 7), kDays});
        }
        out.push_back({"天", kPlain});
        break;
    }
    case kRecharge:
        out.push_back({"[充值]  你充值了 ", kPlain});
        // Here name is what was recharged, not a player, and num is the amount.
        out.push_back({entry.name, kName});
        out.push_back({FormatString("  x %d", entry.num), kPlain});
        break;
    case kExchange:
        out.push_back({FormatString("%s  %s%s ", kItemTag, kYou, kAskedExchange), kPlain});
        out.push_back({itemName, kItem});
        break;
    // The vector stays empty, so the row shows its date and separator alone.
    default: break;
    }
    return out;
}

}  // namespace personinfo
