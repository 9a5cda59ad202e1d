/*
 * Drags pages along x and, on release, picks the page to rest on. The base class begins the touch
 * and calls settle when it ends; the moves in between record the last step, whose sign decides how
 * far a page must be turned.
 */
#include "ui/scroll/CScrollViewHorizontalPer.h"

#include <cmath>

#include "ui/scroll/ScrollRelease.h"

USING_NS_CC;

namespace {
const float kPageMove = 0.6f;
} // namespace

CScrollViewHorizontalPer* CScrollViewHorizontalPer::create() {
    return CreateAutoreleased(new CScrollViewHorizontalPer(),
                              [](CScrollViewHorizontalPer* view) { return view->init(); });
}

void CScrollViewHorizontalPer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible()) return;
    const float x = convertTouchToNodeSpace(touch).x;
    m_fLastDelta = x - m_lastTouch.x;
    m_offset.x = clampOffset(m_offset.x + m_fLastDelta, m_maxOffset.x, m_minOffset.x);
    m_lastTouch.x = x;
    if (m_pContainer) m_pContainer->setPositionX(m_containerOrigin.x + m_offset.x);
}

void CScrollViewHorizontalPer::settle() {
    if (!isVisible() || !m_pContainer) return;
    const float f = m_fItemSize;
    float offset = clampOffset(m_offset.x, m_maxOffset.x, m_minOffset.x);
    // With f = 100, an offset of -130 goes on to -200 after a step to the left, but back to -100
    // after a step to the right. If the minimum is -150, the -200 lies below it and the next line
    // brings it to -100.
    offset = scrollrelease::SnapToPage(offset, f, m_fLastDelta);
    if (offset < m_minOffset.x) offset += f;  // past the last page: back onto it
    m_offset.x = offset;
    // Offsets run from 0 downwards, so the sign is turned: -200 with f = 100 gives index 2.
    m_nCurrentIndex = f > 0 ? -static_cast<int>(std::trunc(offset / f)) : 0;
    m_pContainer->stopAllActions();
    m_pContainer->runAction(CCMoveTo::create(kPageMove, ccp(m_containerOrigin.x + offset, m_containerOrigin.y)));
}
