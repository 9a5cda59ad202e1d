#pragma once
#include "ui/buttons/CCImageButtonEx.h"

// A silent image button that also reports the movement of the accepted finger. It keeps its own
// table of four events and logs each touch phase.
class CCImageButtonMOVE : public CCImageButtonEx {
public:
    enum { kEventMoved = 3 };

    // From two existing sprites; the selected one is tinted. No disabled look, no target.
    static CCImageButtonMOVE* create(cocos2d::CCNode* normalSprite, cocos2d::CCNode* selectedSprite);

    // Events 0 to 3; any other number is ignored.
    void SetCallback(int event, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    Callback m_moveCallbacks[4];
};
