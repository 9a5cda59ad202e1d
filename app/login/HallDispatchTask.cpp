// Main 50: sign-in, missions and gifts (50/101, 50/102, 50/201 to 50/205, 50/401). Every message of
// this main removes the busy overlay from the login layer first, listed sub or not; the handlers
// are in HallHandlersTask.cpp.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnTaskMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    RemoveBusy(this);
    switch (subCmd) {
    case hallmsg::kSubSignInOk: OnSignInOk(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubSignInFailed: OnSignInFailed(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubMissionListFailed: OnMissionListFailed(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubMissionList: OnMissionList(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubMissionRefreshed: OnMissionsRefreshed(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubMissionSubmitFailed: OnMissionSubmitFailed(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubGiftList: OnGiftListMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubRefreshLimit: OnRefreshLimitMsg(mainCmd, subCmd, body, length); break;
    default: break;
    }
}
