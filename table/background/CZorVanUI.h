#pragma once
#include "engine/cocos2d.h"

// The banner that announces the round's task. Still empty: the banner comes with the table's
// decoration.
class CZorVanUI : public cocos2d::CCLayer {
public:
    static CZorVanUI* create();
    void HideTask();
};
