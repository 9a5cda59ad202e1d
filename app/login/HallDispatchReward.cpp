// Main 2: free gold, rewards, gift codes, recharges. The busy overlay goes first for 2/101 (from
// the login layer) and for 2/140 and 2/141 (from the hall scene and the hall view); 2/100, 2/150,
// 2/160 and 2/170 touch no overlay. Their handlers are added here by the reward handlers.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"
#include "hall/lobby/CCGameHallView.h"

void CCLoginLayer::OnRewardMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd;
    (void)body;
    (void)length;
    switch (subCmd) {
    case hallmsg::kSubFreeGoldRefused:
        RemoveBusy(this);
        break;
    case hallmsg::kSubRewards:
    case hallmsg::kSubGiftCodeResult:
        RemoveBusyFromHallScene();
        RemoveBusy(m_pHallView);
        break;
    default: break;
    }
}
