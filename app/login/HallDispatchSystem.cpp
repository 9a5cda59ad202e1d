// Main 0, the server's broadcasts: 0/100 top tip, 0/110 loudspeaker, 0/111 item used, 0/112 member
// enters, 0/113 high multiple, 0/114 clean sweep, 0/120 log in again. None of them touches the busy
// overlay first (0/120's handler removes it itself). Handlers: HallHandlersSystem.cpp.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnSystemMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubTopTip: OnTopTipMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubSpeaker: OnSpeakerMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubItemUsed: OnItemUsedMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubVipEnter: OnVipEnterMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubHighMultiple: OnHighMultipleMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubCleanSweep: OnCleanSweepMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubRelogin: OnRelogin(mainCmd, subCmd, body, length); break;
    default: break;  // not handled in the hall: dropped
    }
}
