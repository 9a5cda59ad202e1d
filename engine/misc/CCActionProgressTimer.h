#pragma once
#include "engine/actions/CCActionInterval.h"

NS_CC_BEGIN

class CCProgressTimer;

// Runs a progress timer's percentage to a value. Started on a full timer (100), it counts from 0,
// so that it can repeat.
class CCProgressTo : public CCActionInterval {
public:
    static CCProgressTo* create(float duration, float fPercent);
    bool initWithDuration(float duration, float fPercent);
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCProgressTimer* m_pTimer = nullptr;
    float m_fTo = 0;
    float m_fFrom = 0;
};

// Runs a progress timer's percentage from one value to another.
class CCProgressFromTo : public CCActionInterval {
public:
    static CCProgressFromTo* create(float duration, float fFromPercentage, float fToPercentage);
    bool initWithDuration(float duration, float fFromPercentage, float fToPercentage);
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCProgressTimer* m_pTimer = nullptr;
    float m_fTo = 0;
    float m_fFrom = 0;
};

NS_CC_END
