#pragma once
#include <vector>

#include "engine/actions/CCActionInterval.h"

NS_CC_BEGIN

class CCAnimation;
class CCSpriteFrame;

// Shows an animation's frames on a sprite over the animation's duration times its loops. When the
// animation asks for it, the frame the sprite showed before is put back when the action ends.
// An action removed early (stopAction, stopAllActions) is not stopped, so the frame it reached
// stays. Targets other than sprites are left alone.
class CCAnimate : public CCActionInterval {
public:
    // Null for a null animation.
    static CCAnimate* create(CCAnimation* pAnimation);
    CCAnimate();
    ~CCAnimate() override;
    bool initWithAnimation(CCAnimation* pAnimation);

    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;

    CCAnimation* getAnimation() const { return m_pAnimation; }
    void setAnimation(CCAnimation* animation);

private:
    CCAnimation* m_pAnimation;
    std::vector<float> m_splitTimes;  // each frame's start, as a share of one loop
    unsigned int m_nNextFrame;
    CCSpriteFrame* m_pOrigFrame;
    unsigned int m_uExecutedLoops;
};

NS_CC_END
