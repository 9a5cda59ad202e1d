// Main 51: buying, using, synthesising and exchanging items (51/100 to 51/103, 51/106, 51/107). No
// overlay is removed first; the handlers are in HallHandlersProp.cpp.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnPropMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubBuyItemFailed: OnBuyItemFailed(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubBuyItemOk: OnBuyItemOk(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubUseItemFailed: OnUseItemFailed(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubUseItemOk: OnUseItemOk(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubSynthesisResult: OnSynthesisResultMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubExchangeResult: OnExchangeResult(mainCmd, subCmd, body, length); break;
    default: break;
    }
}
