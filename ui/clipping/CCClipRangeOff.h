#pragma once
#include "engine/cocos2d.h"

// Ends the clipping that a CCClipRangeOn or CCClipRangeOnEX sibling started. A hidden marker does
// nothing.
class CCClipRangeOff : public cocos2d::CCNode {
public:
    static CCClipRangeOff* create();
    void visit() override;
};
