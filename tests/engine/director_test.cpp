/*
 * Checks when the director acts on requests: running, replacing or ending a scene is only noted at
 * the call and carried out in a later frame. Logging scenes and probe nodes write to the same
 * event list, so the expected lists show scene changes, timers and drawing in one order. Other
 * tests cover pausing, stopping, the clock and the state a new harness starts with.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
using probe::Node;
using Events = std::vector<std::string>;

namespace {

// Logs each step before passing it to the base class, so a scene's line comes ahead of those of
// its children.
class LoggingScene : public CCScene {
public:
    static LoggingScene* make(const std::string& name) {
        LoggingScene* s = new LoggingScene();
        s->init();
        s->autorelease();
        s->name = name;
        return s;
    }
    void onEnter() override {
        probe::log(name + ".onEnter");
        CCScene::onEnter();
    }
    void onExit() override {
        probe::log(name + ".onExit");
        CCScene::onExit();
    }
    void cleanup() override {
        probe::log(name + ".cleanup");
        CCScene::cleanup();
    }
    void visit() override {
        probe::log(name + ".visit");
        CCScene::visit();
    }
    // This body runs before the base destructor releases the children, hence a scene's line
    // precedes its children's.
    ~LoggingScene() override { probe::log(name + ".dtor"); }
    std::string name;
};

TEST(EngineDirector, RunWithSceneEntersAtTheNextFrame) {
    testsupport::EngineHarness h;
    probe::clear();
    LoggingScene* scene = LoggingScene::make("s");
    h.director()->runWithScene(scene);
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    EXPECT_TRUE(probe::events().empty());
    // A frame of zero length is enough: the scene enters and is drawn in the same frame.
    h.step(0);
    EXPECT_EQ(h.director()->getRunningScene(), scene);
    EXPECT_EQ(probe::events(), (Events{"s.onEnter", "s.visit"}));
}

TEST(EngineDirector, SceneReplacementOrder) {
    testsupport::EngineHarness h;
    probe::clear();
    LoggingScene* old = LoggingScene::make("old");
    Node* ticker = Node::make("ticker");
    old->addChild(ticker);
    h.runScene(old);
    ticker->scheduleUpdate();
    probe::clear();
    h.director()->replaceScene(LoggingScene::make("new"));
    EXPECT_EQ(h.director()->getRunningScene(), old);  // not yet
    h.step(0.1f);
    // Timers run first, so the old scene gets one last update. It is then taken off stage, cleaned
    // up and destroyed before the new scene enters, and only the new one is drawn.
    EXPECT_EQ(probe::events(), (Events{"ticker.update", "old.onExit", "ticker.onExit", "old.cleanup", "ticker.cleanup",
                                       "old.dtor", "ticker.dtor", "new.onEnter", "new.visit"}));
}

TEST(EngineDirector, TwoReplacementsInOneFrameOnlyTheLastHappens) {
    testsupport::EngineHarness h;
    probe::clear();
    h.runScene(LoggingScene::make("a"));
    h.director()->replaceScene(LoggingScene::make("b"));
    h.director()->replaceScene(LoggingScene::make("c"));
    probe::clear();
    h.step(0);
    // The second request displaces b, which never enters. Just the autorelease pool still holds b,
    // and the pool drains at the end of the frame, so its destructor comes after c has been drawn.
    EXPECT_EQ(probe::events(), (Events{"a.onExit", "a.cleanup", "a.dtor", "c.onEnter", "c.visit", "b.dtor"}));
}

TEST(EngineDirector, ReplacingFromATimerOfTheOldScene) {
    class Replacer : public CCNode {
    public:
        CREATE_FUNC(Replacer)
        void go(float) { CCDirector::sharedDirector()->replaceScene(LoggingScene::make("next")); }
    };
    testsupport::EngineHarness h;
    Replacer* r = Replacer::create();
    h.runNode(r);
    r->schedule(schedule_selector(Replacer::go), 0.1f);
    probe::clear();
    // The first frame starts the timer at 0; the second reaches 0.1 s and calls go. The switch
    // follows in that same frame, taking away the node whose timer asked for it.
    h.step(0.1f, 2);
    EXPECT_EQ(probe::events(), (Events{"next.onEnter", "next.visit"}));
    EXPECT_EQ(static_cast<LoggingScene*>(h.director()->getRunningScene())->name, "next");
}

TEST(EngineDirector, PauseStopsTimeButKeepsDrawing) {
    testsupport::EngineHarness h;
    Node* n = Node::make("n");
    h.runNode(n);
    n->schedule(schedule_selector(Node::tick), 0.1f);
    n->runAction(CCMoveBy::create(1.0f, ccp(10, 0)));
    // Spends the opening frame of both the timer and the action, so each stands at 0 when the
    // pause begins.
    h.step(0.1f);
    h.director()->pause();
    const unsigned int frames = h.renderer().frameCount();
    h.step(0.5f, 4);
    EXPECT_TRUE(n->ticks.empty());
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    // Each of the four paused frames is still drawn, although no timer or action advanced.
    EXPECT_EQ(h.renderer().frameCount(), frames + 4);
    h.director()->resume();
    // The long frame must not reach the timer as a jump of 5 s. The timer is still at 0
    // afterwards, so the next 0.1 s gives exactly one tick.
    h.step(5.0f);  // the first frame after resume has dt 0
    EXPECT_TRUE(n->ticks.empty());
    EXPECT_FLOAT_EQ(h.director()->getDeltaTime(), 0);
    h.step(0.1f);
    EXPECT_EQ(n->ticks.size(), 1u);
}

TEST(EngineDirector, StoppedAnimationOnlyDrainsThePool) {
    testsupport::EngineHarness h;
    Node* n = Node::make("n");
    h.runNode(n);
    n->schedule(schedule_selector(Node::tick), 0.1f);
    h.step(0.1f);
    h.director()->stopAnimation();
    const unsigned int frames = h.renderer().frameCount();
    probe::clear();
    // The pool holds the only reference to this node, so its destructor line proves that the pool
    // drains even while nothing is updated or drawn.
    Node::make("temp");
    h.step(0.5f, 3);
    EXPECT_EQ(probe::events(), Events{"temp.dtor"});
    EXPECT_EQ(h.renderer().frameCount(), frames);
    h.director()->startAnimation();
    h.step(0.5f);
    EXPECT_TRUE(n->ticks.empty());  // dt 0 after the restart
    h.step(0.1f);
    EXPECT_EQ(n->ticks.size(), 1u);
}

TEST(EngineDirector, WindowSizeAndGLConversion) {
    testsupport::EngineHarness h;
    EXPECT_FLOAT_EQ(h.director()->getWinSize().width, 1024);
    EXPECT_FLOAT_EQ(h.director()->getWinSize().height, 768);
    CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
    EXPECT_FLOAT_EQ(h.director()->getWinSize().height, 720);
    CCPoint gl = h.director()->convertToGL(ccp(5, 20));
    // The y axis is flipped against the current height: 720 - 20 = 700, and converting back gives
    // 20.
    EXPECT_FLOAT_EQ(gl.y, 700);
    EXPECT_FLOAT_EQ(h.director()->convertToUI(gl).y, 20);
    EXPECT_FLOAT_EQ(CCLayer::create()->getContentSize().width, 1280);
}

// The first harness is left with a running scene, touch and keypad listeners, a timer, a pending
// autoreleased node, a tiny frame and scissoring switched on. The inner block destroys it before
// the second is built, which must show none of this.
TEST(EngineDirector, EachHarnessStartsClean) {
    {
        testsupport::EngineHarness h;
        CCLayer* layer = CCLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        h.runNode(layer);
        layer->schedule(schedule_selector(CCLayer::update), 1.0f);
        CCNode::create();
        CCEGLView::sharedOpenGLView()->setFrameSize(10, 10);
        glEnable(GL_SCISSOR_TEST);
    }
    testsupport::EngineHarness h;
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    EXPECT_EQ(h.director()->getTouchDispatcher()->standardCount(), 0u);
    EXPECT_EQ(h.director()->getKeypadDispatcher()->delegateCount(), 0u);
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 0u);
    EXPECT_FLOAT_EQ(h.director()->getWinSize().width, 1024);
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isScissorEnabled());
}

TEST(EngineDirector, ClockSeamTimesTheHostFrame) {
    testsupport::EngineHarness h;
    Node* n = Node::make("n");
    h.runNode(n);
    n->schedule(schedule_selector(Node::tick), 0.5f);
    // mainLoop measures the frame length from the harness clock instead of being handed one as in
    // step.
    h.director()->mainLoop();  // first timed frame: dt 0
    h.advanceClock(0.25);
    h.director()->mainLoop();
    h.advanceClock(0.3);
    h.director()->mainLoop();
    // After 0.25 s the 0.5 s timer is not yet due; after 0.25 + 0.3 it fires once and is given the
    // whole 0.55 s.
    ASSERT_EQ(n->ticks.size(), 1u);
    EXPECT_NEAR(n->ticks[0], 0.55f, 1e-4);
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    EXPECT_EQ(now.tv_sec, h.clock().tv_sec);
    EXPECT_EQ(now.tv_usec, h.clock().tv_usec);
}

TEST(EngineDirector, LogAndExitSeams) {
    testsupport::EngineHarness h;
    CCLog("hello %d", 5);
    EXPECT_TRUE(h.logged("Cocos2d: hello 5"));
    // The harness records the exit code and the process carries on, or the next line could not
    // run.
    CCProcessExit(0);
    EXPECT_EQ(h.exitCalls(), std::vector<int>{0});
}

TEST(EngineDirector, PurgeCachedDataRunsTheCaches) {
    testsupport::EngineHarness h;
    // Static, so the lambda can use it without a capture and it outlives the test body.
    static int purged = 0;
    CCDirector::addCachePurger([] { ++purged; });
    h.director()->purgeCachedData();
    EXPECT_EQ(purged, 1);
}

TEST(EngineDirector, EndTearsDownAtTheNextFrame) {
    testsupport::EngineHarness h;
    probe::clear();
    h.runScene(LoggingScene::make("s"));
    h.director()->end();
    probe::clear();
    h.step(0.1f);
    // Ending is put off to the next frame too, and that frame draws nothing: the scene leaves, is
    // cleaned up and is destroyed without a visit.
    EXPECT_EQ(probe::events(), (Events{"s.onExit", "s.cleanup", "s.dtor"}));
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);  // a fresh director
}

}  // namespace
