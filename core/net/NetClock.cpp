/*
 * Gives the connection its time from an installed clock or, without one, from the steady clock,
 * and passes clock jumps on to registered listeners.
 */
#include "core/net/NetClock.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace net {
namespace {

std::atomic<IClock*> g_clock{nullptr};

struct Listeners {
    std::mutex lock;
    std::map<int, std::function<void()>> byId;
    int nextId = 1;
};

// Built on first use, so it is ready even for a caller running during static initialization.
Listeners& listeners() {
    static Listeners instance;
    return instance;
}

} // namespace

uint32_t NowMs() {
    if (IClock* clock = g_clock.load(std::memory_order_acquire)) return clock->NowMs();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SetClock(IClock* clock) {
    g_clock.store(clock, std::memory_order_release);
    // Comes after the store, so listeners already read the new clock.
    NotifyClockChanged();
}

void NotifyClockChanged() {
    Listeners& all = listeners();
    std::lock_guard<std::mutex> guard(all.lock);
    // Listeners run under the lock: one that adds or removes a listener would deadlock.
    for (auto& entry : all.byId) entry.second();
}

int AddClockListener(std::function<void()> listener) {
    Listeners& all = listeners();
    std::lock_guard<std::mutex> guard(all.lock);
    const int id = all.nextId++;
    all.byId.emplace(id, std::move(listener));
    return id;
}

void RemoveClockListener(int id) {
    Listeners& all = listeners();
    std::lock_guard<std::mutex> guard(all.lock);
    all.byId.erase(id);
}

} // namespace net
