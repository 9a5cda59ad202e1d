/*
 * Steps per-frame targets in priority order, then timers grouped by target, and holds one
 * reference for each entry and each group. Removal only marks things dead; compact erases them and
 * releases their targets, at once when idle or after the loops when update is running. m_bUpdating
 * makes that choice and also sends new per-frame targets to a pending list, so the lists never
 * shrink or shift under the running loops. A lookup may therefore still return something dead.
 */
#include "engine/director/CCScheduler.h"

#include <algorithm>

#include "engine/base/CCLog.h"

NS_CC_BEGIN

CCScheduler::CCScheduler() : m_fTimeScale(1.0f), m_bUpdating(false) {}

CCScheduler::~CCScheduler() { unscheduleAll(); }

CCScheduler::TimerTarget* CCScheduler::findTimers(const CCObject* target) const {
    auto it = m_timerIndex.find(target);
    return it == m_timerIndex.end() ? nullptr : it->second;
}

// A target has one entry at most across both lists. The pointer holds only until either vector
// changes.
CCScheduler::UpdateEntry* CCScheduler::findUpdate(const CCObject* target) {
    for (UpdateEntry& e : m_updates) {
        if (e.target == target) return &e;
    }
    for (UpdateEntry& e : m_pendingUpdates) {
        if (e.target == target) return &e;
    }
    return nullptr;
}

const CCScheduler::UpdateEntry* CCScheduler::findUpdate(const CCObject* target) const {
    return const_cast<CCScheduler*>(this)->findUpdate(target);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused) {
    if (!selector || !target) return;
    TimerTarget* element = findTimers(target);
    if (!element) {
        element = new TimerTarget{target, paused, false, {}};
        // One reference per group, however many timers it has; a revived group still has it, since
        // compact has not run.
        target->retain();
        m_timerTargets.push_back(element);
        m_timerIndex[target] = element;
    } else if (element->dead) {
        // Dropped earlier in this update and scheduled again: keep the holder, start afresh.
        element->dead = false;
        element->paused = paused;
    }
    // Dead timers are passed over: dropping a selector and scheduling it again in one update
    // appends a fresh timer with a new clock.
    for (Timer& t : element->timers) {
        if (!t.dead && t.selector == selector) {
            t.interval = interval;
            return;
        }
    }
    Timer t{};
    t.selector = selector;
    t.interval = interval;
    t.delay = delay;
    // Below zero means not started; update turns it into 0 on the first tick without firing.
    t.elapsed = -1.0f;
    t.useDelay = delay > 0.0f;
    t.runForever = repeat == kCCRepeatForever;
    t.dead = false;
    t.repeat = repeat;
    t.timesExecuted = 0;
    element->timers.push_back(t);
}

