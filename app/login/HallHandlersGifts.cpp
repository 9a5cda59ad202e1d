// Main 2 handlers: free gold, received rewards, gift codes and the free-gold result. Each reads its
// body, checks it, then acts; a body of the wrong length changes nothing.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallPageSeams.h"
#include "core/PacketReader.h"
#include "core/records/FreeGoldResult.h"
#include "core/records/RewardEntry.h"
#include "core/rewards/RewardTexts.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "hall/lobby/CCGameHallView.h"

USING_NS_CC;

namespace {

const char kFreeGoldOkText[] = "恭喜您，成功领取免费金币！";
const int32_t kOwnLineColour = -1;

const char* FreeGoldRefusedText(int32_t code) {
    switch (code) {
    case 2: return "亲，您今天已经领过免费金币咯！";
    case 1: return "亲，您的金币超过了2000不能再\n领取免费金币哦";
    default: return "抱歉，申请免费金币失败";
    }
}

const char* GiftCodeText(int32_t code) {
    switch (code) {
    case 2: return "亲，密码错误！请确认密码再试";
    case 4: return "亲，此激活码已经使用过了";
    case 8: return "亲，抱歉，此激活码已过期了";
    case 16: return "亲，不好意思，您今天已经兑换过了";
    default: return "亲，兑换失败！请核对信息再试";  // code 1 and every other
    }
}

void Dropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

// Only the first four bytes are read, so a longer body passes. A short one is logged here, and the
// caller must return without using code.
bool ReadReason(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length, int32_t& code) {
    PacketReader reader(body, size_t{length});
    if (reader.ReadI32(code)) return true;
    Dropped(mainCmd, subCmd, length);
    return false;
}

// The rewards of 2/140: u16 n, then n 8-byte rewards that end the body.
bool ReadRewards(const uint8_t* body, uint16_t length, std::vector<RewardEntry>& out) {
    PacketReader reader(body, size_t{length});
    uint16_t count = 0;
    if (!reader.ReadU16(count)) return false;
    // The length must match the count exactly: 3 rewards need 2 + 3 * 8 = 26 bytes. This stands
    // before the vector is sized and keeps each read below inside the body; since length is 16
    // bits wide, no more than 8191 rewards can pass.
    if (length != 2 + static_cast<size_t>(count) * RewardEntry::kWireSize) return false;
    std::vector<RewardEntry> rewards(count);
    for (uint16_t i = 0; i < count; ++i) {
        RewardEntry::Read(body + 2 + i * RewardEntry::kWireSize, RewardEntry::kWireSize, rewards[i]);
    }
    // The caller's vector changes only here, once the body has proved whole; after a false return
    // it is as it was.
    out.swap(rewards);
    return true;
}

} // namespace

void CCLoginLayer::OnFreeGoldOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd, (void)subCmd, (void)body, (void)length;
    // The line is logged first and whether or not a hall exists; the hall's speaker display gets
    // the same text and colour only when there is one to show it.
    CLocalLogMgr::GetInstance()->AddSpeakerLog(kFreeGoldOkText, kOwnLineColour);
    if (m_pHallView) m_pHallView->AddSpeakerMessage(kFreeGoldOkText, kOwnLineColour);
    ShowToast(kFreeGoldOkText);
}

void CCLoginLayer::OnFreeGoldRefused(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadReason(mainCmd, subCmd, body, length, code)) return;
    ShowErrorBox(FreeGoldRefusedText(code));
}

void CCLoginLayer::OnRewardsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    std::vector<RewardEntry> rewards;
    if (!ReadRewards(body, length, rewards)) return Dropped(mainCmd, subCmd, length);
    // A count of 0 in a 2-byte body is well formed, so it is neither logged nor shown; a toast
    // would have no reward to name.
    if (rewards.empty()) return;
    std::string text;
    // One text is built for all rewards of the message, so several rewards still give a single
    // toast. The item manager is passed along for it.
    BuildRewardsReceivedText(text, rewards, static_cast<IItemManager*>(GetManager(MANAGER_ITEM)));
    ShowToast(text.c_str());
}

void CCLoginLayer::OnGiftCodeResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadReason(mainCmd, subCmd, body, length, code)) return;
    ShowErrorBox(GiftCodeText(code));
}

void CCLoginLayer::OnFreeGoldResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // Filled by Read, and used only when that returns true; a body it refuses is logged and no
    // dialog opens.
    FreeGoldResult result;
    if (!FreeGoldResult::Read(body, length, result)) return Dropped(mainCmd, subCmd, length);
    // The recharge button leads to the hall's recharge screen, when there is a hall to hold it.
    CCNode* dialog = m_pHallView
                         ? MakeFreeGoldDialog(result, m_pHallView, callfunc_selector(CCGameHallView::ShowRecharge))
                         : MakeFreeGoldDialog(result, nullptr, nullptr);
    // The creation may fail. The message is then logged with its code and ends here, because
    // addChild asserts on a null node.
    if (!dialog) {
        CCLog("hall: no free-gold dialog to show result %u", result.code);
        return;
    }
    // The login layer holds the dialog in both cases; the hall view is only the target of the
    // recharge button.
    addChild(dialog);
}
