// The hall's handlers of main 51: purchases, item use, synthesis and exchanges for real goods. A
// body that can't be read changes nothing.
#include <string>

#include "app/login/CCLoginLayer.h"
#include "app/login/HallHandlerSupport.h"
#include "commerce/shop/LastPurchasedGoods.h"
#include "core/CGlobalData.h"
#include "core/records/ItemResults.h"
#include "core/user/IUser.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallScreenSeams.h"
#include "include/Agent/IAgent.h"
#include "ui/windows/CTipBox.h"

USING_NS_CC;
using hallhandlers::Call;
using hallhandlers::LogDropped;

namespace {

const int32_t kOneYuanGift = 37;
const char kOneYuanGiftText[] = "恭喜获得超值一元礼包\n15000金币+鲜花10朵+臭鸡蛋10个+大喇叭5个";
const float kGiftTipFontSize = 35.0f;
const float kGiftTipSeconds = 2.5f;
const int kGiftTipZ = 10;
const char kUsedSuffix[] = " 使用成功";
const int32_t kCharmItemType = 1;  // their effect comes with the broadcast of the use
const int32_t kPersonLogUse = 0;
const int32_t kPersonLogExchange = 5;
const int32_t kSpeakerItemId = 11;  // the loudspeaker; its use may be the contest's canvass
const char kSomethingWrong[] = "哎呦,出错了,请联系客服哦";

const char* BuyFailedText(int32_t code) {
    switch (code) {
    case 1:
    case 2: return "抱歉，购买道具失败,请稍后再试";
    case 4: return "亲，您的元宝不够哦，充值试试吧";
    case 8: return "亲，小J不足,请完成任务获取更多的小J";
    case 16: return "亲，您的金币太少啦,充值试试吧";
    case 32: return "亲，魅力不够哦";
    default: return kSomethingWrong;
    }
}

const char* UseFailedText(int32_t code) {
    switch (code) {
    case 1: return "哎呦，道具不够哦";
    case 2:
    case 4: return "哎呦，您使用道具失败,请稍后再试";
    case 8: return "亲，您的等级不够喔！";
    case 15: return "亲，使用道具错误，请稍后再试或联系客服解决";
    default: return kSomethingWrong;
    }
}

// Here 0 is the success, unlike the refusal tables above, where it falls to the default.
// OnExchangeResult tests for the same 0 before it tells the agent and writes the log.
const char* ExchangeResultText(int32_t result) {
    switch (result) {
    case 0: return "亲，提交成功，我们会尽快处理^_^";
    case 1: return "亲，你今天不能再兑换了！";
    case 2: return "亲，不能兑换或数量不对！";
    case 3: return "亲，兑换日期已过了！";
    default: return "亲，不能兑换，如有问题，请联系客服！";
    }
}

// Null when no item manager is registered or when it gives no entry for the id; both callers test
// for it.
const ItemInfo* FindItem(int32_t itemId) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    return items ? items->GetItem(itemId) : nullptr;
}

// A seam that is not set counts as a closed bag, so OnUseItemOk then shows the toast on the hall
// layer.
bool BagOpen() {
    const HallScreenSeams& seams = GetHallScreenSeams();
    return seams.isBagOpen && seams.isBagOpen();
}

} // namespace

void CCLoginLayer::OnBuyItemFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!hallhandlers::ReadLeadingI32(mainCmd, subCmd, body, length, code)) return;
    // A refused purchase must leave no mark behind, or a later wealth update could name it in the
    // shop as bought.
    pendingpurchase::Clear();
    ShowErrorBox(BuyFailedText(code));
    // 0 tells the shop of the failure at once. The success value 1 is not sent by OnBuyItemOk but
    // by OnWealthMsg, when the new balance arrives.
    Call(GetHallScreenSeams().shopBuyResult, 0);
}

