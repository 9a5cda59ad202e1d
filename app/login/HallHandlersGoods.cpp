// The hall's handlers of main 53: the balances and items, the ingots exchanged for gold and the
// timed items. Without a current user the balances and timed items change nothing; a body that
// can't be read changes nothing either.
#include <string>
#include <vector>

#include "app/login/CCLoginLayer.h"
#include "app/login/HallHandlerSupport.h"
#include "core/CGlobalData.h"
#include "core/records/UserUpdates.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "hall/lobby/HallScreenSeams.h"

USING_NS_CC;
using hallhandlers::Call;
using hallhandlers::LogDropped;

namespace {
const char kIngotsExchanged[] = "亲，您成功使用%d元宝兑换%lld金币。";
const long long kGoldPerIngot = 100;
} // namespace

void CCLoginLayer::OnWealthMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    UserWealth wealth;
    if (!ReadWealthUpdate(body, length, wealth)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetWealth(wealth);
    HallScreenSeams& seams = GetHallScreenSeams();
    Call(seams.contestItemCounts);
    if (!m_pHallView) return;
    Call(seams.shopBuyResult, 1);
    Call(seams.personInfoRefresh);
    Call(seams.bagUseResult, 1);
    Call(seams.rouletteGold);
}

void CCLoginLayer::OnIngotExchangeOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t ingots = 0;
    if (!hallhandlers::ReadLeadingI32(mainCmd, subCmd, body, length, ingots)) return;
    // In 64 bits: the gold of a large number of ingots does not fit an i32.
    ShowToast(FormatString(kIngotsExchanged, static_cast<int>(ingots), ingots * kGoldPerIngot).c_str());
}

void CCLoginLayer::OnTimedItemsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    std::vector<TimedItem> items;
    if (!ReadTimedItems(body, length, items)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (user) user->SetTimedItems(items);
}
