#pragma once
#include <cstdint>
#include <functional>

// The connection's time source: milliseconds of a monotonic clock, cut to 32 bits. An elapsed
// time is the difference of two readings modulo 2^32. Tests install their own clock; listeners
// (the socket worker) are told when it jumps, so that waits computed from the old time are redone.
namespace net {

class IClock {
public:
    virtual ~IClock() = default;
    virtual uint32_t NowMs() = 0;
};

uint32_t NowMs();

// Installs `clock` (not owned; null restores the monotonic clock) and tells the listeners.
void SetClock(IClock* clock);

// Called by an installed clock after it moved.
void NotifyClockChanged();

// Returns an id for RemoveClockListener. Listeners run on the thread that moved the clock.
int AddClockListener(std::function<void()> listener);
void RemoveClockListener(int id);

} // namespace net
