#pragma once
#include "engine/cocos2d.h"

// The card table's background. Still an empty layer: the painting comes with the table's
// decoration.
class CZorVanBK : public cocos2d::CCLayer {
public:
    static CZorVanBK* create();
};
