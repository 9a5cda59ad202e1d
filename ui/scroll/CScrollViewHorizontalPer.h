#pragma once
#include "ui/scroll/CScrollViewHorizontal.h"

// The paged list: the finger drags the pages sideways, and on release the list moves in 0.6 s to
// a whole page (pages of the item size; offsets 0, -f, -2f, ...). A page turns on once a quarter
// of it is hidden, or three quarters when the finger last moved back. The current index is the
// page shown.
class CScrollViewHorizontalPer : public CScrollViewHorizontal {
public:
    static CScrollViewHorizontalPer* create();

    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    void settle() override;
};
