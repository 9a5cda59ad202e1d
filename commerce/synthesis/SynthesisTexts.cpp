/*
 * Turns synthesis data into display texts, icon names and scroll limits for the rows and pages.
 * The functions keep no state except the replaceable clock behind Now(). Prize and ingredient
 * lookups split on the kind: items go to the item manager, other kinds to the shared reward texts.
 */
#include "commerce/synthesis/SynthesisTexts.h"

#include <cstdio>
#include <ctime>

#include "core/rewards/RewardTexts.h"
#include "data/item/IItemManager.h"
#include "data/item/ItemInfo.h"
#include "data/synthesis/SynthesisInfo.h"

namespace synthesis {
namespace {

const int32_t kMillion = 1000000;
const char kTenThousand[] = "万";
const int32_t kItemKind = 4;
const int32_t kLastIconKind = 5;
int64_t (*g_clock)() = nullptr;

// The division drops the remainder: 999999 is written in full, while 1234567 becomes "123万".
std::string Count(const char* lead, int32_t n) {
    char buf[48];
    if (n < kMillion) std::snprintf(buf, sizeof buf, "%s%d", lead, n);
    else std::snprintf(buf, sizeof buf, "%s%d%s", lead, n / 10000, kTenThousand);
    return buf;
}

// Civil date of days since 1970 (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a year; an era is 400
    // years, or 146097 days. For 5 March 2014, z = 16134 becomes 735602: era 5, doe 5117, yoe 14,
    // doy 4 and mp 0, which gives day 5, month 3, year 2014.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

} // namespace

std::string OwnedText(int32_t owned) { return Count("", owned); }
std::string NeededText(int32_t needed) { return Count("/", needed); }

std::string RateText(int percent) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "成功率：%d%%", percent);
    return buf;
}

std::string LogDate(int64_t seconds) {
    int64_t local = seconds + 8 * 3600;
    int64_t days = local / 86400;
    // Division truncates towards zero, so times before 1970 need one day less: local = -1 gives 0,
    // corrected to -1, which is 31 December 1969.
    if (local % 86400 < 0) --days;
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, m < 10 ? (d < 10 ? "%d.0%d.0%d" : "%d.0%d.%d") : (d < 10 ? "%d.%d.0%d" : "%d.%d.%d"),
                  y, m, d);
    return buf;
}

bool IsOpen(const SynthesisInfo& recipe, int64_t now) { return now >= recipe.start && now <= recipe.end; }

// Five rows of 132.5 fill the 662.5 view, so each further row adds one step: 8 recipes give 3 *
// 132.5 + 66 = 463.5.
float RecipeScrollRange(int count) { return count < 6 ? 66.0f : (count - 5) * 132.5f + 66.0f; }
// Seven rows of 94 fill the 658 view exactly; 8 rows give 752 - 658 + 46.5 = 140.5.
float LogScrollRange(int rows) { return rows < 8 ? 46.5f : 94.0f * rows - 658.0f + 46.5f; }
float ConditionScrollRange(int count) { return count <= 6 ? 17.5f : (count - 6) * 35.0f + 17.5f; }

std::string KindName(IItemManager* items, int32_t type, int32_t param1) {
    if (type == kItemKind) {
        const ItemInfo* item = items ? items->GetItem(param1) : nullptr;
        return item ? item->name : "???";
    }
    std::string name;
    GetRewardKindName(name, type);
    return name;
}

// An empty string means that there is no icon, and callers then create no sprite. Kinds outside 0
// to 5 are turned away before the reward lookup.
std::string KindIcon(IItemManager* items, int32_t type, int32_t param1) {
    if (type == kItemKind) {
        const char* icon = items ? items->GetItemIcon(param1) : nullptr;
        return icon ? icon : "";
    }
    if (type < 0 || type > kLastIconKind) return "";
    const char* icon = GetPrizeIconName(type);
    return icon ? icon : "";
}

void SetClock(int64_t (*clock)()) { g_clock = clock; }
int64_t Now() { return g_clock ? g_clock() : static_cast<int64_t>(std::time(nullptr)); }

} // namespace synthesis
