// Main 80: the mini-game results (80/110, 80/120). No overlay is removed first; the handlers are
// added here.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnMiniGameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubRouletteSpin: OnRouletteSpin(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubMiniGameResult: OnMiniGameResult(mainCmd, subCmd, body, length); break;
    default: break;
    }
}
