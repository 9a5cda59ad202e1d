/*
 * Plays card animations on a sprite and checks which frame shows at chosen times. Each timing test
 * puts the card back in a running scene, attaches the action, takes a zero-length step to start
 * its clock and then steps by hand. Step times fall between frame boundaries, so rounding cannot
 * decide the outcome. The rest covers duration arithmetic and looking animations up by name.
 */
#include <gtest/gtest.h>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

// The harness and files are members, so they exist before SetUp loads the sheet that frame() looks
// names up in.
struct GfxAnimation : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;

    void SetUp() override { CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("poker.plist"); }
    CCSpriteFrame* frame(const char* name) {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }
    // Three cards, 0.1 s each.
    CCAnimation* cards() {
        // The argument list is variadic, and the closing nullptr marks its end.
        CCArray* frames = CCArray::create(frame("PokerCard_101.png"), frame("PokerCard_110.png"),
                                          frame("PokerCard_201.png"), nullptr);
        return CCAnimation::createWithSpriteFrames(frames, 0.1f);
    }
    // The sprite showing the back, running in a scene.
    CCSprite* back() {
        CCSprite* s = CCSprite::createWithSpriteFrameName("PokerCard_0.png");
        engine.runNode(s);
        return s;
    }
};

} // namespace

TEST_F(GfxAnimation, FramesAndDuration) {
    CCAnimation* a = cards();
    EXPECT_EQ(3u, a->getFrames()->count());
    EXPECT_FLOAT_EQ(3, a->getTotalDelayUnits());
    // Each frame counts as one delay unit, so 3 units of 0.1 s make 0.3 s.
    EXPECT_FLOAT_EQ(0.3f, a->getDuration());
    a->addSpriteFrame(frame("PokerCard_213.png"));
    a->addSpriteFrameWithFileName("player_head_bg.png");
    // Silences the missing-file popup, since the next picture is absent on purpose.
    CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    a->addSpriteFrameWithFileName("no_such_picture.png");
    // Three cards, one more card and the head picture make five; the missing file adds no frame.
    ASSERT_EQ(5u, a->getFrames()->count());
    CCAnimationFrame* last = static_cast<CCAnimationFrame*>(a->getFrames()->lastObject());
    EXPECT_TRUE(last->getSpriteFrame()->getRect().equals(CCRect(0, 0, 110, 110)));
    a->setDelayPerUnit(0.2f);
    a->setLoops(3);
    // The animation's own duration covers one pass, 5 x 0.2 s = 1.0 s. The action built from it
    // multiplies by the 3 loops, giving 3.0 s.
    EXPECT_FLOAT_EQ(1.0f, a->getDuration());
    EXPECT_FLOAT_EQ(3.0f, CCAnimate::create(a)->getDuration());
    EXPECT_EQ(nullptr, CCAnimate::create(nullptr));
}

TEST_F(GfxAnimation, RunsItsFramesOverTimeAndRestores) {
    CCSprite* s = back();
    CCAnimation* a = cards();
    a->setRestoreOriginalFrame(true);
    s->runAction(CCAnimate::create(a));

    engine.step(0.0f);  // the first step starts the clock and shows the first frame
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_101.png")));
    engine.step(0.05f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_101.png")));
    // Elapsed time is now 0.15 s, inside the second frame's span of 0.1 to 0.2 s. The next step
    // reaches 0.25 s and the third frame, the one after it 0.35 s, past the end at 0.3 s.
    engine.step(0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_110.png")));
    engine.step(0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_201.png")));
    engine.step(0.1f);  // done: the back again
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_0.png")));
    EXPECT_EQ(0u, s->numberOfRunningActions());
}

TEST_F(GfxAnimation, WithoutRestoreTheLastFrameStays) {
    CCSprite* s = back();
    s->runAction(CCAnimate::create(cards()));
    engine.step(0.0f);
    engine.step(0.5f);  // several frames in one step: the last shows
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_201.png")));
    EXPECT_EQ(0u, s->numberOfRunningActions());
}

TEST_F(GfxAnimation, RemovedEarlyKeepsTheFrameItReached) {
    CCSprite* s = back();
    CCAnimation* a = cards();
    a->setRestoreOriginalFrame(true);
    s->runAction(CCAnimate::create(a));
    engine.step(0.0f);
    engine.step(0.15f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_110.png")));
    // The original frame returns when the animation finishes; stopping it at 0.15 s leaves the
    // second card showing even with restore on.
    s->stopAllActions();
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_110.png")));
}

TEST_F(GfxAnimation, LoopsAndRepeatForeverStartOverAtTheFirstFrame) {
    CCSprite* s = back();
    CCAnimation* a = cards();
    a->setLoops(2);
    s->runAction(CCAnimate::create(a));
    engine.step(0.0f);
    engine.step(0.25f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_201.png")));
    engine.step(0.1f);  // 0.35 s: second loop, first frame
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_101.png")));

    CCSprite* f = back();
    f->runAction(CCRepeatForever::create(CCAnimate::create(cards())));
    // At 0.25 s the third card shows. The next step to 0.35 s carries 0.05 s into the second
    // round, so the first card shows; at 0.45 s the round is 0.15 s old and the second card is up.
    // The overshoot is kept, not dropped.
    engine.step(0.0f);
    engine.step(0.25f);
    EXPECT_TRUE(f->isFrameDisplayed(frame("PokerCard_201.png")));
    engine.step(0.1f);
    EXPECT_TRUE(f->isFrameDisplayed(frame("PokerCard_101.png")));
    engine.step(0.1f);
    EXPECT_TRUE(f->isFrameDisplayed(frame("PokerCard_110.png")));
    EXPECT_EQ(1u, f->numberOfRunningActions());
}

TEST_F(GfxAnimation, InsideASequenceFlipsThenAnimates) {
    CCSprite* s = back();
    CCAnimation* a = cards();
    a->setRestoreOriginalFrame(true);
    // The flip takes no time, so the animation fills the sequence's whole 0.3 s and the removal
    // follows it.
    s->runAction(CCSequence::create(CCFlipX::create(true), CCAnimate::create(a), CCRemoveSelf::create(), nullptr));
    // The removal detaches the sprite from its parent, which may hold the last reference. This
    // retain keeps it readable for the checks below and is paired with the release at the end.
    s->retain();
    engine.step(0.0f);
    engine.step(0.05f);
    EXPECT_TRUE(s->isFlipX());
    engine.step(0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_110.png")));
    // From 0.15 s this runs to about 0.45 s, past the end, so both the restore and the removal
    // have happened.
    engine.advance(0.3f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_0.png")));
    EXPECT_EQ(nullptr, s->getParent());
    s->release();
}

TEST_F(GfxAnimation, CacheByName) {
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    CCAnimation* a = cards();
    cache->addAnimation(a, "deal");
    EXPECT_EQ(a, cache->animationByName("deal"));
    EXPECT_EQ(nullptr, cache->animationByName("nothing"));

    CCSprite* s = back();
    // The index counts from 0, so 2 is the third card.
    s->setDisplayFrameWithAnimationName("deal", 2);
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_201.png")));
    s->setDisplayFrameWithAnimationName("deal", 7);  // out of range: unchanged
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_201.png")));

    CCAnimation* b = cards();
    cache->addAnimation(b, "deal");  // the later one wins
    EXPECT_EQ(b, cache->animationByName("deal"));
    cache->removeAnimationByName("deal");
    EXPECT_EQ(nullptr, cache->animationByName("deal"));
    // Replacing under the same name leaves one entry, so a single removal empties the cache.
    EXPECT_EQ(0u, cache->count());
}
