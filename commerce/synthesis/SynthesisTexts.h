#pragma once
#include <cstdint>
#include <string>

struct SynthesisInfo;
class IItemManager;

// The synthesis screens' texts and list ranges, kept apart from the nodes so that they can be
// checked on their own.
namespace synthesis {

// "%d" below 1,000,000, else ten-thousands followed by "万"; the needed text leads with "/".
std::string OwnedText(int32_t owned);
std::string NeededText(int32_t needed);
// "成功率：" and the percent.
std::string RateText(int percent);
// The date at UTC+8, "2014.03.05".
std::string LogDate(int64_t seconds);
// Whether now lies inside the recipe's window (bounds included).
bool IsOpen(const SynthesisInfo& recipe, int64_t now);

// Greatest offsets of the recipe list, the log list and the condition list (the least is minus
// the row's half).
float RecipeScrollRange(int count);
float LogScrollRange(int rows);
float ConditionScrollRange(int count);

// A prize's or ingredient's name and icon: for items (type 4) the item table's, "???" when the
// table lacks it; for the other kinds the reward texts (icon only for 0 to 5).
std::string KindName(IItemManager* items, int32_t type, int32_t param1);
std::string KindIcon(IItemManager* items, int32_t type, int32_t param1);

// The source of the time checks (seconds since 1970); tests replace it. Null restores the clock.
void SetClock(int64_t (*clock)());
int64_t Now();

} // namespace synthesis
