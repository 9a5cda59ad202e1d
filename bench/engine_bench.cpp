// One frame of a busy scene, and one touch through many targeted delegates.
#include <benchmark/benchmark.h>

#include "engine/cocos2d.h"

USING_NS_CC;

namespace {

// A leaf node whose timer callback does no more than add dt, so the timers' share of a frame is
// nearly all the scheduler's own work.
class Ticking : public CCNode {
public:
    CREATE_FUNC(Ticking)
    void tick(float dt) { total += dt; }
    float total = 0;
};

// A button-like delegate: hit-tests its rectangle and claims nothing.
class Button : public CCLayer {
public:
    CREATE_FUNC(Button)
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        // A hidden button leaves before the coordinate conversion, so hits counts touches on
        // visible buttons only.
        if (!isVisible()) return false;
        const CCSize size = getContentSize();
        hits += CCRectMake(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch)) ? 1 : 0;
        return false;  // every delegate is asked
    }
    void registerWithTouchDispatcher() override {
        // The true asks for claimed touches to be swallowed. That takes effect only when
        // ccTouchBegan returns true, so here no button hides the touch from the ones after it.
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -128, true);
    }
    int hits = 0;
};

// Times a frame of a three-level tree (scene, groups, leaves) with running actions and timers. The
// tree is built and its first frames are run before the timed loop, which then holds nothing but
// mainLoop.
void BM_Frame2000Nodes(benchmark::State& state) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = CCScene::create();
    int actions = 0, timers = 0;
    for (int g = 0; g < 20; ++g) {
        CCNode* group = CCNode::create();
        group->setPosition(ccp(g * 10.0f, g * 5.0f));
        // The z-orders run -1, 0, 1 over the groups: g = 0 gives -1 and g = 5 gives 1. A leaf's i
        // % 5 - 2 gives -2 to 2 in the same way, so children are not added in drawing order and
        // have to be sorted.
        scene->addChild(group, g % 3 - 1);
        for (int i = 0; i < 99; ++i) {
            Ticking* n = Ticking::create();
            n->setContentSize(CCSizeMake(20, 20));
            n->setAnchorPoint(ccp(0.5f, 0.5f));
            n->setPosition(ccp(i * 3.0f, i * 2.0f));
            group->addChild(n, i % 5 - 2);
            // i % 10 == 0 picks 10 of a group's 99 leaves (0, 10, ... 90), which makes 200 over
            // the 20 groups.
            if (actions < 200 && i % 10 == 0) {
                n->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 360)));
                ++actions;
            }
            // i % 20 == 1 picks leaves 1, 21, 41, 61 and 81: 5 a group, 100 in all, and none of
            // them has a rotation.
            if (timers < 100 && i % 20 == 1) {
                // An interval of 0 calls tick on every frame.
                n->schedule(schedule_selector(Ticking::tick), 0.0f);
                ++timers;
            }
        }
    }
    // Top up to exactly 200 actions and 100 timers on the remaining nodes.
    for (CCObject* g : scene->getChildren()->data()) {
        for (CCObject* o : static_cast<CCNode*>(g)->getChildren()->data()) {
            Ticking* n = static_cast<Ticking*>(o);
            if (actions < 200 && n->numberOfRunningActions() == 0) {
                n->runAction(CCRepeatForever::create(CCSequence::create(CCMoveBy::create(0.5f, ccp(5, 0)),
                                                                        CCMoveBy::create(0.5f, ccp(-5, 0)), nullptr)));
                ++actions;
            }
            if (timers < 100 && !n->isScheduled(schedule_selector(Ticking::tick))) {
                n->schedule(schedule_selector(Ticking::tick), 0.1f);
                ++timers;
            }
        }
    }
    // The scene is entered by the first mainLoop, which gets 0 so that no time passes. The five
    // ordinary frames after it keep first-frame work, such as sorting the children, out of the
    // figure.
    director->runWithScene(scene);
    director->mainLoop(0);
    for (int i = 0; i < 5; ++i) director->mainLoop(1.0f / 30);
    for (auto _ : state) {
        director->mainLoop(1.0f / 30);
    }
    state.counters["nodes"] = 1 + 20 + 20 * 99;
    state.counters["actions"] = actions;
    state.counters["timers"] = timers;
    // The benchmarks share one director, and runWithScene expects no scene to be running, so this
    // one is taken down before the next begins.
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->finalize();
    state.SetLabel("goal: under 3 ms, a tenth of a 33 ms frame");
}
BENCHMARK(BM_Frame2000Nodes)->Unit(benchmark::kMicrosecond);

void BM_Touch200TargetedDelegates(benchmark::State& state) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = CCScene::create();
    for (int i = 0; i < 200; ++i) {
        Button* b = Button::create();
        b->setContentSize(CCSizeMake(50, 30));
        // A grid of 20 columns and 10 rows without overlap: button 199 lands at (19 * 50, 9 * 30)
        // = (950, 270).
        b->setPosition(ccp(static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 30));
        // The layer is not running yet, so its delegate is registered when the scene is entered.
        // The mainLoop(0) below must therefore come before the first touch.
        b->setTouchEnabled(true);
        scene->addChild(b);
    }
    director->runWithScene(scene);
    director->mainLoop(0);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    int id = 1;
    float x = 512, y = 384;
    for (auto _ : state) {
        view->handleTouchesBegin(1, &id, &x, &y);
        // The end frees the touch id. Without it the next begin would carry an id still in use and
        // would not count as a new touch.
        view->handleTouchesEnd(1, &id, &x, &y);
    }
    // Read from the dispatcher, not from the loop's count, so the report shows how many delegates
    // were really registered.
    state.counters["delegates"] = director->getTouchDispatcher()->targetedCount();
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->finalize();
    state.SetLabel("goal: under 0.1 ms a touch");
}
BENCHMARK(BM_Touch200TargetedDelegates)->Unit(benchmark::kMicrosecond);

}  // namespace
