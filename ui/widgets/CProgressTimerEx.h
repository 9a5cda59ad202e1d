#pragma once
#include "engine/cocos2d.h"

// A progress timer that counts a number of seconds down: the bar runs from 100 % to 0 % over
// them (the turn timer around a player's head). The tick counts the time that really passed, not
// its nominal interval: the scheduler fires a timer at most once a frame, so fixed steps would
// stretch the countdown whenever frames are longer than the interval. Main thread only.
class CProgressTimerEx : public cocos2d::CCProgressTimer {
public:
    // Null for a null sprite.
    static CProgressTimerEx* create(cocos2d::CCSprite* sprite);

    CProgressTimerEx();

    // Starts over with the given seconds at 100 %, in the turn timer's colour.
    void StartCountdown(float seconds);
    // Back to 0 % at once; the tick stops.
    void StopCountdown();

    float GetRemaining() const { return m_fRemaining; }
    float GetTotal() const { return m_fTotal; }
    bool IsCounting() const;

    // Seconds between ticks.
    static const float kTickInterval;

private:
    void tick(float dt);

    float m_fRemaining;
    float m_fTotal;
};
