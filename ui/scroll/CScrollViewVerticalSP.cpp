/*
 * Lets the list run on after the release by a timer instead of a planned glide. settle just
 * schedules coast, which shrinks the last step, adds it to the offset, places the container and
 * the bar, and unschedules itself at a bound or when the step gets small. The base class's
 * ccTouchBegan stops a running coast and makes the bar opaque again.
 */
#include "ui/scroll/CScrollViewVerticalSP.h"

#include <cmath>

USING_NS_CC;

namespace {
const float kStep = 0.01f;      // seconds between coasting steps
const float kFriction = 0.95f;  // share of the step kept each time
const float kBarFade = 1.0f;
} // namespace

CScrollViewVerticalSP* CScrollViewVerticalSP::create() {
    return CreateAutoreleased(new CScrollViewVerticalSP(), [](CScrollViewVerticalSP* view) { return view->init(); });
}

void CScrollViewVerticalSP::placeBar() {
    if (!m_pScrollBar) return;
    const float range = m_maxOffset.y - m_minOffset.y;
    // Nothing to scroll through: no bar, and no division by the empty range.
    m_pScrollBar->setVisible(range != 0);
    if (range == 0) return;
    // With a range of 300 to 0 and a travel of 240, an offset of 150 puts the bar's top at -120,
    // halfway down.
    m_pScrollBar->setPositionY(m_fBarTop - m_offset.y / range * m_fBarTravel);
}

void CScrollViewVerticalSP::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // The base class updates m_offset, which placeBar reads, so it has to go first.
    CScrollViewVertical::ccTouchMoved(touch, event);
    placeBar();
}

void CScrollViewVerticalSP::settle() {
    if (!m_pContainer) return;
    schedule(schedule_selector(CScrollViewVerticalSP::coast), kStep);
}

void CScrollViewVerticalSP::coast(float dt) {
    (void)dt;
    // A last step of 10 goes on as 9.5, then 9.025, and drops below 1 at the 45th call.
    const float v = m_fLastDelta * kFriction;
    m_fLastDelta = v;
    m_offset.y += v;
    bool stop = false;
    if (m_offset.y > m_maxOffset.y) {
        m_offset.y = m_maxOffset.y;
        stop = true;
    } else if (std::fabs(v) < 1) {
        stop = true;
    }
    // Stands apart from the chain above, because a step of less than a point can also cross the
    // minimum and must still be held there.
    if (m_offset.y < m_minOffset.y) {
        m_offset.y = m_minOffset.y;
        stop = true;
    }
    if (m_pContainer) m_pContainer->setPositionY(m_containerOrigin.y + m_offset.y);
    placeBar();
    if (!stop) return;
    unschedule(schedule_selector(CScrollViewVerticalSP::coast));
    if (m_pScrollBar) m_pScrollBar->runAction(CCFadeOut::create(kBarFade));
}
