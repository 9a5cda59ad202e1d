#pragma once
#include "engine/cocos2d.h"

// The bubble of short rule hints. Still empty: the hints come with the table's decoration.
class CZorVanRuleTip : public cocos2d::CCLayer {
public:
    static CZorVanRuleTip* create();
};
