/*
 * Moves a progress timer's percentage linearly over the action's duration, either from where the
 * timer stands at the start or from a fixed value. startWithTarget must come before update, since
 * it finds the timer; on a target that is no progress timer, both actions run their time without
 * effect.
 */
#include "engine/misc/CCActionProgressTimer.h"

#include "engine/misc/CCProgressTimer.h"

NS_CC_BEGIN

CCProgressTo* CCProgressTo::create(float duration, float fPercent) {
    CCProgressTo* a = new CCProgressTo();
    a->initWithDuration(duration, fPercent);
    a->autorelease();
    return a;
}

bool CCProgressTo::initWithDuration(float duration, float fPercent) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_fTo = fPercent;
    return true;
}

void CCProgressTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pTimer = dynamic_cast<CCProgressTimer*>(pTarget);
    m_fFrom = m_pTimer ? m_pTimer->getPercentage() : 0;
    // A repeated run to 100 finds the timer at 100 on its second start and would stand still
    // without this.
    if (m_fFrom == 100) m_fFrom = 0;
}

void CCProgressTo::update(float time) {
    // From 20 to 80, a time of 0.25 gives 20 + 60 * 0.25 = 35.
    if (m_pTimer) m_pTimer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

CCProgressFromTo* CCProgressFromTo::create(float duration, float fFromPercentage, float fToPercentage) {
    CCProgressFromTo* a = new CCProgressFromTo();
    a->initWithDuration(duration, fFromPercentage, fToPercentage);
    a->autorelease();
    return a;
}

bool CCProgressFromTo::initWithDuration(float duration, float fFromPercentage, float fToPercentage) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_fFrom = fFromPercentage;
    m_fTo = fToPercentage;
    return true;
}

void CCProgressFromTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The start value stays as given at initialisation, so each run begins at the same percentage
    // whatever the timer shows.
    m_pTimer = dynamic_cast<CCProgressTimer*>(pTarget);
}

void CCProgressFromTo::update(float time) {
    if (m_pTimer) m_pTimer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

NS_CC_END
