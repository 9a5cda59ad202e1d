/*
 * Keeps the list's visible window as a rectangle in the view's own space and tests touches and
 * points against it.
 */
#include "ui/scroll/CCScrollViewVertical.h"

#include "core/util/LayoutScale.h"

USING_NS_CC;

CCScrollViewVertical* CCScrollViewVertical::create() {
    return CreateAutoreleased(new CCScrollViewVertical(), [](CCScrollViewVertical* view) { return view->init(); });
}

CCScrollViewVertical::CCScrollViewVertical() = default;

void CCScrollViewVertical::SetViewSize(const CCSize& size) {
    const float scale = LayoutScale::Height();
    m_viewSize = size;
    // A scale of zero or less leaves the size undivided.
    m_scaledViewSize = scale > 0 ? CCSize(size.width / scale, size.height / scale) : size;
    CScrollViewVertical::SetViewSize(m_scaledViewSize);
    // The origin is the middle of the window's top edge: 960 x 600 at scale 1.5 becomes 640 x 400,
    // spanning x from -320 to 320 and y from -400 to 0.
    m_clipRect = CCRect(-m_scaledViewSize.width / 2, -m_scaledViewSize.height, m_scaledViewSize.width,
                        m_scaledViewSize.height);
}

bool CCScrollViewVertical::IsTouchInWindow(CCTouch* touch) {
    return touch && m_clipRect.containsPoint(convertTouchToNodeSpace(touch));
}

bool CCScrollViewVertical::isInsideWindow(const CCPoint& point) { return m_clipRect.containsPoint(point); }
