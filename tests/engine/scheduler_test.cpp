/*
 * Steps the engine frame by frame and checks when scheduled selectors and updates run, in what
 * order and with how much time. A test schedules on a probe node, advances with h.step(dt,
 * frames), then reads the node's ticks, which hold the time given to each firing, or the shared
 * probe log of named calls. The frame counts depend on one rule: a timer's first tick starts its
 * clock and does not fire.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
using probe::Node;
using Events = std::vector<std::string>;

namespace {

struct SchedulerTest : ::testing::Test {
    testsupport::EngineHarness h;
    Node* node = nullptr;
    void SetUp() override {
        // The first clear drops what an earlier test logged, the second whatever was logged while
        // the node was put on stage.
        probe::clear();
        node = Node::make("n");
        h.runNode(node);
        probe::clear();
    }
};

TEST_F(SchedulerTest, FirstTickOnlyStartsTheClock) {
    node->schedule(schedule_selector(Node::tick), 0.5f);
    h.step(10.0f);  // however long: the first tick starts the clock
    EXPECT_TRUE(node->ticks.empty());
    h.step(0.2f);
    h.step(0.2f);
    EXPECT_TRUE(node->ticks.empty());
    h.step(0.2f);
    ASSERT_EQ(node->ticks.size(), 1u);
    EXPECT_NEAR(node->ticks[0], 0.6f, 1e-5);  // fires with the accumulated time
    // The 0.1 left over from the first firing is not carried on: 0.3 + 0.3 reports 0.6, where a
    // carried rest would make it 0.7.
    h.step(0.3f);
    h.step(0.3f);
    ASSERT_EQ(node->ticks.size(), 2u);  // restarted from 0
    EXPECT_NEAR(node->ticks[1], 0.6f, 1e-5);
}

TEST_F(SchedulerTest, FiresAtMostOncePerFrame) {
    node->schedule(schedule_selector(Node::tick), 0.1f);
    h.step(0);
    // Five seconds hold fifty intervals of 0.1, yet the frame makes a single call that receives
    // the whole 5.0.
    h.step(5.0f);
    h.step(5.0f);
    ASSERT_EQ(node->ticks.size(), 2u);
    EXPECT_FLOAT_EQ(node->ticks[0], 5.0f);
}

TEST_F(SchedulerTest, IntervalZeroFiresEveryFrameAfterTheFirst) {
    node->schedule(schedule_selector(Node::tick));
    h.step(0.1f, 4);
    EXPECT_EQ(node->ticks.size(), 3u);
}

TEST_F(SchedulerTest, OnceAfterADelay) {
    // The delay is shorter than a frame of 1/30, so the selector fires on the first frame after
    // the clock has started.
    node->scheduleOnce(schedule_selector(Node::tick), 0.01f);
    h.step(1.0f / 30);  // starts the clock
    EXPECT_TRUE(node->ticks.empty());
    h.step(1.0f / 30);
    EXPECT_EQ(node->ticks.size(), 1u);
    EXPECT_FALSE(node->isScheduled(schedule_selector(Node::tick)));
    h.step(1.0f / 30, 5);
    EXPECT_EQ(node->ticks.size(), 1u);
}

TEST_F(SchedulerTest, RepeatCountsExtraFirings) {
    // Interval 0.1, two repeats, delay 0.5: 1 + 2 = 3 firings. After the starting frame, four
    // steps reach 0.4 and the fifth reaches the delay.
    node->schedule(schedule_selector(Node::tick), 0.1f, 2, 0.5f);
    h.step(0.1f);
    h.step(0.1f, 4);
    EXPECT_TRUE(node->ticks.empty());  // the delay comes first
    h.step(0.1f);
    EXPECT_EQ(node->ticks.size(), 1u);
    // Ten frames would be enough for ten more firings, so a total of 3 shows that the timer
    // stopped by itself.
    h.step(0.1f, 10);
    EXPECT_EQ(node->ticks.size(), 3u);
}

TEST_F(SchedulerTest, TimersOfOneTargetFireInTheOrderScheduled) {
    node->schedule(schedule_selector(Node::tock), 0.1f);
    node->schedule(schedule_selector(Node::tick), 0.1f);
    h.step(0.1f, 2);
    EXPECT_EQ(probe::events(), (Events{"n.tock", "n.tick"}));
}

TEST_F(SchedulerTest, UpdateTargetsRunBeforeTimers) {
    Node* other = Node::make("o");
    node->addChild(other);
    node->schedule(schedule_selector(Node::tick));
    other->scheduleUpdate();
    // Two frames take the timer past its starting tick. The log is then cleared so that it holds
    // exactly one frame.
    h.step(0.1f, 2);
    probe::clear();
    h.step(0.1f);
    EXPECT_EQ(probe::events(), (Events{"o.update", "n.tick"}));
}

TEST_F(SchedulerTest, UpdatePrioritiesAscending) {
    Node* a = Node::make("a");
    Node* b = Node::make("b");
    Node* c = Node::make("c");
    node->addChild(a);
    node->addChild(b);
    node->addChild(c);
    // b goes first with -1 although it was scheduled second; a and c tie at 5 and keep their
    // scheduling order. Updates have no starting tick, so one step is enough.
    a->scheduleUpdateWithPriority(5);
    b->scheduleUpdateWithPriority(-1);
    c->scheduleUpdateWithPriority(5);
    probe::clear();
    h.step(0.1f);
    EXPECT_EQ(probe::events(), (Events{"b.update", "a.update", "c.update"}));
}

TEST_F(SchedulerTest, RescheduleOnlyChangesTheInterval) {
    node->schedule(schedule_selector(Node::tick), 1.0f);
    h.step(0.1f);
    // The running clock is kept: 0.1 + 0.1 reaches the new 0.2 on the third step. A fresh timer
    // would have spent the second step starting and stood at 0.1.
    node->schedule(schedule_selector(Node::tick), 0.2f);
    h.step(0.1f);
    EXPECT_TRUE(node->ticks.empty());
    h.step(0.1f);
    EXPECT_EQ(node->ticks.size(), 1u);
}

TEST_F(SchedulerTest, TimersOfANodeOffStageWaitUntilItEnters) {
    Node* late = Node::make("late");
    // No parent holds the node yet, so this reference keeps it alive through the steps before
    // addChild. The release at the end balances it.
    late->retain();
    late->schedule(schedule_selector(Node::tick), 0.1f);
    late->scheduleUpdate();
    h.step(0.1f, 5);
    EXPECT_TRUE(late->ticks.empty());
    EXPECT_TRUE(probe::events().empty());
    node->addChild(late);
    // The first of these frames starts the clock and the second fires. Two ticks would mean the
    // clock had started off stage.
    h.step(0.1f, 2);
    EXPECT_EQ(late->ticks.size(), 1u);
    late->release();
}

TEST_F(SchedulerTest, ANodeRemovesItselfInItsOwnTimer) {
    Node* child = Node::make("c");
    node->addChild(child);
    child->schedule(schedule_selector(Node::removeMe), 0.1f);
    child->schedule(schedule_selector(Node::tick), 0.1f);
    probe::clear();
    h.step(0.1f, 2);
    // Removed with clean-up inside its first timer: the second never fires and the node is
    // released once the scheduler lets go of it.
    EXPECT_EQ(probe::events(), (Events{"c.removeMe", "c.onExit", "c.cleanup", "c.dtor"}));
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

// A node that unschedules its first timer and schedules another from inside it.
class Juggler : public Node {
public:
    Juggler() : Node("j") {}
    // Removes the timer that is being run and adds one with interval 0, which fires on each later
    // frame. The scheduler must cope with both while it is walking this target's timers.
    void first(float) {
        probe::log("first");
        unschedule(schedule_selector(Juggler::first));
        schedule(schedule_selector(Juggler::second), 0);
    }
    void second(float) { probe::log("second"); }
};

TEST_F(SchedulerTest, ChangesInsideACallbackAreSafe) {
    Juggler* j = new Juggler();
    j->autorelease();
    node->addChild(j);
    j->schedule(schedule_selector(Juggler::first), 0.1f);
    probe::clear();
    h.step(0.1f, 2);
    // The new timer's first tick came in the same frame (it started its clock).
    EXPECT_EQ(probe::events(), (Events{"first"}));
    h.step(0.1f, 2);
    EXPECT_EQ(probe::events(), (Events{"first", "second", "second"}));
}

TEST_F(SchedulerTest, PauseAndResumeATarget) {
    node->schedule(schedule_selector(Node::tick), 0.1f);
    h.step(0.1f);
    node->pauseSchedulerAndActions();
    h.step(0.1f, 5);
    EXPECT_TRUE(node->ticks.empty());
    node->resumeSchedulerAndActions();
    // The clock had started before the pause. If resuming restarted it, this step would be spent
    // on starting and nothing would fire.
    h.step(0.1f);
    EXPECT_EQ(node->ticks.size(), 1u);
}

TEST_F(SchedulerTest, TimeScaleStretchesDt) {
    // At scale 2 a step of 0.1 counts as 0.2. After the starting step the timer stands at 0.2,
    // below 0.3, then fires at 0.4, so callbacks receive scaled time.
    h.director()->getScheduler()->setTimeScale(2.0f);
    node->schedule(schedule_selector(Node::tick), 0.3f);
    h.step(0.1f);
    h.step(0.1f);
    EXPECT_TRUE(node->ticks.empty());
    h.step(0.1f);
    ASSERT_EQ(node->ticks.size(), 1u);
    EXPECT_NEAR(node->ticks[0], 0.4f, 1e-5);
}

}  // namespace
