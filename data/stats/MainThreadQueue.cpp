/*
 * Runs work directly on the main thread, or parks it in a locked queue that a frame hook empties.
 */
#include "data/stats/MainThreadQueue.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/director/CCDirector.h"

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    bool hooked = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void Drain() {
    Queue& q = TheQueue();
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        // The batch is taken under the lock but run after its release, so work may itself call the
        // functions here without deadlock. Items queued meanwhile wait for the next Drain.
        ready.swap(q.work);
    }
    for (std::function<void()>& work : ready) work();
}

} // namespace

void RunOnMainThread(std::function<void()> work) {
    // Calling an empty std::function would throw, so it is dropped here.
    if (!work) return;
    if (cocos2d::CCDirector::isMainThread()) {
        // Runs ahead of anything other threads still have queued.
        work();
        return;
    }
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(work));
    if (!q.hooked) {
        // The frame hook outlives a purge of the director, so it is added once for the run.
        q.hooked = true;
        cocos2d::CCDirector::addFrameHook(Drain);
    }
}

int PendingMainThreadWork() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return static_cast<int>(q.work.size());
}
