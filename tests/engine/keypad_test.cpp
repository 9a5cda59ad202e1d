/*
 * Checks which delegates CCKeypadDispatcher calls for the back and menu keys, in what order, and
 * when changes to its list take effect. Keys layers write their name and the key to the probe log;
 * the tests press keys through the harness and compare the log. Layers in a scene register and
 * unregister by themselves as they enter and leave, while some tests also call the dispatcher
 * directly.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
using Events = std::vector<std::string>;

namespace {

class Keys : public CCLayer {
public:
    static Keys* make(const std::string& name) {
        Keys* k = new Keys();
        k->init();
        k->autorelease();
        k->name = name;
        // Enabled before the layer is in a scene, so registration waits until the layer enters
        // one.
        k->setKeypadEnabled(true);
        return k;
    }
    void keyBackClicked() override {
        probe::log(name + ".back");
        // Called after the logging, so the event is recorded even when the hook removes the layer.
        if (onBack) onBack(this);
    }
    void keyMenuClicked() override { probe::log(name + ".menu"); }
    std::string name;
    std::function<void(Keys*)> onBack;
};

struct KeypadTest : ::testing::Test {
    testsupport::EngineHarness h;
    CCScene* scene = nullptr;
    void SetUp() override {
        scene = h.runScene(CCScene::create());
        // Drops whatever starting the scene logged, so the tests see their own events only.
        probe::clear();
    }
};

TEST_F(KeypadTest, EveryDelegateInRegistrationOrder) {
    Keys* hall = Keys::make("hall");
    Keys* page = Keys::make("page");
    scene->addChild(hall);
    scene->addChild(page);
    // Both layers get the same press: a delegate does not use up a key for those after it.
    h.backKey();
    h.menuKey();
    EXPECT_EQ(probe::events(), (Events{"hall.back", "page.back", "hall.menu", "page.menu"}));
}

TEST_F(KeypadTest, LayerAddsItsKeypadDelegateAfterItsChildren) {
    Keys* parent = Keys::make("parent");
    parent->addChild(Keys::make("child"));
    scene->addChild(parent);
    h.backKey();
    EXPECT_EQ(probe::events(), (Events{"child.back", "parent.back"}));
}

TEST_F(KeypadTest, ChangesDuringADispatchTakeEffectAfterIt) {
    Keys* first = Keys::make("first");
    Keys* second = Keys::make("second");
    scene->addChild(first);
    scene->addChild(second);
    // Removes itself and adds a layer in the middle of a dispatch. The second layer must still get
    // this press, and the third must wait for the next one.
    first->onBack = [&](Keys* self) {
        self->removeFromParentAndCleanup(true);
        scene->addChild(Keys::make("third"));
    };
    h.backKey();
    EXPECT_EQ(probe::events(), (Events{"first.back", "second.back"}));
    probe::clear();
    h.backKey();
    EXPECT_EQ(probe::events(), (Events{"second.back", "third.back"}));
}

TEST_F(KeypadTest, RemoveAllDuringADispatchAlsoDropsThoseAddedBeforeIt) {
    Keys* first = Keys::make("first");
    Keys* late = Keys::make("late");
    Keys* after = Keys::make("after");
    CCKeypadDispatcher* d = h.director()->getKeypadDispatcher();
    // Registered by hand: these layers never enter a scene.
    d->addDelegate(first);
    first->onBack = [&](Keys*) {
        d->addDelegate(late);
        d->removeAllDelegates();
        d->addDelegate(after);
    };
    h.backKey();
    EXPECT_FALSE(d->isRegistered(first));
    EXPECT_FALSE(d->isRegistered(late));
    EXPECT_TRUE(d->isRegistered(after));
    // With no scene to leave, nothing else would take the remaining layer off the dispatcher.
    d->removeAllDelegates();
}

TEST_F(KeypadTest, DisablingWhileRunningRemovesAndExitRemoves) {
    Keys* a = Keys::make("a");
    scene->addChild(a);
    CCKeypadDispatcher* d = h.director()->getKeypadDispatcher();
    EXPECT_TRUE(d->isRegistered(a));
    a->setKeypadEnabled(false);
    EXPECT_FALSE(d->isRegistered(a));
    a->setKeypadEnabled(true);
    d->addDelegate(a);  // twice: once only
    EXPECT_EQ(d->delegateCount(), 1u);
    a->removeFromParentAndCleanup(true);
    EXPECT_EQ(d->delegateCount(), 0u);
    h.backKey();
    EXPECT_TRUE(probe::events().empty());
}

}  // namespace
