#pragma once
#include "ui/scroll/CScrollViewVertical.h"

// The quick-chat panel's voice list: the toolkit's vertical list under its own name; the bubbles
// on it scroll it through ScrollBy and FinishScroll.
class CCScrollViewVerticalMOVE : public CScrollViewVertical {
public:
    static CCScrollViewVerticalMOVE* create() {
        return cocos2d::CreateAutoreleased(new CCScrollViewVerticalMOVE(),
                                           [](CCScrollViewVerticalMOVE* view) { return view->init(); });
    }
};
