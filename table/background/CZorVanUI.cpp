#include "table/background/CZorVanUI.h"

using namespace cocos2d;

CZorVanUI* CZorVanUI::create() {
    return CreateAutoreleased(new CZorVanUI(), [](CZorVanUI* l) { return l->init(); });
}

void CZorVanUI::HideTask() { m_taskShown = false; }
