#pragma once
#include "engine/cocos2d.h"

// Starts clipping at fixed screen points. Added to a parent at a very low z-order with a
// CCClipRangeOff sibling at a very high one, it clips every sibling drawn between them. Markers
// don't nest: the first Off ends the clipping, and a second On replaces the rectangle. A hidden
// marker does nothing.
class CCClipRangeOn : public cocos2d::CCNode {
public:
    // The rectangle is in screen points (x, y, width, height), origin bottom left.
    static CCClipRangeOn* create(const cocos2d::CCRect& rect);

    const cocos2d::CCRect& GetClipRect() const { return m_obClipRect; }
    void visit() override;

private:
    cocos2d::CCRect m_obClipRect;
};
