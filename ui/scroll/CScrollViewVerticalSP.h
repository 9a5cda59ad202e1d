#pragma once
#include "ui/scroll/CScrollViewVertical.h"

// The vertical list that coasts: after the release the last step goes on, shrinking by 5 % every
// 0.01 s, until it is under a point or the list reaches a bound; there is no snapping. It drives
// its scroll bar while dragging and coasting and fades the bar out when it stops. A range of zero
// length shows no bar.
class CScrollViewVerticalSP : public CScrollViewVertical {
public:
    static CScrollViewVerticalSP* create();

    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    void settle() override;

private:
    void coast(float dt);
    void placeBar();
};
