// The hall-side mains the table serves too: broadcasts, free gold, rooms, the user, tasks, items
// and currencies.
#include "table/game/CZorVanGame.h"

namespace {
// Each main's handler reacts to its own main only; what it does with the subs is still to come.
bool Ours(uint16_t mainCmd, uint16_t expected) { return mainCmd == expected; }
}  // namespace

void CZorVanGame::OnBroadcastMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainBroadcast)) return;
    (void)subCmd, (void)body, (void)length;
}

void CZorVanGame::OnFreeGoldMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainFreeGold)) return;
    (void)subCmd, (void)body, (void)length;
}

void CZorVanGame::OnRoomMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainRoom)) return;
    (void)subCmd, (void)body, (void)length;
}

void CZorVanGame::OnUserMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainUser)) return;
    (void)subCmd, (void)body, (void)length;
}

void CZorVanGame::OnTaskMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainTask)) return;
    (void)subCmd, (void)body, (void)length;
}

void CZorVanGame::OnItemMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainItem)) return;
    (void)subCmd, (void)body, (void)length;
}

void CZorVanGame::OnCurrencyMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (!Ours(mainCmd, tablemsg::kMainCurrency)) return;
    (void)subCmd, (void)body, (void)length;
}
