// Main 53: wealth, ingot exchange and timed items (53/100, 53/106, 53/107). No overlay is removed
// first; the handlers are in HallHandlersGoods.cpp.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnGoodsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubWealth: OnWealthMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubIngotExchangeOk: OnIngotExchangeOk(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubTimedItems: OnTimedItemsMsg(mainCmd, subCmd, body, length); break;
    default: break;
    }
}
