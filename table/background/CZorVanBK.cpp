#include "table/background/CZorVanBK.h"

using namespace cocos2d;

CZorVanBK* CZorVanBK::create() {
    return CreateAutoreleased(new CZorVanBK(), [](CZorVanBK* l) { return l->init(); });
}
