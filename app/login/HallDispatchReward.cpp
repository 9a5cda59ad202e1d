// Main 2: free gold, rewards, gift codes, recharges. The busy overlay goes first for 2/101 (from
// the login layer) and for 2/140 and 2/141 (from the hall scene and the hall view); 2/100, 2/150,
// 2/160 and 2/170 touch no overlay. 2/150 and 2/160 go unread to the hall view, which reads them,
// and are dropped without one.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"
#include "hall/lobby/CCGameHallView.h"

void CCLoginLayer::OnRewardMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubFreeGoldOk:
        OnFreeGoldOk(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubFreeGoldRefused:
        RemoveBusy(this);
        OnFreeGoldRefused(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubRewards:
        RemoveBusyFromHallScene();
        RemoveBusy(m_pHallView);
        OnRewardsMsg(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubGiftCodeResult:
        RemoveBusyFromHallScene();
        RemoveBusy(m_pHallView);
        OnGiftCodeResult(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubRechargeOk:
        if (m_pHallView) m_pHallView->OnRechargeOk(body, length);
        break;
    case hallmsg::kSubProductList:
        if (m_pHallView) m_pHallView->OnProductList(body, length);
        break;
    case hallmsg::kSubFreeGoldResult:
        OnFreeGoldResult(mainCmd, subCmd, body, length);
        break;
    default: break;
    }
}
