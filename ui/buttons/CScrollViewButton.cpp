/*
 * Tells a tap on a list row from the start of a scroll. ccTouchBegan stores the start point, and
 * the verdict waits for ccTouchEnded, which compares it with the end point and fires a click, a
 * release outside, or nothing after a scroll.
 */
#include "ui/buttons/CScrollViewButton.h"

#include <cmath>

#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

namespace {
// A finger that moved this far or more either way was scrolling the list.
const float kScrollDistance = 10.0f;
}

CScrollViewButton* CScrollViewButton::create(CCNode* normal, CCNode* pressed, CCNode* disabled) {
    CScrollViewButton* button = new CScrollViewButton();
    if (button->init(normal, pressed, disabled, kImagesGiven)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

CScrollViewButton::CScrollViewButton() : m_pVisibleArea(nullptr), m_startPoint(CCPointZero) {}

void CScrollViewButton::onEnter() {
    CCNode::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, false);
}

CCPoint CScrollViewButton::trackedPoint(CCTouch* touch) {
    return CCPointApplyAffineTransform(touch->getLocation(), nodeToWorldTransform());
}

bool CScrollViewButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!m_bEnabled || !isVisible() || !AncestorsAllowTouch(this, false)) return false;
    m_startPoint = trackedPoint(touch);
    if (!IsTouchInside(this, touch)) return false;
    if (!m_pVisibleArea) return true;
    // A row cut by the edge of the list takes touches only on the part that lies in the visible
    // area.
    if (!IsTouchInside(m_pVisibleArea, touch)) return false;
    SetPressedLook();
    FireEvent(kEventDown);
    return true;
}

void CScrollViewButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    // Comes before the distance test, or a scroll, which returns early, would leave the button
    // looking pressed.
    SetNormalLook();
    const CCPoint end = trackedPoint(touch);
    // One axis is enough: differences of 9 and 9 still count as a tap, 10 and 0 as a scroll.
    if (std::fabs(end.x - m_startPoint.x) >= kScrollDistance || std::fabs(end.y - m_startPoint.y) >= kScrollDistance)
        return;
    if (IsTouchInside(this, touch)) {
        FireEvent(kEventClick);
        playClickSound();
    } else {
        FireEvent(kEventReleasedOutside);
    }
}
