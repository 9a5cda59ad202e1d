#include "table/background/CZorVanRuleTip.h"

using namespace cocos2d;

CZorVanRuleTip* CZorVanRuleTip::create() {
    return CreateAutoreleased(new CZorVanRuleTip(), [](CZorVanRuleTip* l) { return l->init(); });
}
