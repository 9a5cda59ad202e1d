#pragma once
#include "engine/cocos2d.h"

// A move that starts at twice the average speed and slows down evenly to rest exactly at the end:
// position = start + delta * (2u - u * u) at the share u of the duration.
class CCSpeedDownMoveTo : public cocos2d::CCMoveTo {
public:
    static CCSpeedDownMoveTo* create(float duration, const cocos2d::CCPoint& end);
    void startWithTarget(cocos2d::CCNode* target) override;
    void update(float t) override;

private:
    cocos2d::CCPoint m_end;
    cocos2d::CCPoint m_start;
    cocos2d::CCPoint m_delta;
    cocos2d::CCPoint m_acceleration;
};
