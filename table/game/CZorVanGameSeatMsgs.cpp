// Main 4: players sitting down, leaving, readiness, kicks, voice and chat notices.
#include "table/game/CZorVanGame.h"

void CZorVanGame::OnTableMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainTable) return;
    (void)subCmd;
    (void)body;
    (void)length;
}
