/*
 * Sends touches through the engine's dispatcher to layers that log their callbacks, then compares
 * the whole log, so a missing or extra call fails as well as a wrong order. A layer registers when
 * touch is enabled and it is on the running scene. A touch is first offered to the targeted
 * delegates by priority; those that claim it get the rest of its events, and a swallowing claim
 * keeps it from everyone after. Standard delegates come last and receive touches as a set. Several
 * tests call h.step(0) first to empty the autorelease pool, so that the logged destructor shows
 * who held the last reference.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
using Events = std::vector<std::string>;

namespace {

// A targeted handler that claims touches inside its rectangle (or all, without one).
class Handler : public CCLayer {
public:
    // The fields are filled in before touch is enabled, because registering reads priority and
    // swallows. The result is autoreleased: a parent or the dispatcher must take hold of it before
    // the next step.
    static Handler* make(const std::string& name, int priority, bool swallows = true, bool claims = true) {
        Handler* h = new Handler();
        h->init();
        h->autorelease();
        h->name = name;
        h->priority = priority;
        h->swallows = swallows;
        h->claims = claims;
        h->setTouchEnabled(true);
        return h;
    }
    void registerWithTouchDispatcher() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, priority, swallows);
    }
    // Logs before deciding, so the log shows who was asked, including those who refuse. The hook
    // runs before the answer is given, and claims set to false wins over the rectangle, which is
    // in the layer's own space.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        probe::log(name + ".began");
        if (onBegan) onBegan(this);
        if (!claims) return false;
        if (hasRect) return rect.containsPoint(convertTouchToNodeSpace(touch));
        return true;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { probe::log(name + ".moved"); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override {
        CCPoint p = touch->getLocation();
        probe::log(name + ".ended@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        if (onEnded) onEnded(this);
    }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { probe::log(name + ".cancelled"); }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override {
        probe::log(name + ".touchesBegan:" + std::to_string(touches->count()));
    }
    void ccTouchesEnded(CCSet*, CCEvent*) override { probe::log(name + ".touchesEnded"); }
    // Marks the moment the last reference goes, which the tests on removal and ownership compare
    // with the callbacks around it.
    ~Handler() override { probe::log(name + ".dtor"); }

    std::string name;
    int priority = 0;
    bool swallows = true;
    bool claims = true;
    bool hasRect = false;
    CCRect rect;
    // Optional hooks that run in the middle of a dispatch, letting a test change the scene or the
    // delegates at that point.
    std::function<void(Handler*)> onBegan;
    std::function<void(Handler*)> onEnded;
};

// A layer in all-at-once mode: a standard delegate.
class Standard : public Handler {
public:
    static Standard* make(const std::string& name) {
        Standard* s = new Standard();
        s->init();
        s->autorelease();
        s->name = name;
        s->setTouchEnabled(true);
        return s;
    }
    // Steps over Handler's targeted registration to the layer's default one, so priority and
    // swallows have no effect here and touches arrive through the ccTouches callbacks.
    void registerWithTouchDispatcher() override { CCLayer::registerWithTouchDispatcher(); }
};

struct TouchTest : ::testing::Test {
    testsupport::EngineHarness h;
    CCScene* scene = nullptr;
    void SetUp() override {
        scene = h.runScene(CCScene::create());
        // Drops anything logged before or during scene start, so the logs compared below begin
        // with the test's own actions.
        probe::clear();
    }
    CCTouchDispatcher* dispatcher() { return h.director()->getTouchDispatcher(); }
};

TEST_F(TouchTest, AscendingPriorityAndLastRegisteredFirstAmongEquals) {
    // None of them claims, so the touch travels the whole list and no ended call follows. The
    // order is -150, then the two at -128 with the later b ahead of a, then 0.
    scene->addChild(Handler::make("a", -128, true, false));
    scene->addChild(Handler::make("b", -128, true, false));
    scene->addChild(Handler::make("busy", -150, true, false));
    scene->addChild(Handler::make("low", 0, true, false));
    h.tap(10, 10);
    EXPECT_EQ(probe::events(), (Events{"busy.began", "b.began", "a.began", "low.began"}));
}

TEST_F(TouchTest, ASwallowingClaimStopsTheTouch) {
    scene->addChild(Handler::make("back", -128));
    scene->addChild(Handler::make("front", -128));
    h.tap(10, 10);
    EXPECT_EQ(probe::events(), (Events{"front.began", "front.ended@10,10"}));
}

TEST_F(TouchTest, OnlyClaimersGetMovedEndedAndCancelled) {
    Handler* button = Handler::make("button", -128);
    button->hasRect = true;
    button->rect = CCRectMake(0, 0, 100, 100);
    // The page is added first, so at equal priority the button is asked before it. At 50,50 the
    // button claims and swallows, and the page hears nothing. At 300,300 the button refuses, the
    // page claims, and the cancel goes to the page alone.
    scene->addChild(Handler::make("page", -128, true, true));
    scene->addChild(button);
    int inside = h.touchBegan(50, 50);
    h.touchMoved(inside, 500, 500);  // moving away does not change the claimer
    h.touchEnded(inside, 500, 500);
    EXPECT_EQ(probe::events(), (Events{"button.began", "button.moved", "button.ended@500,500"}));
    probe::clear();
    int outside = h.touchBegan(300, 300);
    h.touchCancelled(outside, 300, 300);
    EXPECT_EQ(probe::events(), (Events{"button.began", "page.began", "page.cancelled"}));
}

TEST_F(TouchTest, NonSwallowingClaimLetsOthersAndStandardDelegatesHaveIt) {
    // Added first, yet it gets the touch after both targeted handlers: they are asked before any
    // standard delegate, whatever the order of adding. next refuses, so it gets no ended call.
    scene->addChild(Standard::make("std"));
    scene->addChild(Handler::make("watcher", -10, false, true));
    scene->addChild(Handler::make("next", 0, true, false));
    h.tap(1, 1);
    EXPECT_EQ(probe::events(), (Events{"watcher.began", "next.began", "std.touchesBegan:1", "watcher.ended@1,1",
                                       "std.touchesEnded"}));
    probe::clear();
    // At -20 it is asked before the watcher at -10, and its swallowing claim hides the touch from
    // the targeted handlers and from the standard delegate.
    scene->addChild(Handler::make("eater", -20, true, true));
    h.tap(1, 1);
    EXPECT_EQ(probe::events(), (Events{"eater.began", "eater.ended@1,1"}));
}

TEST_F(TouchTest, RegisteringTwiceIsRefused) {
    Handler* a = Handler::make("a", 0, true, false);
    scene->addChild(a);
    // The scene has already registered it at 0. Had this second call been accepted, the count
    // would be 2 and one tap would log began twice.
    dispatcher()->addTargetedDelegate(a, -500, true);
    EXPECT_EQ(dispatcher()->targetedCount(), 1u);
    h.tap(1, 1);
    EXPECT_EQ(probe::events(), Events{"a.began"});
    // The same delegate may be both targeted and standard.
    dispatcher()->addStandardDelegate(a, 0);
    EXPECT_TRUE(dispatcher()->isStandard(a));
    // One call takes the delegate out of both lists.
    dispatcher()->removeDelegate(a);
    EXPECT_FALSE(dispatcher()->isStandard(a));
    EXPECT_FALSE(dispatcher()->isTargeted(a));
}

TEST_F(TouchTest, AdditionsAndRemovalsDuringADispatchTakeEffectAfterIt) {
    // Neither handler swallows, so the touch goes on from first to second and shows whether a
    // handler removed halfway is still asked.
    Handler* first = Handler::make("first", -10, false, true);
    Handler* second = Handler::make("second", 0, false, true);
    scene->addChild(first);
    scene->addChild(second);
    h.step(0);  // only the tree and the dispatcher hold them now
    first->onBegan = [&](Handler*) {
        // The scene lets go here, but the dispatcher's own reference keeps second alive until the
        // dispatch is over, which is why its destructor comes last in the log.
        second->removeFromParentAndCleanup(true);  // onExit removes its delegate: later
        scene->addChild(Handler::make("newcomer", -100, false, true));
    };
    int id = h.touchBegan(1, 1);
    // second has been destroyed by now and the hook still refers to it, so it must not run again
    // in the tap below.
    first->onBegan = nullptr;
    // second was still asked, and let go of only after the dispatch; the newcomer was not asked.
    EXPECT_EQ(probe::events(), (Events{"first.began", "second.began", "second.dtor"}));
    probe::clear();
    h.touchEnded(id, 1, 1);
    // second's claim went with it; the newcomer claimed nothing.
    EXPECT_EQ(probe::events(), (Events{"first.ended@1,1"}));
    probe::clear();
    // With the changes applied, the newcomer at -100 is asked before first at -10, and the ended
    // calls follow the same order.
    h.tap(1, 1);
    EXPECT_EQ(probe::events(), (Events{"newcomer.began", "first.began", "newcomer.ended@1,1", "first.ended@1,1"}));
}

TEST_F(TouchTest, AHandlerRemovesItselfInsideItsOwnHandler) {
    Handler* dialog = Handler::make("dialog", -128);
    scene->addChild(dialog);
    h.step(0);
    // The handler is taken off the scene while its own callback is running. The dispatcher's
    // reference keeps it alive until the callback returns, so the destructor is logged after
    // ended.
    dialog->onEnded = [](Handler* self) { self->removeFromParentAndCleanup(true); };
    h.tap(1, 1);
    EXPECT_EQ(probe::events(), (Events{"dialog.began", "dialog.ended@1,1", "dialog.dtor"}));
    EXPECT_EQ(dispatcher()->targetedCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TouchTest, LayerRegistersBeforeItsChildrenAndControlsAreAskedFirst) {
    // A page enters: it registers in its onEnter before entering its children, so a control
    // inside it that registers when it enters is asked first.
    Handler* page = Handler::make("page", -128);
    Handler* control = Handler::make("control", -128);
    // Page and control share a priority, so the order of registering alone decides. At 10,10 the
    // control claims; 900,700 lies outside its 50 x 50 rectangle, so it refuses and the page is
    // asked.
    control->hasRect = true;
    control->rect = CCRectMake(0, 0, 50, 50);
    page->addChild(control);
    scene->addChild(page);
    h.tap(10, 10);
    h.tap(900, 700);
    EXPECT_EQ(probe::events(), (Events{"control.began", "control.ended@10,10", "control.began", "page.began",
                                       "page.ended@900,700"}));
}

TEST_F(TouchTest, InvisibleTouchLayerWithoutItsOwnTestStillGetsTouches) {
    // The engine itself does not look at visibility: handlers decide.
    Handler* a = Handler::make("a", 0);
    a->setVisible(false);
    scene->addChild(a);
    h.tap(1, 1);
    EXPECT_EQ(probe::events(), (Events{"a.began", "a.ended@1,1"}));
}

TEST_F(TouchTest, TouchEnabledSwitchesRegistrationWhileRunning) {
    Handler* a = Handler::make("a", 0);
    scene->addChild(a);
    EXPECT_TRUE(dispatcher()->isTargeted(a));
    // Switching touch off or on takes effect at once for a layer on the running scene, with no
    // step in between. Leaving the scene also ends the registration.
    a->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isTargeted(a));
    a->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher()->isTargeted(a));
    a->removeFromParentAndCleanup(true);
    EXPECT_FALSE(dispatcher()->isTargeted(a));
}

TEST_F(TouchTest, DefaultLayerRegistersAsStandardAtZero) {
    CCLayer* layer = CCLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher()->isStandard(layer));
    // Changing the mode of a registered layer moves it from the standard list to the targeted one
    // rather than leaving it in both.
    layer->setTouchMode(kCCTouchesOneByOne);
    EXPECT_TRUE(dispatcher()->isTargeted(layer));
    EXPECT_FALSE(dispatcher()->isStandard(layer));
}

TEST_F(TouchTest, TouchLocationsAreGLPoints) {
    class Where : public CCLayer {
    public:
        bool ccTouchBegan(CCTouch* t, CCEvent*) override {
            gl = t->getLocation();
            view = t->getLocationInView();
            return true;
        }
        CCPoint gl, view;
    };
    Where* w = new Where();
    w->init();
    // One-by-one mode makes the layer register as targeted. In the default mode it would be a
    // standard delegate and ccTouchBegan would not be called.
    w->setTouchMode(kCCTouchesOneByOne);
    w->setTouchEnabled(true);
    scene->addChild(w);
    // Gives up the reference from new. The scene holds the layer, so w can still be read after the
    // tap.
    w->release();
    h.tap(100, 700);
    EXPECT_FLOAT_EQ(w->gl.x, 100);
    EXPECT_FLOAT_EQ(w->gl.y, 700);
    // GL points count y from the bottom and view points from the top. With a height of 768, y 700
    // becomes 768 - 700 = 68, while x is the same in both.
    EXPECT_FLOAT_EQ(w->view.y, 68);
}

TEST_F(TouchTest, DispatcherHoldsItsDelegates) {
    Handler* a = Handler::make("a", 0);
    // The handler is not on a scene, so it has not registered itself and this call is its first
    // registration. After the step the dispatcher's reference is the last one, and removing the
    // delegate destroys the handler at once.
    dispatcher()->addTargetedDelegate(a, 0, true);
    h.step(0);  // the pool lets go; the dispatcher still holds it
    EXPECT_TRUE(probe::events().empty());
    dispatcher()->removeDelegate(a);
    EXPECT_EQ(probe::events(), Events{"a.dtor"});
}

}  // namespace
