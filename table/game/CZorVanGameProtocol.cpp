// Main 100: the game itself (deal, black dig, bids, plays, result, snapshot).
#include "table/game/CZorVanGame.h"

void CZorVanGame::OnGameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainGame) return;
    (void)subCmd;
    (void)body;
    (void)length;
}
