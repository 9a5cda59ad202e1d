// Main 82: the match state, the match result and the match information.
#include <cstring>

#include "engine/base/CCLog.h"
#include "table/game/CZorVanGame.h"

void CZorVanGame::OnMatchMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainMatch) return;
    if (subCmd == tablemsg::kSubMatchInfo) {
        if (length < tablemsg::kMatchInfoSize) {
            cocos2d::CCLog("table: 82/102 of %u bytes ignored", static_cast<unsigned>(length));
            return;
        }
        std::memcpy(m_matchInfo, body, tablemsg::kMatchInfoSize);
        m_matchInfoPresent = 1;
    }
}
