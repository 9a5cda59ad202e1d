// Main 5: the user's balances, gold, level, nickname, head picture and share reward (5/101, 5/102,
// 5/110, 5/130, 5/140, 5/142). No overlay is removed first; the handlers are in HallHandlersUser.cpp.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnUserMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubUserInfo: OnUserInfoMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubGold: OnGoldMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubLevelUp: OnLevelUpMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubNickname: OnNicknameMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubHeadPicture: OnHeadPictureMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubShareReward: OnShareRewardMsg(mainCmd, subCmd, body, length); break;
    default: break;
    }
}
