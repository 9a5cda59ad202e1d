/*
 * Moves a container behind a clipped window and lets it glide to rest after the release. The
 * container stands at m_containerOrigin plus m_offset: a touch reads the offset back from the
 * container, a move adds the finger's step within the range, and settle passes the offset and the
 * last step to PlanRelease and turns the plan into actions. The origin has to be saved once the
 * container is in place and before the first drag, because the offsets are measured from it.
 */
#include "ui/scroll/CScrollViewVertical.h"

#include "ui/TouchPriority.h"
#include "ui/buttons/TouchAcceptance.h"
#include "ui/scroll/CCSpeedDownMoveTo.h"
#include "ui/scroll/ScrollRelease.h"

USING_NS_CC;

namespace {
const float kDefaultRange = 100;
} // namespace

CScrollViewVertical* CScrollViewVertical::create() {
    return CreateAutoreleased(new CScrollViewVertical(), [](CScrollViewVertical* view) { return view->init(); });
}

CScrollViewVertical::CScrollViewVertical()
    : m_nTouchPriority(TouchPriority::kScreen),
      m_pClipArea(nullptr),
      m_pContainer(nullptr),
      m_maxOffset(0, kDefaultRange),
      m_minOffset(0, -kDefaultRange),
      m_fItemSize(1),
      m_nCurrentIndex(0),
      m_fLastDelta(0),
      m_pScrollBar(nullptr),
      m_fBarTop(0),
      m_fBarTravel(0) {}

bool CScrollViewVertical::init() {
    if (!CCLayerColor::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CScrollViewVertical::SetViewSize(const CCSize& size) {
    if (m_pClipArea) return;
    m_pClipArea = CCLayerColor::create(ccc4(0, 0, 0, 0), size.width, size.height);
    if (!m_pClipArea) return;
    // Applies its anchor, so its top centre sits at the view's origin.
    m_pClipArea->ignoreAnchorPointForPosition(false);
    // In the view's space the window now spans -width / 2 to width / 2 across and -height to 0
    // upwards. isInsideWindow compares touches in that same space.
    m_pClipArea->setAnchorPoint(ccp(0.5f, 1.0f));
    addChild(m_pClipArea);
}

void CScrollViewVertical::SetContainer(CCNode* container) {
    // A node that already has a parent must not be added again, so a repeated call with the same
    // container does nothing.
    if (!container || container == m_pContainer) return;
    m_pContainer = container;
    addChild(container);
}

void CScrollViewVertical::SaveContainerOrigin() {
    if (m_pContainer) m_containerOrigin = m_pContainer->getPosition();
}

void CScrollViewVertical::SetScrollRange(float maximum, float minimum) {
    m_maxOffset.y = maximum;
    m_minOffset.y = minimum;
}

void CScrollViewVertical::SetScrollBar(CCSprite* bar) {
    if (!bar || m_pScrollBar) return;
    m_pScrollBar = bar;
    // Without a clip area the size counts as zero, so SetViewSize has to come first for the bar to
    // get its place and travel.
    const CCSize clip = m_pClipArea ? m_pClipArea->getContentSize() : CCSizeZero;
    bar->setAnchorPoint(ccp(1, 1));
    bar->setOpacity(0);
    bar->setPosition(ccp(clip.width / 2, 0));
    addChild(bar);
    m_fBarTop = 0;
    // How far the bar can sink before its foot meets the window's foot: a window 300 high and a
    // bar 60 high leave 240.
    m_fBarTravel = clip.height - bar->getContentSize().height;
}

float CScrollViewVertical::clampOffset(float offset, float maximum, float minimum) {
    // The minimum is applied last, so it wins if the two limits are crossed.
    if (offset > maximum) offset = maximum;
    if (offset < minimum) offset = minimum;
    return offset;
}

void CScrollViewVertical::placeContainer() {
    if (m_pContainer) m_pContainer->setPosition(m_containerOrigin + m_offset);
}

bool CScrollViewVertical::ScrollBy(float dy) {
    if (!isVisible()) return false;
    // A following FinishScroll works from this step, so the last ScrollBy decides the throw: here
    // a dy of 5 adds 25 to the offset.
    m_fLastDelta = dy;
    m_offset.y = clampOffset(m_offset.y + dy, m_maxOffset.y, m_minOffset.y);
    m_lastTouch.y += dy;
    placeContainer();
    return true;
}

void CScrollViewVertical::registerWithTouchDispatcher() {
    // The last argument makes the delegate swallow: a touch claimed in ccTouchBegan doesn't reach
    // the delegates that come after this one.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CScrollViewVertical::visit() {
    if (!isVisible()) return;
    if (!m_pClipArea) {
        CCLayerColor::visit();
        return;
    }
    const CCSize size = m_pClipArea->getContentSize();
    // The scissor box is set in the GL view's points, not in the node's own space, so two opposite
    // corners are converted; this brings in the position and scale of the parents.
    const CCPoint a = m_pClipArea->convertToWorldSpace(CCPointZero);
    const CCPoint b = m_pClipArea->convertToWorldSpace(ccp(size.width, size.height));
    glEnable(GL_SCISSOR_TEST);
    CCEGLView::sharedOpenGLView()->setScissorInPoints(a.x, a.y, b.x - a.x, b.y - a.y);
    CCLayerColor::visit();
    glDisable(GL_SCISSOR_TEST);  // so an inner clipped view switches the test off for the rest
}

bool CScrollViewVertical::isInsideWindow(const CCPoint& point) {
    return m_pClipArea && m_pClipArea->boundingBox().containsPoint(point);
}

bool CScrollViewVertical::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible() || !AncestorsAllowTouch(this, true)) return false;
    m_fLastDelta = 0;
    m_lastTouch = convertTouchToNodeSpace(touch);
    if (!isInsideWindow(m_lastTouch) || !m_pContainer) return false;
    m_pContainer->stopAllActions();  // a glide in progress
    // Ends a subclass's timer as well, such as the coasting of CScrollViewVerticalSP, which would
    // go on moving the list under the finger.
    unscheduleAllSelectors();
    // settle sets m_offset to the end of the glide at once, but this touch may have stopped the
    // glide halfway. Reading the container's real position keeps the list from jumping at the
    // first move.
    m_offset = m_pContainer->getPosition() - m_containerOrigin;
    if (m_pScrollBar) {
        m_pScrollBar->setOpacity(255);
        // A fade still running would lower the opacity again on the next frame.
        m_pScrollBar->stopAllActions();
    }
    return true;
}

