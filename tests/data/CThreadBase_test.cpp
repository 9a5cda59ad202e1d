/*
 * Checks the reference count and thread loop of CThreadBase through a Worker that counts its
 * steps. The creator holds one reference and a running thread another, so the object goes when
 * both have let go. Work on the other thread is awaited by polling with a time limit.
 */
#include "core/util/CThreadBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/WaitUntil.h"

namespace {

// Counts its steps and its lifetime; runs until stopped unless a step limit is set.
class Worker : public CThreadBase {
public:
    explicit Worker(std::atomic<int>& alive, int stepLimit = -1)
        : m_alive(alive), m_stepLimit(stepLimit) {
        ++m_alive;
    }
    ~Worker() override { --m_alive; }

    std::atomic<int> steps{0};

protected:
    int Run() override {
        // Returning 1 asks for another step and 0 ends the loop: with a limit of 3, steps 1 and 2
        // return 1 and step 3 returns 0.
        int n = ++steps;
        return m_stepLimit < 0 || n < m_stepLimit ? 1 : 0;
    }

private:
    // The counter belongs to the test, so it can still be read after the worker is deleted.
    std::atomic<int>& m_alive;
    int m_stepLimit;
};

bool eventually(const std::function<bool()>& condition) {
    return testsupport::WaitUntil(condition, std::chrono::seconds(20));
}

TEST(CThreadBaseTest, ReferenceCountDeletesAtZero) {
    std::atomic<int> alive{0};
    Worker* w = new Worker(alive);
    EXPECT_EQ(w->GetRefCount(), 1);
    EXPECT_EQ(w->AddRef(), 2);
    EXPECT_EQ(w->Release(), 1);
    EXPECT_EQ(alive.load(), 1);
    EXPECT_EQ(w->Release(), 0);
    EXPECT_EQ(alive.load(), 0);
}

TEST(CThreadBaseTest, ThreadKeepsTheObjectAliveUntilRunEnds) {
    std::atomic<int> alive{0};
    Worker* w = new Worker(alive, 3);
    EXPECT_FALSE(w->IsRunning());
    EXPECT_EQ(w->Start(), 1);
    // From here on w may be deleted at any moment, so the test looks at alive only.
    w->Release();  // the creator lets go; the thread's reference remains until it ends
    EXPECT_TRUE(eventually([&] { return alive.load() == 0; }));
}

TEST(CThreadBaseTest, StopEndsTheLoopAndStartRunsItAgain) {
    std::atomic<int> alive{0};
    Worker* w = new Worker(alive);
    ASSERT_EQ(w->Start(), 1);
    EXPECT_EQ(w->Start(), 0);  // already running
    ASSERT_TRUE(eventually([&] { return w->steps.load() > 0; }));
    EXPECT_TRUE(w->IsRunning());

    w->Stop();
    EXPECT_FALSE(w->IsRunning());
    ASSERT_TRUE(eventually([&] { return w->GetRefCount() == 1; }));  // the thread has ended
    // Read after the thread has ended, so a late step of the old run can't pass for one of the
    // new.
    int after = w->steps.load();
    ASSERT_EQ(w->Start(), 1);
    EXPECT_TRUE(eventually([&] { return w->steps.load() > after; }));

    // Stopped and restarted at once: only one thread is left afterwards.
    w->Stop();
    ASSERT_EQ(w->Start(), 1);
    // Two references are the creator's and one thread's.
    EXPECT_TRUE(eventually([&] { return w->GetRefCount() == 2; }));
    w->Stop();
    w->Release();
    EXPECT_TRUE(eventually([&] { return alive.load() == 0; }));
}

TEST(CThreadBaseTest, MutexHelpers) {
    CThreadBase::Mutex* m = CThreadBase::CreateMutex();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CThreadBase::LockMutex(m), 1);
    CThreadBase::UnlockMutex(m);
    CThreadBase::DestroyMutex(m);
    CThreadBase::DestroyMutex(nullptr);
}

} // namespace