// The gift tip, the statistics and the purchase mark don't depend on a current user; the item
// count, the buy log and the loudspeaker count do, and are skipped without one.
void CCLoginLayer::OnBuyItemOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    BuyItemResult bought;
    if (!BuyItemResult::Read(body, length, bought)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    // The tip is a child of the hall view, so without a hall the gift is booked like any other
    // item but not announced here.
    if (bought.itemId == kOneYuanGift && m_pHallView) {
        if (CTipBox* tip = CTipBox::create(kOneYuanGiftText, "bg9grid_2_", CTipBox::kContentText, kGiftTipFontSize)) {
            tip->m_bAutoClose = true;
            tip->m_fAutoCloseDelay = kGiftTipSeconds;
            tip->setOpacity(0);
            m_pHallView->addChild(tip, kGiftTipZ);
        }
    }
    CountPlayerNumberImpl::GetInstance()->ReportEventInt(STATS_ITEM_BOUGHT, bought.itemId);
    // The wealth update that follows names the purchase in the shop.
    pendingpurchase::MarkBought(bought.itemId);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    // Has to come before GetSpeakerCount below, so that the count sent to the seam includes
    // loudspeakers just bought.
    user->AddItem({bought.itemId, bought.count});
    CLocalLogMgr::GetInstance()->AddBuyLog(bought.itemId, bought.count);
    Call(GetHallScreenSeams().speakerCount, user->GetSpeakerCount());
}

void CCLoginLayer::OnUseItemFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!hallhandlers::ReadLeadingI32(mainCmd, subCmd, body, length, code)) return;
    ShowErrorBox(UseFailedText(code));
    // Only the code is read from the body, not which item failed, so both the bag and the
    // contest's canvass are told.
    Call(GetHallScreenSeams().bagUseResult, 0);
    Call(GetHallScreenSeams().contestCanvassResult, 0);
}

// Reports the use, answers a waiting canvass, then announces it in one of three places and logs it
// for the current user.
void CCLoginLayer::OnUseItemOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    UseItemResult used;
    if (!UseItemResult::Read(body, length, used)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    CountPlayerNumberImpl::GetInstance()->ReportEventInt(STATS_ITEM_USED, used.itemId);
    // Stands before the item lookup, so the canvass gets its answer even if this client has no
    // entry for the loudspeaker.
    if (used.itemId == kSpeakerItemId) Call(GetHallScreenSeams().contestCanvassResult, 1);
    const ItemInfo* item = FindItem(used.itemId);
    // An unknown item has no name to show. Charm items also leave here, so they get neither a
    // toast nor an entry in the personal log.
    if (!item || item->type == kCharmItemType) return;

    const std::string text = item->name + kUsedSuffix;
    // Without a hall the login layer shows the toast; with a hall and a closed bag the hall layer
    // does; an open bag gets the id and count instead of the text, cut to 16 bits for its seam.
    if (!m_pHallView) {
        ShowToast(text.c_str());
    } else if (!BagOpen()) {
        hallhandlers::ShowGoldToast(CGlobalData::GetInstance()->GetHallLayer(), text.c_str());
    } else {
        Call(GetHallScreenSeams().bagPendingUseResult, static_cast<uint16_t>(used.itemId),
             static_cast<uint16_t>(used.count));
    }
    if (CGlobalData::GetInstance()->GetUser()) {
        CLocalLogMgr::GetInstance()->AddPersonLog(kPersonLogUse, "", used.itemId, used.count);
    }
}

void CCLoginLayer::OnSynthesisResultMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // Tested before the body is read: without a hall nobody takes the result, and even a malformed
    // body goes unlogged.
    if (!m_pHallView) return;
    SynthesisResult result;
    // The parsed result is not used further. The read is a check that keeps a malformed body from
    // the hall, which gets the raw bytes.
    if (!SynthesisResult::Read(body, length, result)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    // The hall writes the log entry and forwards the result to the open page.
    m_pHallView->OnSynthesisResult(body, length);
}

// Every readable result ends the bag's wait through bagExchangeResult, whether the exchange was
// accepted, refused or for an unknown item.
void CCLoginLayer::OnExchangeResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    ExchangeResult exchange;
    if (!ExchangeResult::Read(body, length, exchange)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    const ItemInfo* item = FindItem(exchange.itemId);
    if (!item) {
        // Nothing to show for an item this client does not know, but the bag's wait is over.
        Call(GetHallScreenSeams().bagExchangeResult);
        return;
    }
    // The agent hears only of accepted exchanges. The lookup above has to succeed first, because
    // the item's name goes along with the id and count.
    if (exchange.result == 0) {
        if (IAgent* agent = Agent()) agent->OnExchangeSubmitted(exchange.itemId, exchange.count, item->name.c_str());
    }
    ShowToast(ExchangeResultText(exchange.result));
    Call(GetHallScreenSeams().bagExchangeResult);
    // Refused exchanges get their toast but leave no entry in the personal log.
    if (exchange.result == 0) CLocalLogMgr::GetInstance()->AddPersonLog(kPersonLogExchange, "", exchange.itemId, 1);
}
