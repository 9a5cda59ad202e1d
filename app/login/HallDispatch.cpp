// The hall dispatcher: at most one received message per frame, routed by main command to the
// sub-dispatcher of that main (one file each, HallDispatch<Name>.cpp). Mains that only the table
// handles (4, 82, 100) and every unlisted main are dropped here.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"
#include "core/CGlobalData.h"
#include "core/net/ISocket.h"

void CCLoginLayer::DispatchHallMessage() {
    CGlobalData* global = CGlobalData::GetInstance();
    // Messages stay queued while the connection is down or being made.
    if (global->GetConnectState() != ISocket::kStateConnected) return;
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    uint16_t length = 0;
    if (global->PopMessage(&mainCmd, &subCmd, m_body, &length) != 1) return;
    if (length > kBodyCapacity) return;  // the connection never queues more; never read past the buffer

    switch (mainCmd) {
    case hallmsg::kMainSystem: OnSystemMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainLogin: OnLoginMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainReward: OnRewardMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainRoom: OnRoomMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainUser: OnUserMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainTask: OnTaskMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainProp: OnPropMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainGoods: OnGoodsMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainMiniGame: OnMiniGameMsg(mainCmd, subCmd, m_body, length); break;
    case hallmsg::kMainContest: OnContestMsg(mainCmd, subCmd, m_body, length); break;
    default: break;
    }
}
