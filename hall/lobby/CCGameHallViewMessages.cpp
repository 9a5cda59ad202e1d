// The hall's entry points for the recharge, goods, synthesis and contest messages that the login
// layer's dispatcher hands over.
#include "hall/lobby/CCGameHallView.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "core/PacketReader.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/item/ItemInfo.h"
#include "data/locallog/CLocalLogMgr.h"
#include "hall/lobby/HallScreenSeams.h"
#include "include/Agent/AgentGoods.h"
#include "include/Agent/IAgent.h"
#include "ui/overlay/CTopTip.h"

// Checks and unpacks message bodies, then turns them into a toast, a local log entry or a call to
// a page. Pages are reached through the callbacks in HallScreenSeams, which may be unset, so each
// is tested before use, and the page callbacks also need their page to be open. A body that ends
// before its counts or fields do is logged and dropped as a whole, before the player sees anything
// of it. BuyContestFee carries no body and only passes the request on.
USING_NS_CC;

namespace {

const ccColor3B kToastColour = {255, 215, 0};
const size_t kShortestRecharge = 20;  // this or fewer bytes: nothing to read
const int32_t kLogRecharge = 4;

// Reads a count and that many rewards; a count past the body's end fails the reader.
bool ReadRewards(PacketReader& reader, std::vector<ChargeReward>& out) {
    int32_t count = 0;
    // Dividing the bytes left, instead of multiplying the count, can't overflow however large the
    // count is. A reward is read as four i32, 16 bytes, and kWireSize has to match that: with 40
    // bytes left there is room for 2, so a count of 3 fails before anything is read.
    if (!reader.ReadI32(count) || count < 0 || static_cast<size_t>(count) > reader.Remaining() / ChargeReward::kWireSize)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        ChargeReward reward;
        if (!reader.ReadI32(reward.kind) || !reader.ReadI32(reward.amount) || !reader.ReadI32(reward.itemId) ||
            !reader.ReadI32(reward.reserved))
            return false;
        out.push_back(reward);
    }
    return true;
}

std::string Join(const std::vector<ChargeReward>& rewards) {
    std::string text;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i) text += "，";
        text += CCGameHallView::FormatRewardText(rewards[i]);
    }
    return text;
}

// 2/160: the goods count, then per goods {i32 id, i32, i32 reward count r, r rewards (one
// placeholder when r is 0)}; true when every count fits the body.
bool GoodsListFits(const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    int32_t goods = 0;
    if (!reader.ReadI32(goods) || goods < 0) return false;
    for (int32_t i = 0; i < goods; ++i) {
        int32_t rewards = 0;
        if (!reader.Skip(8) || !reader.ReadI32(rewards) || rewards < 0) return false;
        // A goods entry with no rewards still takes up one reward's bytes, so r 0 and r 1 need the
        // same room.
        const size_t slots = rewards == 0 ? 1 : static_cast<size_t>(rewards);
        if (slots > reader.Remaining() / ChargeReward::kWireSize) return false;
        // The result needs no test, because the line above has shown that this many bytes remain.
        reader.Skip(slots * ChargeReward::kWireSize);
    }
    return reader.Ok();
}

} // namespace

std::string CCGameHallView::FormatItemReward(int32_t itemId) {
    IItemManager* items = dynamic_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    return item ? item->name : "未知道具";
}

std::string CCGameHallView::FormatRewardText(const ChargeReward& reward) {
    static const char* const kFormats[] = {"金币+%ld", "元宝+%ld", "小J+%ld", "经验+%ld"};
    char text[64];
    const long amount = reward.amount;
    // The kind is used as an index into kFormats, so the bound has to move with the table. Kind 1
    // with amount 50 gives "元宝+50"; kind 4 with amount 3 gives the item's name followed by "X3".
    if (reward.kind >= 0 && reward.kind < 4) {
        std::snprintf(text, sizeof text, kFormats[reward.kind], amount);
        return text;
    }
    if (reward.kind == 4) {
        std::snprintf(text, sizeof text, "X%ld", amount);
        return FormatItemReward(reward.itemId) + text;
    }
    return "未知奖励";
}