void CScrollViewVertical::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible()) return;
    const float y = convertTouchToNodeSpace(touch).y;
    // The step is kept as the finger made it, before the clamp, so at a bound it can be larger
    // than the way the list moved.
    m_fLastDelta = y - m_lastTouch.y;
    m_offset.y = clampOffset(m_offset.y + m_fLastDelta, m_maxOffset.y, m_minOffset.y);
    m_lastTouch.y = y;
    if (m_pContainer) m_pContainer->setPositionY(m_containerOrigin.y + m_offset.y);
}

void CScrollViewVertical::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    settle();
}

void CScrollViewVertical::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CScrollViewVertical::settle() {
    if (!m_pContainer) return;
    // With a range of 100 to -100 and items of 50, letting go at 40 after a step of 5 throws the
    // list to 65, which snaps to 50: index 1, reached in 0.6 s.
    const scrollrelease::Plan plan =
        scrollrelease::PlanRelease(m_offset.y, m_fLastDelta, m_maxOffset.y, m_minOffset.y, m_fItemSize);
    m_offset.y = plan.offset;
    m_nCurrentIndex = plan.index;
    const CCPoint target(m_containerOrigin.x, m_containerOrigin.y + plan.offset);
    m_pContainer->stopAllActions();
    if (!plan.clamped) {
        m_pContainer->runAction(CCSpeedDownMoveTo::create(plan.firstDuration, target));
        return;
    }
    // The throw went past a bound, so the list first slows down to the bound and then moves to the
    // snapped offset. With a maximum of 100 and items of 30, letting go at 80 after a step of 10
    // aims at 180: the list reaches 100 in 0.4 s and returns to 90 in 0.3 s.
    m_pContainer->runAction(CCSequence::create(
        CCSpeedDownMoveTo::create(plan.firstDuration, ccp(m_containerOrigin.x, m_containerOrigin.y + plan.bound)),
        CCMoveTo::create(plan.secondDuration, target), nullptr));
}
