#include "ui/widgets/CProgressTimerEx.h"

USING_NS_CC;

const float CProgressTimerEx::kTickInterval = 0.05f;

namespace {
// Some hundreds of float subtractions leave a trace of rounding; without this slack a countdown
// could need one more tick, a tick interval late, to reach zero.
const float kEndSlack = 1e-4f;
}

CProgressTimerEx::CProgressTimerEx() : m_fRemaining(0), m_fTotal(0) {}

CProgressTimerEx* CProgressTimerEx::create(CCSprite* sprite) {
    CProgressTimerEx* timer = new CProgressTimerEx();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

void CProgressTimerEx::StartCountdown(float seconds) {
    m_fRemaining = m_fTotal = seconds;
    setColor(ccc3(0, 39, 66));
    schedule(schedule_selector(CProgressTimerEx::tick), kTickInterval);
}

void CProgressTimerEx::StopCountdown() {
    m_fRemaining = m_fTotal = 0;
    unschedule(schedule_selector(CProgressTimerEx::tick));
    setPercentage(0);
}

bool CProgressTimerEx::IsCounting() const {
    return getScheduler()->isScheduled(schedule_selector(CProgressTimerEx::tick),
                                       const_cast<CProgressTimerEx*>(this));
}

void CProgressTimerEx::tick(float dt) {
    if (m_fRemaining <= 0) {
        unschedule(schedule_selector(CProgressTimerEx::tick));
        return;
    }
    if (m_fTotal == 0) return;
    // dt is the time since the last firing, however many frames that took.
    m_fRemaining -= dt;
    if (m_fRemaining <= kEndSlack) {
        unschedule(schedule_selector(CProgressTimerEx::tick));
        m_fRemaining = 0;
    }
    setPercentage(m_fRemaining * 100 / m_fTotal);
}
