/*
 * Wraps an interval action and passes it a reshaped t. The wrapper keeps the clock, with the
 * duration copied from the inner action at init; the inner action is driven through update, not
 * step. Start and stop are forwarded so that it can read its start values and finish.
 */
#include "engine/actions/CCActionEase.h"

#include <cmath>

NS_CC_BEGIN

CCActionEase* CCActionEase::create(CCActionInterval* action) {
    return CreateAutoreleased(new CCActionEase(), [&](CCActionEase* a) { return a->initWithAction(action); });
}

CCActionEase::~CCActionEase() { CC_SAFE_RELEASE(m_pInner); }

bool CCActionEase::initWithAction(CCActionInterval* action) {
    if (!action) return false;
    action->retain();
    m_pInner = action;
    return CCActionInterval::initWithDuration(action->getDuration());
}

void CCActionEase::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float t) { m_pInner->update(t); }

CCEaseBackOut* CCEaseBackOut::create(CCActionInterval* action) {
    return CreateAutoreleased(new CCEaseBackOut(), [&](CCEaseBackOut* a) { return a->initWithAction(action); });
}

void CCEaseBackOut::update(float t) {
    const float overshoot = 1.70158f;
    t = t - 1;
    // Gives 0 at t 0, about 1.088 at t 0.5 and 1 at t 1, so an inner action must cope with values
    // above 1.
    m_pInner->update(t * t * ((overshoot + 1) * t + overshoot) + 1);
}

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* action) {
    return CreateAutoreleased(new CCEaseSineOut(), [&](CCEaseSineOut* a) { return a->initWithAction(action); });
}

// Half the time already gives sin(45 degrees), about 0.707 of the way.
void CCEaseSineOut::update(float t) { m_pInner->update(std::sin(t * 3.14159265f / 2)); }

NS_CC_END
