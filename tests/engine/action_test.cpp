/*
 * Checks how actions change a node over time by stepping the engine with fixed frame lengths and
 * comparing positions, colours and logged events. The fixture puts a fresh node on stage and
 * empties the event list before each test body. An interval action spends its first step at time
 * 0, so one lasting 0.2 s needs three steps of 0.1 s to finish; the step counts below depend on
 * this.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
using probe::Node;
using Events = std::vector<std::string>;

namespace {

struct ActionTest : ::testing::Test {
    testsupport::EngineHarness h;
    Node* node = nullptr;
    void SetUp() override {
        node = Node::make("n");
        h.runNode(node);
        // Drops the lines logged while the node was put on stage, so that a test sees just its own
        // events.
        probe::clear();
    }
};

TEST_F(ActionTest, FirstStepStartsThenProgressesToTheEnd) {
    node->runAction(CCMoveTo::create(1.0f, ccp(100, 0)));
    h.step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);  // first step: update(0)
    h.step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    // The time since the opening step is now 0.25 + 0.5 = 0.75 s of 1 s, hence 75 of 100.
    h.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75);
    h.step(5.0f);  // clamped at the end
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A custom interval action as game code writes one.
class Recorder : public CCActionInterval {
public:
    static Recorder* create(float d) {
        Recorder* r = new Recorder();
        r->initWithDuration(d);
        r->autorelease();
        return r;
    }
    void startWithTarget(CCNode* target) override {
        CCActionInterval::startWithTarget(target);
        probe::log("start");
    }
    void update(float t) override { values.push_back(t); }
    void stop() override {
        probe::log("stop");
        CCActionInterval::stop();
    }
    std::vector<float> values;
};

TEST_F(ActionTest, SubclassSeesClampedTimeAndStop) {
    Recorder* r = Recorder::create(0.5f);
    // The finished action is let go by the engine, so the test needs its own reference to read the
    // values afterwards.
    r->retain();
    node->runAction(r);
    // The action starts inside runAction, before any frame is stepped.
    EXPECT_EQ(probe::events(), Events{"start"});
    h.step(0.2f, 5);
    // Elapsed times are 0, 0.2, 0.4 and 0.6 s; divided by 0.5 they give 0, 0.4, 0.8 and 1.2, the
    // last clamped to 1. The action ends there, so the fifth step adds no value.
    EXPECT_EQ(r->values, (std::vector<float>{0.0f, 0.4f, 0.8f, 1.0f}));
    EXPECT_EQ(probe::events(), (Events{"start", "stop"}));
    r->release();
}

TEST_F(ActionTest, ZeroDurationFinishesInItsFirstStep) {
    Recorder* r = Recorder::create(0);
    r->retain();
    node->runAction(r);
    h.step(0.1f);
    // A zero duration skips the usual opening 0: the target is told just the end value, and the
    // action is gone after one step.
    EXPECT_EQ(r->values, std::vector<float>{1.0f});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    r->release();
}

TEST_F(ActionTest, ActionsOnANodeOffStageWaitUntilItEnters) {
    Node* late = Node::make("late");
    late->runAction(CCMoveBy::create(0.2f, ccp(10, 0)));
    // No parent holds this node during the first five steps, so the test keeps a reference of its
    // own.
    late->retain();
    h.step(0.1f, 5);
    EXPECT_FLOAT_EQ(late->getPositionX(), 0);
    node->addChild(late);
    // The five steps off stage counted for nothing, not even as the opening step: these three run
    // at 0, 0.1 and 0.2 s and reach the full 10.
    h.step(0.1f, 3);
    EXPECT_FLOAT_EQ(late->getPositionX(), 10);
    late->release();
}

// The two moves make 0.4 s in total. Steps fall at 0, 0.1 (x is 5), 0.2 (x is 10 and the first
// call runs), 0.3 (y is 5) and 0.4 (the second call runs). A call thus shares the frame in which
// the move before it ends.
TEST_F(ActionTest, SequenceRunsInOrderAndCallsOnce) {
    node->runAction(CCSequence::create(CCMoveTo::create(0.2f, ccp(10, 0)),
                                       CCCallFunc::create(node, callfunc_selector(Node::called)),
                                       CCMoveBy::create(0.2f, ccp(0, 10)),
                                       CCCallFuncN::create(node, callfuncN_selector(Node::calledN)), nullptr));
    h.step(0.1f);
    h.step(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_TRUE(probe::events().empty());
    h.step(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(probe::events(), Events{"n.called"});
    h.step(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5);
    h.step(0.1f);
    EXPECT_EQ(probe::events(), (Events{"n.called", "n.calledN:n"}));
    // Extra frames prove that neither call is repeated once the sequence is over.
    h.step(0.1f, 3);
    EXPECT_EQ(probe::events().size(), 2u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantsInASequenceRunInOneFrame) {
    static char data[] = "d";
    node->setVisible(false);
    node->runAction(CCSequence::create(CCShow::create(), CCPlace::create(ccp(3, 4)),
                                       CCCallFuncND::create(node, callfuncND_selector(Node::calledND), data), nullptr));
    // Instant actions take no time, so a single step works through all three in order.
    h.step(0.1f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getPositionY(), 4);
    EXPECT_EQ(probe::events(), Events{"n.calledND:n:d"});
    node->runAction(CCHide::create());
    h.step(0.1f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsTheLongest) {
    node->runAction(CCSpawn::create(CCMoveBy::create(0.2f, ccp(10, 0)), CCRotateBy::create(0.4f, 360), nullptr));
    // Three steps reach 0.2 s: the move is complete while the rotation is at half of its 0.4 s,
    // 180 degrees. The spawn stays alive for the two further steps that the longer action needs.
    h.step(0.1f, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getRotation(), 180);
    h.step(0.1f, 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRestartsTheInnerAction) {
    node->runAction(CCRepeat::create(
        CCSequence::create(CCMoveBy::create(0.2f, ccp(10, 0)),
                           CCCallFunc::create(node, callfunc_selector(Node::called)), nullptr),
        3));
    // Three rounds of 0.2 s need 0.6 s, which is the opening step plus six. Each round moves on
    // from where the last one ended, so x goes 10, 20, 30, with one call per round.
    h.step(0.1f, 7);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(probe::events().size(), 3u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    node->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360)));
    h.step(0.25f);
    h.step(0.5f, 3);  // 1.5 s in
    // One full round and half of the next; the angle keeps adding up and is not wrapped at 360.
    // The action has no end of its own, which is why it must be stopped below.
    EXPECT_NEAR(node->getRotation(), 360 + 180, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ScaleToScaleByAndEaseBackOutOvershoots) {
    node->setScale(2);
    node->runAction(CCScaleBy::create(0.2f, 1.5f, 0.5f));
    h.step(0.1f, 3);
    // The factors multiply the scale at the start: 2 * 1.5 = 3 across and 2 * 0.5 = 1 down.
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);

    // Makes both axes equal again, so that getScale has a single value to report.
    node->setScale(0);
    node->runAction(CCEaseBackOut::create(CCScaleTo::create(1.0f, 1.0f)));
    float peak = 0;
    // This opening step counts as time 0; the twenty in the loop then cover the whole second. The
    // peak is tracked because the overshoot is gone again by the last frame.
    h.step(0.05f);
    for (int i = 0; i < 20; ++i) {
        h.step(0.05f);
        peak = std::max(peak, node->getScale());
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(ActionTest, RotateToTurnsTheShortWay) {
    node->setRotation(350);
    node->runAction(CCRotateTo::create(0.2f, 10));
    h.step(0.1f, 2);
    // From 350 to 10 the short way is +20, not -340, so halfway is 360. The end is 370, the same
    // direction as 10 but left unwrapped.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    h.step(0.1f);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
}

TEST_F(ActionTest, FadeAndTintActOnColouredNodesOnly) {
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 0, 0, 255), 10, 10);
    node->addChild(layer);
    layer->runAction(CCFadeOut::create(0.2f));
    layer->runAction(CCTintTo::create(0.2f, 200, 100, 50));
    h.step(0.1f, 2);
    // Halfway through, 255 * 0.5 = 127.5 is cut to 127, and the tint from black has reached half
    // of each target channel. Both actions run side by side on one target.
    EXPECT_EQ(layer->getOpacity(), 127);
    EXPECT_EQ(layer->getColor(), ccc3(100, 50, 25));
    h.step(0.1f);
    EXPECT_EQ(layer->getOpacity(), 0);
    layer->runAction(CCFadeIn::create(0.1f));
    h.step(0.1f, 2);
    EXPECT_EQ(layer->getOpacity(), 255);
    layer->runAction(CCFadeTo::create(0.1f, 150));
    h.step(0.1f, 2);
    EXPECT_EQ(layer->getOpacity(), 150);
    node->runAction(CCFadeOut::create(0.1f));  // no colour: nothing to do, no harm
    h.step(0.1f, 2);
}

// The callback removes the child while the child's own sequence is being stepped. Removal with
// cleanup also drops what is left, the final move and the one-second rotation, so nothing keeps
// the child alive and its destructor follows.
TEST_F(ActionTest, ANodeRemovesItselfInItsOwnAction) {
    Node* child = Node::make("c");
    node->addChild(child);
    child->runAction(CCSequence::create(CCDelayTime::create(0.1f),
                                        CCCallFuncN::create(node, callfuncN_selector(Node::removeNode)),
                                        CCMoveBy::create(0.1f, ccp(1, 1)), nullptr));
    child->runAction(CCRotateBy::create(1.0f, 90));
    // Adding the child to a node on stage logged its entry, which is not part of the expected
    // list.
    probe::clear();
    h.step(0.1f, 3);
    EXPECT_EQ(probe::events(), (Events{"n.removeNode", "c.onExit", "c.cleanup", "c.dtor"}));
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(ActionTest, RemoveSelfAction) {
    Node* child = Node::make("c");
    node->addChild(child);
    child->runAction(CCSequence::create(CCMoveBy::create(0.1f, ccp(1, 0)), CCRemoveSelf::create(), nullptr));
    probe::clear();
    // The move ends on the second step, and the removal runs within that same frame.
    h.step(0.1f, 2);
    EXPECT_EQ(probe::events(), (Events{"c.onExit", "c.cleanup", "c.dtor"}));
}

TEST_F(ActionTest, CallFuncKeepsItsTargetAlive) {
    Node* target = Node::make("t");
    target->retain();
    node->runAction(CCSequence::create(CCDelayTime::create(0.1f),
                                       CCCallFunc::create(target, callfunc_selector(Node::called)), nullptr));
    target->release();  // only the call holds it now
    h.step(0.1f, 2);
    // The finished sequence gives up its reference to the target, so destruction comes after the
    // call and not before it.
    EXPECT_EQ(probe::events(), (Events{"t.called", "t.dtor"}));
}

TEST_F(ActionTest, StopActionAndTags) {
    CCAction* move = CCMoveBy::create(1.0f, ccp(10, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(CCRotateBy::create(1.0f, 10));
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    h.step(0.5f, 3);
    // The move was stopped before its opening step, so it never shifted the node, while the
    // untagged rotation went on.
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_GT(node->getRotation(), 0);
}

// A flippable node for the flip actions.
class Flippable : public CCNode, public CCFlipProtocol {
public:
    void setFlipX(bool f) override { x = f; }
    bool isFlipX() override { return x; }
    void setFlipY(bool f) override { y = f; }
    bool isFlipY() override { return y; }
    bool x = false, y = false;
};

TEST_F(ActionTest, FlipActionsUseTheFlipProtocol) {
    Flippable* f = new Flippable();
    node->addChild(f);
    // Gives up the reference from new, leaving the parent as the owner.
    f->release();
    f->runAction(CCSequence::create(CCFlipX::create(true), CCFlipY::create(true), nullptr));
    h.step(0.1f);
    EXPECT_TRUE(f->x);
    EXPECT_TRUE(f->y);
}

}  // namespace
