#include "table/help/CZorVanHelp.h"

using namespace cocos2d;

CZorVanHelp* CZorVanHelp::create() {
    return CreateAutoreleased(new CZorVanHelp(), [](CZorVanHelp* l) { return l->init(); });
}
