#pragma once
#include <atomic>
#include <cstdint>

#include "core/net/NetClock.h"

namespace testsupport {

// Replaces the connection's clock while it lives. Moving it wakes the socket worker, so tests of
// the heartbeat and the time-out run without waiting in real time.
class FakeNetClock : public net::IClock {
public:
    explicit FakeNetClock(uint32_t startMs = 1000000) : m_now(startMs) { net::SetClock(this); }
    ~FakeNetClock() override { net::SetClock(nullptr); }
    FakeNetClock(const FakeNetClock&) = delete;
    FakeNetClock& operator=(const FakeNetClock&) = delete;

    // With a step, each read moves the time on by it: a wait bounded by this clock then ends
    // after a few of its own turns, with no one to move the clock meanwhile.
    uint32_t NowMs() override { return m_now.fetch_add(m_stepPerRead.load()); }
    void AdvanceOnEachRead(uint32_t stepMs) { m_stepPerRead = stepMs; }
    void Set(uint32_t ms) {
        m_now = ms;
        net::NotifyClockChanged();
    }
    void Advance(uint32_t ms) { Set(m_now.load() + ms); }

private:
    std::atomic<uint32_t> m_now;
    std::atomic<uint32_t> m_stepPerRead{0};
};

} // namespace testsupport
