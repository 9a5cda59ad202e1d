#pragma once
#include "engine/actions/CCActionInterval.h"

NS_CC_BEGIN

// Runs an inner action on a reshaped time curve.
class CCActionEase : public CCActionInterval {
public:
    static CCActionEase* create(CCActionInterval* action);
    ~CCActionEase() override;
    bool initWithAction(CCActionInterval* action);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* getInnerAction() const { return m_pInner; }

protected:
    CCActionInterval* m_pInner = nullptr;
};

// Overshoots the end a little and comes back.
class CCEaseBackOut : public CCActionEase {
public:
    static CCEaseBackOut* create(CCActionInterval* action);
    void update(float t) override;
};

// Starts fast and slows to the end on a quarter sine.
class CCEaseSineOut : public CCActionEase {
public:
    static CCEaseSineOut* create(CCActionInterval* action);
    void update(float t) override;
};

NS_CC_END
