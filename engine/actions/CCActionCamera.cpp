/*
 * Draws an orbit as a horizontal scale that follows the cosine of the current angle.
 * startWithTarget works out the node's face-on width, and update multiplies that width by the
 * cosine for each t.
 */
#include "engine/actions/CCActionCamera.h"

#include <cmath>

#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

CCOrbitCamera* CCOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    return CreateAutoreleased(new CCOrbitCamera(), [&](CCOrbitCamera* a) {
        return a->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool CCOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    return CCActionInterval::initWithDuration(duration);
}

void CCOrbitCamera::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // The size the node has seen face-on: a run that starts edge-on must not shrink it for good.
    const float current = std::fabs(target->getScaleX());
    // Undoes the foreshortening of the start angle: a scale of 0.5 at 60 degrees (cosine 0.5)
    // means a face-on scale of 1.
    const float c = std::fabs(std::cos((m_fAngleZ) * 3.14159265f / 180));
    // Near edge-on the division would blow up, so the current scale is taken as it is, or 1 if it
    // is 0.
    if (c > 0.01f) m_fBaseScaleX = current / c;
    else m_fBaseScaleX = current > 0 ? current : 1;
}

void CCOrbitCamera::update(float t) {
    if (!m_pTarget) return;
    const float angle = (m_fAngleZ + m_fDeltaAngleZ * t) * 3.14159265f / 180;
    // From 0 through 180 degrees the scale runs from the base to 0 at t 0.5 and to minus the base
    // at t 1, which mirrors the node.
    m_pTarget->setScaleX(m_fBaseScaleX * std::cos(angle));
}

NS_CC_END