void CCScheduler::insertUpdate(const UpdateEntry& entry) {
    // After every entry of the same or a lower priority.
    auto it = std::upper_bound(m_updates.begin(), m_updates.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    // With priorities 0, 0, 5, a new 0 goes in at index 2, after its equals and before the 5.
    m_updates.insert(it, entry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    if (!target) return;
    if (UpdateEntry* e = findUpdate(target)) {
        // Already there (perhaps dropped earlier in this update): keep it.
        e->dead = false;
        return;
    }
    target->retain();
    UpdateEntry entry{target, priority, paused, false};
    // Inserting now would shift the list under the loop: with index 3 running, an insert at 1
    // moves that entry to 4 and it would run twice.
    if (m_bUpdating) {
        m_pendingUpdates.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    TimerTarget* element = findTimers(target);
    if (!element || element->dead) return;
    bool any = false;
    for (Timer& t : element->timers) {
        if (!t.dead && t.selector == selector) t.dead = true;
        any = any || !t.dead;
    }
    if (!any) removeTimerTarget(element);
}

void CCScheduler::removeTimerTarget(TimerTarget* element) {
    element->dead = true;
    for (Timer& t : element->timers) t.dead = true;
    // When idle, this deletes element, so callers must not use it afterwards.
    if (!m_bUpdating) compact();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    UpdateEntry* e = findUpdate(target);
    if (!e || e->dead) return;
    e->dead = true;
    if (!m_bUpdating) compact();
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    if (!target) return;
    if (TimerTarget* element = findTimers(target)) {
        if (!element->dead) removeTimerTarget(element);
    }
    // The timer removal may have dropped the last reference; from here target is only compared as
    // a key.
    unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAll() {
    for (TimerTarget* element : m_timerTargets) {
        element->dead = true;
        for (Timer& t : element->timers) t.dead = true;
    }
    for (UpdateEntry& e : m_updates) e.dead = true;
    for (UpdateEntry& e : m_pendingUpdates) e.dead = true;
    if (!m_bUpdating) compact();
}

void CCScheduler::pauseTarget(CCObject* target) {
    if (TimerTarget* element = findTimers(target)) element->paused = true;
    if (UpdateEntry* e = findUpdate(target)) e->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
    if (TimerTarget* element = findTimers(target)) element->paused = false;
    if (UpdateEntry* e = findUpdate(target)) e->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) {
    if (TimerTarget* element = findTimers(target)) return element->paused;
    if (UpdateEntry* e = findUpdate(target)) return e->paused;
    return false;
}

bool CCScheduler::isScheduled(SEL_SCHEDULE selector, CCObject* target) const {
    TimerTarget* element = findTimers(target);
    if (!element || element->dead) return false;
    for (const Timer& t : element->timers) {
        if (!t.dead && t.selector == selector) return true;
    }
    return false;
}

bool CCScheduler::isUpdateScheduled(const CCObject* target) const {
    const UpdateEntry* e = findUpdate(target);
    return e && !e->dead;
}

void CCScheduler::compact() {
    // Collects one release per hold: a target with both timers and a per-frame entry is listed
    // twice, matching its two retains.
    std::vector<CCObject*> releases;
    releases.swap(m_pendingReleases);

    for (const UpdateEntry& e : m_updates) {
        if (e.dead) releases.push_back(e.target);
    }
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.dead; }),
                    m_updates.end());
    std::vector<UpdateEntry> pending;
    pending.swap(m_pendingUpdates);
    for (const UpdateEntry& e : pending) {
        if (e.dead) {
            releases.push_back(e.target);
        } else {
            insertUpdate(e);
        }
    }

    for (TimerTarget* element : m_timerTargets) {
        element->timers.erase(std::remove_if(element->timers.begin(), element->timers.end(),
                                             [](const Timer& t) { return t.dead; }),
                              element->timers.end());
        // Catches groups whose last timer ended by its repeat count, which nothing else marks.
        if (element->timers.empty()) element->dead = true;
    }
    // Live groups keep their order, and the dead ones stay readable in the tail, where remove_if
    // could lose their pointers.
    auto firstDead = std::stable_partition(m_timerTargets.begin(), m_timerTargets.end(),
                                           [](const TimerTarget* e) { return !e->dead; });
    for (auto it = firstDead; it != m_timerTargets.end(); ++it) {
        m_timerIndex.erase((*it)->target);
        releases.push_back((*it)->target);
        delete *it;
    }
    m_timerTargets.erase(firstDead, m_timerTargets.end());

    // Last, since a release may delete a target whose destructor calls back into the scheduler.
    for (CCObject* o : releases) o->release();
}

void CCScheduler::update(float dt) {
    if (m_bUpdating) return;  // no nested frames
    m_bUpdating = true;
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

    for (size_t i = 0; i < m_updates.size(); ++i) {
        // Read when its turn comes, so a target dropped or paused earlier in this loop is skipped.
        UpdateEntry e = m_updates[i];
        if (!e.dead && !e.paused) e.target->update(dt);
    }

    // Targets and timers added during the loop are reached too (their first tick starts them).
    for (size_t i = 0; i < m_timerTargets.size(); ++i) {
        TimerTarget* element = m_timerTargets[i];
        for (size_t k = 0; k < element->timers.size(); ++k) {
            if (element->paused || element->dead) break;
            Timer& t = element->timers[k];
            if (t.dead) continue;
            if (t.elapsed < 0.0f) {
                t.elapsed = 0.0f;
                continue;
            }
            t.elapsed += dt;
            // With interval 0.5 and dt 0.2, the ticks after the first bring 0.2, 0.4, 0.6: it
            // fires with 0.6 and restarts from 0, so the extra 0.1 is not carried over.
            const float due = t.useDelay ? t.delay : t.interval;
            if (t.elapsed < due) continue;
            const float elapsed = t.elapsed;
            t.elapsed = 0.0f;
            t.useDelay = false;
            ++t.timesExecuted;
            // A repeat of 2 gives three firings: only the third makes timesExecuted 3, above 2.
            const bool finished = !t.runForever && t.timesExecuted > t.repeat;
            // Marked before the call, so the callback may schedule the same selector again and get
            // a new timer.
            if (finished) t.dead = true;
            const SEL_SCHEDULE selector = t.selector;  // the vector may grow inside the call
            (element->target->*selector)(elapsed);
        }
    }

    // Lowered before compact: a destructor run by its releases may unschedule, and must then
    // remove at once, as no later compact is due in this frame.
    m_bUpdating = false;
    compact();
}

NS_CC_END
