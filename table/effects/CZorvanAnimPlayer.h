#pragma once
#include "engine/cocos2d.h"

// The item and kick effects between two seats. Still without pictures: nothing plays yet.
class CZorvanAnimPlayer : public cocos2d::CCLayer {
public:
    static CZorvanAnimPlayer* create();
    // True when the effect started.
    bool PlayKick(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
};
