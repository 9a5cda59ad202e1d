#pragma once
#include "engine/actions/CCActionInterval.h"

NS_CC_BEGIN

// The engine's orbit camera, in the flat renderer: a turn about the vertical axis (the Z angle
// with X angle 0) is drawn as the node's horizontal scale following the cosine of the angle, so a
// coin seen edge-on is a line and the far side is mirrored. Radius and the X angles are kept for
// callers; they do not change the picture.
class CCOrbitCamera : public CCActionInterval {
public:
    static CCOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_fRadius = 0, m_fDeltaRadius = 0;
    float m_fAngleZ = 0, m_fDeltaAngleZ = 0;
    float m_fAngleX = 0, m_fDeltaAngleX = 0;
    float m_fBaseScaleX = 1;
};

NS_CC_END
