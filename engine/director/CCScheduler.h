#pragma once
#include <climits>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

#define kCCRepeatForever (UINT_MAX - 1)

// Priority of the engine's own update targets (the action manager): before everyone else.
enum { kCCPrioritySystem = INT_MIN, kCCPriorityNonSystemMin = kCCPrioritySystem + 1 };

// Runs the per-frame update targets, then the selector timers.
//
// A timer's first tick only starts its clock; later ticks accumulate dt and fire with the
// accumulated time once it reaches the interval (or, the first time, the delay), then restart
// from 0. So a timer fires at most once per frame.
//
// The scheduler retains every target it holds. Removals during an update take effect at the end
// of it, so a target may unschedule (or remove and release) itself inside its own callback.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }

    void update(float dt) override;

    // repeat: extra firings after the first (kCCRepeatForever for ever). Scheduling a selector
    // that is already scheduled only changes its interval.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    // Lower priority values run first; equal priorities in the order scheduled.
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);

    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void unscheduleUpdateForTarget(const CCObject* target);
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    bool isTargetPaused(CCObject* target);

    bool isScheduled(SEL_SCHEDULE selector, CCObject* target) const;
    bool isUpdateScheduled(const CCObject* target) const;

private:
    struct Timer {
        SEL_SCHEDULE selector;
        float interval;
        float delay;
        float elapsed;
        bool useDelay;
        bool runForever;
        bool dead;
        unsigned int repeat;
        unsigned int timesExecuted;
    };
    struct TimerTarget {
        CCObject* target;
        bool paused;
        bool dead;
        std::vector<Timer> timers;
    };
    struct UpdateEntry {
        CCObject* target;
        int priority;
        bool paused;
        bool dead;
    };

    TimerTarget* findTimers(const CCObject* target) const;
    UpdateEntry* findUpdate(const CCObject* target);
    const UpdateEntry* findUpdate(const CCObject* target) const;
    void insertUpdate(const UpdateEntry& entry);
    void removeTimerTarget(TimerTarget* element);
    void compact();

    float m_fTimeScale;
    bool m_bUpdating;
    std::vector<UpdateEntry> m_updates;
    std::vector<UpdateEntry> m_pendingUpdates;  // scheduled during an update
    std::vector<TimerTarget*> m_timerTargets;    // in the order of their first timer
    std::unordered_map<const CCObject*, TimerTarget*> m_timerIndex;
    std::vector<CCObject*> m_pendingReleases;    // targets dropped during an update
};

NS_CC_END
