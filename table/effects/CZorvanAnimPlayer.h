#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The item and kick effects between two seats. Still without pictures: nothing plays yet.
class CZorvanAnimPlayer : public cocos2d::CCLayer {
public:
    static CZorvanAnimPlayer* create();
    // True when the effect started.
    bool PlayKick(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
    // The flight of a glamour item from one head to another (points in the seat layer's space).
    // 1 when an effect started, 0 for an unlisted item or a missing frame.
    virtual int PlayGlamourItem(int32_t itemId, const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
};
