#pragma once
#include <string>
#include <vector>

#include "core/records/LevelUpInfo.h"

class IItemManager;

// What the player reads and sees of a reward: names, prize icons and the level-up sentence, shared
// by the hall, the table and the commerce screens. All texts are UTF-8.

// The display name of a reward kind; "???" for an item (its name is the item's) and for unknown
// kinds.
void GetRewardKindName(std::string& out, int kind);

// The small prize picture of a kind; null for an item and for unknown kinds.
const char* GetPrizeIconName(int kind);

// The reward's name as the reward texts show it: the item's name for an item, "???" when the item
// table (which may be null) does not know it, else the kind's name.
void GetRewardName(std::string& out, const RewardEntry& entry, IItemManager* items);

// "您已经升到<level>级", a line break, "获得:" and "<name> <amount>" per reward, separated by commas.
// Empty when the item table is missing (GetManager(MANAGER_ITEM) is null).
void BuildLevelUpText(std::string& out, const LevelUpInfo& info);
// The same over a given item table.
void BuildLevelUpText(std::string& out, const LevelUpInfo& info, IItemManager* items);

// The toast of received rewards: "亲爱的玩家,您获得了：", then per reward "金币+<n>" (元宝, 小J,
// 经验 likewise) or "<item name>+<n>", joined by ",". A kind without a part, or an item the table
// (which may be null) lacks, leaves its part empty and keeps its separator. Empty for no rewards.
void BuildRewardsReceivedText(std::string& out, const std::vector<RewardEntry>& rewards, IItemManager* items);
