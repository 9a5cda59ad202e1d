/*
 * Registers a layer for touches and passes its events on to stored target and action pairs. The
 * constructor leaves the control disabled; init switches touches on and enables it. Senders may
 * combine several event bits in one mask, and a handler receives the control with the single bit
 * it is called for.
 */
#include "engine/control/CCControl.h"

#include "engine/director/CCDirector.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

CCControl::CCControl() : m_bEnabled(false), m_bSelected(false), m_bHighlighted(false) {}

CCControl::~CCControl() = default;

bool CCControl::init() {
    if (!CCLayerRGBA::init()) return false;
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;
    return true;
}

void CCControl::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent events) {
    if (!target || !action || !events) return;
    m_targets.push_back(Target{target, action, events});
}

// A null action matches every action of the target. An entry goes only with its last bit: one
// added for TouchDown and ValueChanged stays for ValueChanged after TouchDown is removed.
void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent events) {
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        const bool matches = it->target == target && (!action || it->action == action);
        if (matches) it->events &= ~events;
        if (matches && !it->events) {
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

// Goes bit by bit from the lowest, so a mask of TouchDown and ValueChanged reaches all TouchDown
// targets first. A target removed by an earlier handler is still called from the copy.
void CCControl::sendActionsForControlEvents(CCControlEvent events) {
    // A copy: a handler may add or remove targets.
    const std::vector<Target> targets = m_targets;
    retain();  // a handler may remove the control
    for (unsigned int bit = 1; bit <= CCControlEventValueChanged; bit <<= 1) {
        if (!(events & bit)) continue;
        for (const Target& t : targets) {
            if (t.events & bit) (t.target->*t.action)(this, bit);
        }
    }
    release();
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool CCControl::isTouchInside(CCTouch* touch) {
    if (!getParent()) return false;
    const CCPoint p = getParent()->convertToNodeSpace(touch->getLocation());
    return boundingBox().containsPoint(p);
}

NS_CC_EXT_END
