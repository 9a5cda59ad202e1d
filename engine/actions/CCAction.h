#pragma once
#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCNode;

enum { kCCActionTagInvalid = -1 };

// Something that changes a node over time. The action manager starts it on its target, steps it
// once per frame and stops it when done.
class CCAction : public CCObject {
public:
    CCAction();

    virtual bool isDone() { return true; }
    // Called when the action begins; the target becomes the node acted upon.
    virtual void startWithTarget(CCNode* target);
    // Called when the action ends, after its last update.
    virtual void stop();
    // Called once per frame with the frame's time.
    virtual void step(float dt) { (void)dt; }
    // t runs from 0 (start) to 1 (end).
    void update(float t) override { (void)t; }

    CCNode* getTarget() const { return m_pTarget; }
    void setTarget(CCNode* target) { m_pTarget = target; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* target) { m_pOriginalTarget = target; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pOriginalTarget;
    CCNode* m_pTarget;
    int m_nTag;
};

// An action with a length in seconds.
class CCFiniteTimeAction : public CCAction {
public:
    CCFiniteTimeAction() : m_fDuration(0) {}
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

protected:
    float m_fDuration;
};

NS_CC_END
