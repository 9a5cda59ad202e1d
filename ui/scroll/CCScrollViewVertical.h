#pragma once
#include "ui/scroll/CScrollViewVertical.h"

// The vertical list of the list screens. It behaves as CScrollViewVertical, but keeps its visible
// window as a rectangle in its own space, (-w / 2, -h, w, h) of the size given divided by the
// height scale, so that the rows and buttons in it can tell whether a touch falls inside the
// window.
class CCScrollViewVertical : public CScrollViewVertical {
public:
    static CCScrollViewVertical* create();
    CCScrollViewVertical();

    // Creates the clip area once; every call stores the size and the window rectangle.
    void SetViewSize(const cocos2d::CCSize& size) override;

    const cocos2d::CCSize& GetViewSize() const { return m_viewSize; }
    const cocos2d::CCSize& GetScaledViewSize() const { return m_scaledViewSize; }
    const cocos2d::CCRect& GetClipRect() const { return m_clipRect; }
    // The touch, in this view's space, lies in the window.
    bool IsTouchInWindow(cocos2d::CCTouch* touch);

protected:
    bool isInsideWindow(const cocos2d::CCPoint& point) override;

private:
    cocos2d::CCSize m_viewSize;
    cocos2d::CCSize m_scaledViewSize;
    cocos2d::CCRect m_clipRect;
};
