/*
 * Moves a node to a point at a steadily falling speed, starting at twice the average speed and
 * stopping exactly at the end.
 */
#include "ui/scroll/CCSpeedDownMoveTo.h"

USING_NS_CC;

CCSpeedDownMoveTo* CCSpeedDownMoveTo::create(float duration, const CCPoint& end) {
    return CreateAutoreleased(new CCSpeedDownMoveTo(), [&](CCSpeedDownMoveTo* move) {
        move->m_end = end;
        return move->initWithDuration(duration, end);
    });
}

void CCSpeedDownMoveTo::startWithTarget(CCNode* target) {
    CCMoveTo::startWithTarget(target);
    m_start = target->getPosition();
    m_delta = m_end - m_start;
    const float t = getDuration();
    // For 100 points in 2 s the starting speed is 100 a second and the acceleration -50, so update
    // gives 75 points after 1 s and 100 after 2 s.
    m_acceleration = t > 0 ? ccp(-2 * m_delta.x / (t * t), -2 * m_delta.y / (t * t)) : CCPointZero;
}

void CCSpeedDownMoveTo::update(float t) {
    if (!m_pTarget) return;
    const float total = getDuration();
    if (total <= 0) {
        m_pTarget->setPosition(m_end);  // no time: straight to the end
        return;
    }
    // The engine passes progress from 0 to 1; the formula needs elapsed seconds.
    const float c = t * total;
    m_pTarget->setPosition(ccp(m_start.x + m_delta.x * 2 * c / total + c * c * m_acceleration.x / 2,
                               m_start.y + m_delta.y * 2 * c / total + c * c * m_acceleration.y / 2));
}
