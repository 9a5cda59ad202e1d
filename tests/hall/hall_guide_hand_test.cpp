/*
 * Follows the guide hand that points out hall buttons, by stepping the clock and looking at what
 * is on the screen. The hall keeps hints in a queue with an index; the first step comes 3 s after
 * init and the next ones 2 s apart. The first hint is shown twice, then each later one once, and
 * the step after the last removes the sprites and unloads the animation file. Since Open already
 * uses 0.1 s, the checks add that to their own times.
 */
#include <string>

#include "tests/hall/HallBarFixture.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/sprites/CH3Sprite.h"

using namespace halltest;
USING_NS_CC;

namespace {

const char kAnimationFile[] = "game_hall_button_tip_hand.xml";

} // namespace

TEST_F(HallBarTest, OneHintShowsTwiceTwoSecondsApartThenTheHandGoes) {
    SignIn();
    Open();  // 0.1 s
    ASSERT_EQ(hall->GetGuideQueue().size(), 1u);
    // A copy, so the comparisons below do not depend on what the queue holds later.
    const GuideHandEntry hint = hall->GetGuideQueue()[0];
    h.advance(2.8f);
    EXPECT_EQ(hall->GetGuideHandSprite(), nullptr);
    h.advance(0.2f);  // 3.0 s after init
    ASSERT_NE(hall->GetGuideHandSprite(), nullptr);
    ASSERT_NE(hall->GetGuideBubble(), nullptr);
    ASSERT_NE(hall->GetGuideLabel(), nullptr);
    ASSERT_NE(hall->GetGuideArrow(), nullptr);
    EXPECT_EQ(hall->GetGuideHandSprite()->getParent(), hall->GetGuideGroup());
    EXPECT_EQ(hall->GetGuideHandSprite()->getPosition(), hint.hand);
    EXPECT_EQ(hall->GetGuideBubble()->getPosition(), hint.bubble);
    EXPECT_EQ(hall->GetGuideLabel()->getPosition(), hint.bubble);
    EXPECT_EQ(std::string(hall->GetGuideLabel()->getString()), hint.text);
    EXPECT_EQ(hall->GetGuideArrow()->getPosition(), ccp(hint.bubble.x, hint.bubble.y - 25));
    EXPECT_FLOAT_EQ(hall->GetGuideBubble()->getContentSize().width,
                    hall->GetGuideLabel()->getContentSize().width + 64);
    EXPECT_FLOAT_EQ(hall->GetGuideHandSprite()->getScale(), 1.33f);
    EXPECT_EQ(hall->GetGuideHandSprite()->numberOfRunningActions(), 1u);  // the hand's animation
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded(kAnimationFile));
    EXPECT_EQ(hall->GetGuideIndex(), 0);  // set back after the first showing

    // The steps come 2 s apart; each check lies half a step from them.
    h.advance(1.5f);
    // The index went back to 0 after the first showing, so the step at 5 s shows the same hint and
    // leaves it at 1. With one hint in the queue, the step at 7 s finds nothing left and clears
    // the guide.
    EXPECT_EQ(hall->GetGuideIndex(), 0);
    h.advance(1.0f);  // the same hint again
    ASSERT_NE(hall->GetGuideHandSprite(), nullptr);
    EXPECT_EQ(hall->GetGuideHandSprite()->getPosition(), hint.hand);
    EXPECT_EQ(hall->GetGuideIndex(), 1);
    h.advance(1.0f);
    EXPECT_NE(hall->GetGuideHandSprite(), nullptr);

    h.advance(1.0f);
    EXPECT_EQ(hall->GetGuideHandSprite(), nullptr);
    EXPECT_EQ(hall->GetGuideBubble(), nullptr);
    EXPECT_EQ(hall->GetGuideLabel(), nullptr);
    EXPECT_EQ(hall->GetGuideArrow(), nullptr);
    EXPECT_EQ(hall->GetGuideGroup()->getChildrenCount(), 0u);
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded(kAnimationFile));
    EXPECT_EQ(AnimateSaxDelegator::CreateAnimate("game_hall_button_tip_hand"), nullptr);
    h.advance(4.0f);  // and it stays gone
    EXPECT_EQ(hall->GetGuideHandSprite(), nullptr);
}

TEST_F(HallBarTest, WithoutAUserTheGuideWaitsInStepsOfOneAndAHalfSeconds) {
    Open();
    // The clock is at 3.3 s, so the try at 3 s has passed without a user. Signing in does not
    // bring the hand by itself: at 4.3 s it is still missing, at 4.7 s the next try has shown it.
    h.advance(3.2f);
    EXPECT_EQ(hall->GetGuideHandSprite(), nullptr);
    SignIn();  // the retry at 4.5 s finds the user
    h.advance(1.0f);
    EXPECT_EQ(hall->GetGuideHandSprite(), nullptr);
    h.advance(0.4f);
    EXPECT_NE(hall->GetGuideHandSprite(), nullptr);
}

TEST_F(HallBarTest, TwoHintsShowInOrderAfterTheFirstTwice) {
    SignIn();
    Open();
    // The last two arguments are the hand's place, as the check at 7.6 s shows.
    hall->AddGuideHand(300, 400, "second", 320, 300);
    const GuideHandEntry first = hall->GetGuideQueue()[0];
    h.advance(3.0f);  // 3.1 s: the first hint
    ASSERT_NE(hall->GetGuideHandSprite(), nullptr);
    EXPECT_EQ(hall->GetGuideHandSprite()->getPosition(), first.hand);
    h.advance(2.5f);  // 5.6 s: the first again
    EXPECT_EQ(hall->GetGuideHandSprite()->getPosition(), first.hand);
    EXPECT_EQ(hall->GetGuideIndex(), 1);
    h.advance(2.0f);  // 7.6 s: the second
    EXPECT_EQ(hall->GetGuideHandSprite()->getPosition(), ccp(320, 300));
    EXPECT_EQ(std::string(hall->GetGuideLabel()->getString()), "second");
    h.advance(2.0f);  // 9.6 s: gone
    EXPECT_EQ(hall->GetGuideHandSprite(), nullptr);
}

TEST_F(HallBarTest, TheGuideIsReleasedWhenTheHallGoesMidWay) {
    SignIn();
    Open();
    h.advance(3.0f);
    ASSERT_NE(hall->GetGuideHandSprite(), nullptr);
    ASSERT_TRUE(AnimateSaxDelegator::IsFileLoaded(kAnimationFile));
    // The new scene takes over only when a frame runs, hence the steps before the check. The
    // fixture's pointer is then cleared, because the old hall is gone.
    h.director()->replaceScene(CCScene::create());
    h.step(0.0f);
    h.step(0.0f);
    hall = nullptr;
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded(kAnimationFile));
}

TEST_F(HallBarTest, TheHallWithItsBarAndStripSnapshot) {
    SignIn();
    Open();
    User()->SetMissions({Mission(101, 1)});
    User()->SetOfferedMissions({201});
    // The missions were set after the hall opened, so the strip is refreshed by hand.
    hall->UpdateMissionStrip();
    h.advance(3.0f);  // the guide hand shows too
    EXPECT_TRUE(h.snapshot("hall_bottom_bar.png"));
}
