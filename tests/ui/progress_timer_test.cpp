/*
 * Drives a radial countdown bar through simulated frames and checks that it follows elapsed time,
 * whatever the frame length. Each test gets a fresh timer, already placed in the running scene,
 * starts it and then moves the clock through the harness. The percentage falls from 100 to 0 while
 * IsCounting() tells whether the tick is still active, and runOut() turns that flag into a
 * measured duration.
 */
#include <gtest/gtest.h>

#include "tests/ui/BasesFixture.h"
#include "ui/widgets/CProgressTimerEx.h"

USING_NS_CC;

namespace {

class Countdown : public bases::BasesTest {
protected:
    // The base class must have h ready by the time this body runs, since the timer goes on stage
    // here and not in SetUp().
    Countdown() {
        timer = CProgressTimerEx::create(CCSprite::create("zorvan_timer_shadow.png"));
        timer->setType(kCCProgressTimerTypeRadial);
        timer->setReverseProgress(true);
        timer->setPosition(ccp(512, 384));
        h->runNode(timer);
    }
    // Frames of dt until the tick stops (bounded); the time they took.
    float runOut(float dt, float limit) {
        float elapsed = 0;
        // The limit keeps a timer that fails to stop from hanging the test; the duration checks
        // then fail instead.
        while (timer->IsCounting() && elapsed < limit) {
            h->step(dt);
            elapsed += dt;
        }
        return elapsed;
    }

    CProgressTimerEx* timer = nullptr;
};

TEST_F(Countdown, FifteenSecondsLastFifteenSecondsAtAnyFrameRate) {
    for (float fps : {30.0f, 20.0f, 12.0f}) {
        SCOPED_TRACE(fps);
        const float dt = 1.0f / fps;
        timer->StartCountdown(15);
        EXPECT_TRUE(timer->IsCounting());

        // The first frame only starts the timer's clock, so the bar may lag by one frame.
        const int half = static_cast<int>(7.5f * fps + 0.5f);
        // At 12 frames a second this is 90 frames of 1/12 s, exactly 7.5 s, so half the bar should
        // be left.
        h->step(dt, half);
        float elapsed = half * dt;
        EXPECT_LE(50.0f - 0.01f, timer->getPercentage());
        // One frame of lag at 12 frames a second is worth 100 / 12 / 15, about 0.56 percent.
        EXPECT_GE(50.0f + 100.0f * dt / 15 + 0.01f, timer->getPercentage());

        elapsed += runOut(dt, 30);
        EXPECT_FALSE(timer->IsCounting());
        EXPECT_NEAR(15.0f, elapsed, dt + 1e-3f);
        EXPECT_FLOAT_EQ(0.0f, timer->getPercentage());
        EXPECT_FLOAT_EQ(0.0f, timer->GetRemaining());
    }
}

TEST_F(Countdown, TakesTheTurnTimersColour) {
    timer->StartCountdown(15);
    const ccColor3B c = timer->getColor();
    EXPECT_EQ(0, c.r);
    EXPECT_EQ(39, c.g);
    EXPECT_EQ(66, c.b);
}

TEST_F(Countdown, StandsStillWhilePausedAndGoesOnAfter) {
    const float dt = 1.0f / 30;
    timer->StartCountdown(10);
    h->advance(2, dt);
    const float before = timer->getPercentage();
    timer->pauseSchedulerAndActions();
    h->advance(5, dt);
    EXPECT_FLOAT_EQ(before, timer->getPercentage());
    EXPECT_TRUE(timer->IsCounting());
    timer->resumeSchedulerAndActions();
    const float rest = runOut(dt, 30);
    EXPECT_NEAR(8.0f, rest, 2 * dt + 1e-3f);
}

TEST_F(Countdown, StopsAtOnceAndARestartBeginsAfresh) {
    timer->StartCountdown(15);
    h->advance(3);
    timer->StopCountdown();
    EXPECT_FLOAT_EQ(0.0f, timer->getPercentage());
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_FLOAT_EQ(0.0f, timer->GetTotal());
    h->advance(1);
    EXPECT_FLOAT_EQ(0.0f, timer->getPercentage());

    // Restarted while running: the new time counts from the full bar.
    timer->StartCountdown(6);
    h->advance(2);
    timer->StartCountdown(6);
    h->step(1.0f / 30, 3);
    // Three frames are 0.1 s of 6, leaving about 98.3 percent; the earlier run carried on would be
    // near 65.
    EXPECT_LT(97.0f, timer->getPercentage());
    EXPECT_NEAR(6.0f, 0.1f + runOut(1.0f / 30, 30), 1.0f / 30 + 1e-3f);
}

TEST_F(Countdown, ZeroSecondsStopAtTheFirstTick) {
    timer->StartCountdown(0);
    h->step(1.0f / 30, 3);
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_FLOAT_EQ(0.0f, timer->GetRemaining());
}

} // namespace
