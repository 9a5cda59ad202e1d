// The newcomer tour and the match panel.
#include "table/game/CZorVanGame.h"

void CZorVanGame::OnTipTimer(float dt) { (void)dt; }

void CZorVanGame::BuildMatchPanel() {}
