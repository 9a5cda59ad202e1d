#include "core/rewards/RewardTexts.h"

#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"

namespace {

const char kUnknownName[] = "???";

// One row of kKinds; prizeIcon is null where the kind has no picture.
struct KindLook {
    const char* name;  // UTF-8
    const char* prizeIcon;
};

// Indexed by RewardKind; the item's row is named by the item itself.
const KindLook kKinds[] = {
    {"\xe9\x87\x91\xe5\xb8\x81", "prize_icon_gold.png"},   // 金币
    {"\xe5\x85\x83\xe5\xae\x9d", "prize_icon_stone.png"},  // 元宝
    {"\xe5\xb0\x8f\x4a", "prize_icon_sj.png"},             // 小J
    {"\xe7\xbb\x8f\xe9\xaa\x8c", "prize_icon_exp.png"},    // 经验
    {kUnknownName, nullptr},                               // an item
    {"\xe9\xad\x85\xe5\x8a\x9b", "prize_icon_charm.png"},  // 魅力
};
// Follows the table: six rows let kinds 0 to 5 through the range checks below.
const int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

// 您已经升到%d级\n获得: (GBK)
#define LEVEL_UP_FORMAT "\xc4\xfa\xd2\xd1\xbe\xad\xc9\xfd\xb5\xbd%d\xbc\xb6\n\xbb\xf1\xb5\xc3:"

} // namespace

void GetRewardKindName(std::string& out, int kind) {
    out = kind >= 0 && kind < kKindCount ? kKinds[kind].name : kUnknownName;
}

const char* GetPrizeIconName(int kind) { return kind >= 0 && kind < kKindCount ? kKinds[kind].prizeIcon : nullptr; }

void GetRewardName(std::string& out, const RewardEntry& entry, IItemManager* items) {
    if (entry.kind != REWARD_ITEM) {
        GetRewardKindName(out, entry.kind);
        return;
    }
    const ItemInfo* item = items ? items->GetItem(entry.itemId) : nullptr;
    out = item ? item->name : kUnknownName;
}

void BuildLevelUpText(std::string& out, const LevelUpInfo& info) {
    // The cast is unchecked, so whatever is registered under MANAGER_ITEM must be an IItemManager.
    // Null stays null and gives an empty text.
    BuildLevelUpText(out, info, static_cast<IItemManager*>(GetManager(MANAGER_ITEM)));
}

void BuildLevelUpText(std::string& out, const LevelUpInfo& info, IItemManager* items) {
    out.clear();
    if (!items) return;
    // The format is GBK and goes through FormatUtf8; the kind names appended below are UTF-8
    // already and use FormatString.
    out = FormatUtf8(LEVEL_UP_FORMAT, static_cast<int>(info.level));
    std::string name;
    for (size_t i = 0; i < info.rewards.size(); ++i) {
        if (i > 0) out += ",";
        GetRewardName(name, info.rewards[i], items);
        out += FormatString("%s %d", name.c_str(), static_cast<int>(info.rewards[i].amount));
    }
}

void BuildRewardsReceivedText(std::string& out, const std::vector<RewardEntry>& rewards, IItemManager* items) {
    out.clear();
    if (rewards.empty()) return;
    out = "亲爱的玩家,您获得了：";
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardEntry& entry = rewards[i];
        const int amount = static_cast<int>(entry.amount);
        if (entry.kind <= REWARD_EXP) {
            out += kKinds[entry.kind].name + FormatString("+%d", amount);
        } else if (entry.kind == REWARD_ITEM) {
            if (const ItemInfo* item = items ? items->GetItem(entry.itemId) : nullptr)
                out += FormatString("%s+%d", item->name.c_str(), amount);
        }
        // The comma depends on position alone: 5 gold, an item without a row and 7 gold give
        // 金币+5,,金币+7 after the greeting.
        if (i + 1 < rewards.size()) out += ",";
    }
}