void CCGameHallView::OnRechargeOk(const uint8_t* body, uint16_t length) {
    if (!body || length <= kShortestRecharge) {
        CCLog("hall: 2/150 of %u bytes ignored", length);
        return;
    }
    PacketReader reader(body, size_t{length});
    int32_t goodsId = 0, count = 0;
    // These four steps take 16 bytes and go unchecked, because the length test above guarantees
    // more than 20. The other 4 are the reward count that ReadRewards starts with.
    reader.Skip(4);
    reader.ReadI32(goodsId);
    reader.ReadI32(count);
    reader.Skip(4);
    std::vector<ChargeReward> rewards, firstCharge;
    bool ok = ReadRewards(reader, rewards);
    // A zero reward count still carries one empty reward place before the first-charge count.
    if (ok && rewards.empty()) ok = reader.Skip(ChargeReward::kWireSize);
    // Without rewards the first-charge count therefore follows 16 + 4 bytes and one empty place.
    // Skipping that place wrongly would read the count from the middle of a reward.
    ok = ok && ReadRewards(reader, firstCharge);
    if (!ok) {
        CCLog("hall: 2/150 of %u bytes has counts past its end, dropped", length);
        return;
    }

    IAgent* agent = Agent();
    const AgentGoods* goods = agent ? agent->FindGoods(goodsId) : nullptr;
    const std::string name = goods ? goods->name : std::string();
    // The recharge is logged even when the agent doesn't know the goods, then with an empty name.
    CLocalLogMgr::GetInstance()->AddPersonLog(kLogRecharge, name.c_str(), 0, count);

    std::string text = "亲，充值成功了。";
    // Each list adds its part only when it isn't empty, so a recharge without rewards shows just
    // the success line.
    if (!rewards.empty()) text += "获得了" + Join(rewards);
    if (!firstCharge.empty()) text += "\n首充奖励" + Join(firstCharge);
    CTopTip::Show(text.c_str(), this, kToastColour, "public_toptip.png");

    HallScreenSeams& seams = GetHallScreenSeams();
    // The callback gets the body without its length, so this call has to stay behind the checks
    // above.
    if (m_pChargePage && seams.chargeFirstChargeUsed) seams.chargeFirstChargeUsed(body);
}

void CCGameHallView::OnProductList(const uint8_t* body, uint16_t length) {
    HallScreenSeams& seams = GetHallScreenSeams();
    // With no charge page open the list has no receiver, so it is ignored without being checked or
    // logged.
    if (!m_pChargePage || !seams.chargeGoodsList) return;
    if (!body || !GoodsListFits(body, length)) {
        CCLog("hall: 2/160 of %u bytes has counts past its end, dropped", length);
        return;
    }
    seams.chargeGoodsList(body, length);
}

void CCGameHallView::OnSynthesisResult(const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    int32_t recipe = 0;
    uint8_t success = 0;
    uint16_t prize = 0;
    // The null test comes first, so nothing is read from a missing body. The fields take 4 + 1 + 1
    // + 2 bytes: a body of 7 is dropped, while bytes after the eighth are ignored.
    if (!body || !reader.ReadI32(recipe) || !reader.ReadU8(success) || !reader.Skip(1) || !reader.ReadU16(prize)) {
        CCLog("hall: 51/106 of %u bytes dropped", length);
        return;
    }
    if (success) CLocalLogMgr::GetInstance()->AddSynthesisLog(recipe, prize);
    HallScreenSeams& seams = GetHallScreenSeams();
    // Unlike the log, the page hears of failures too, and any success byte other than 0 reaches it
    // as 1.
    if (m_pSynthesisPage && seams.synthesisResult) seams.synthesisResult(recipe, success ? 1 : 0, prize);
}

void CCGameHallView::BuyContestFee() {
    HallScreenSeams& seams = GetHallScreenSeams();
    if (seams.buyContestFee) {
        seams.buyContestFee();
    } else {
        CCLog("hall: no contest purchase registered");
    }
}
