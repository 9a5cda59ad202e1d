#include "table/headmenu/CZorvanHeadMenu.h"

#include "table/game/CZorVanGame.h"

using namespace cocos2d;

CZorvanHeadMenu* CZorvanHeadMenu::create(CZorVanGame* game, uint16_t chair) {
    if (!game || !game->FindPlayerByChair(chair)) return nullptr;
    return CreateAutoreleased(new CZorvanHeadMenu(), [&](CZorvanHeadMenu* m) {
        m->m_chair = chair;
        return m->init();
    });
}
