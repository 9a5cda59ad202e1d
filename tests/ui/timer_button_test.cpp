#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ControlsFixture.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/buttons/CCTimerImageButton.h"

USING_NS_CC;
using namespace controls;
using bases::ClickProbe;

namespace {

// A tick of 1/16 s is exact in binary, so the count lands on whole seconds without rounding.
const float kDt = 1.0f / 16;

class TimerButtonTest : public ControlsTest {
protected:
    TimerButtonTest() {
        label = CCLabelTTF::create("", "Arial", 20);
        screen = CCMainLayer::create();
        timer = CCTimerImageButton::create(button.c_str(), pressed.c_str(), nullptr, &clicks,
                                           menu_selector(ClickProbe::onClick), 15.0f, label);
        timer->setPosition(ccp(300, 300));
        screen->addChild(timer);
        h->runNode(screen);
        h->step(0);  // the tick's first call only starts its clock
    }
    std::string shown() { return label->getString(); }
    // Takes the button off the stage and puts it back.
    void reenter(bool stepOffStage) {
        timer->retain();
        timer->removeFromParentAndCleanup(false);
        if (stepOffStage) h->step(kDt, 160);
        screen->addChild(timer);
        timer->release();
        h->step(0);
    }

    CCLabelTTF* label;
    CCMainLayer* screen;
    CCTimerImageButton* timer;
    ClickProbe clicks;
};

TEST_F(TimerButtonTest, CountsDownInWholeSecondsAndPressesItselfOnceWhenTheTimeIsUp) {
    EXPECT_EQ(shown(), "");  // not written at creation
    EXPECT_EQ(label->getParent(), nullptr);
    h->step(kDt);
    EXPECT_EQ(shown(), "15");
    h->step(kDt, 223);  // 14 s in: exactly 1 s left
    EXPECT_EQ(shown(), "2");
    h->step(kDt);
    EXPECT_EQ(shown(), "1");
    h->step(kDt, 14);  // one tick short of 15 s
    EXPECT_EQ(clicks.clicks(), 0);
    EXPECT_EQ(shown(), "1");
    h->step(kDt);
    EXPECT_EQ(clicks.senders, std::vector<CCObject*>{timer});
    EXPECT_EQ(ClickSounds(), 0);  // pressed by itself: silent
    EXPECT_LE(timer->GetRemainingTime(), 0.0f);
    h->step(kDt, 100);
    EXPECT_EQ(clicks.clicks(), 1);
}

TEST_F(TimerButtonTest, TheTickReceivesTheElapsedTimeOfLongFrames) {
    h->step(0.5f);
    EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 14.5f);
    h->step(4.0f);  // one long frame passes four seconds at once
    EXPECT_EQ(shown(), "11");
    h->step(11.0f);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_EQ(shown(), "1");  // half a second over is still cut to 0 whole seconds
}

TEST_F(TimerButtonTest, ATapBeforeTheTimeIsUpPressesItOnceWithSoundAndStopsTheCount) {
    h->step(kDt, 48);  // 3 s
    h->tap(300, 300);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_EQ(ClickSounds(), 1);
    const float left = timer->GetRemainingTime();
    h->step(kDt, 16 * 20);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_FLOAT_EQ(timer->GetRemainingTime(), left);
    // Nor does entering the stage again start it.
    reenter(false);
    h->step(kDt, 16 * 20);
    EXPECT_EQ(clicks.clicks(), 1);
}

TEST_F(TimerButtonTest, EnteringAgainAfterItFiredDoesNotPressItAgain) {
    h->step(kDt, 240);
    ASSERT_EQ(clicks.clicks(), 1);
    reenter(false);
    h->step(kDt, 2);
    EXPECT_EQ(clicks.clicks(), 1);
}

TEST_F(TimerButtonTest, OffTheStageTheCountWaitsAndGoesOnWhereItWas) {
    h->step(kDt, 80);  // 5 s
    reenter(true);     // 10 s pass off the stage
    EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 10.0f);
    h->step(kDt, 159);
    EXPECT_EQ(clicks.clicks(), 0);
    h->step(kDt);
    EXPECT_EQ(clicks.clicks(), 1);
}

TEST_F(TimerButtonTest, TouchesAskVisibilityButNotTheChildTouchFlag) {
    screen->m_bChildTouchEnabled = false;
    int finger = h->touchBegan(300, 300);
    EXPECT_TRUE(timer->isSelected());
    h->touchEnded(finger, 400, 400);  // ends outside: nothing
    EXPECT_FALSE(timer->isSelected());
    EXPECT_EQ(clicks.clicks(), 0);

    bases::TouchProbe* below = bases::TouchProbe::add(0);
    screen->setVisible(false);
    h->tap(300, 300);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(clicks.clicks(), 0);
}

TEST_F(TimerButtonTest, AMissingPictureGivesNoButton) {
    const std::string none = pics.path("none.png");
    EXPECT_EQ(CCTimerImageButton::create(none.c_str(), nullptr, nullptr, nullptr, nullptr, 5.0f, nullptr), nullptr);
    // Without a label the count still runs.
    CCTimerImageButton* bare =
        CCTimerImageButton::create(button.c_str(), nullptr, nullptr, &clicks, menu_selector(ClickProbe::onClick), 1.0f,
                                   nullptr);
    ASSERT_NE(bare, nullptr);
    bare->setPosition(ccp(700, 300));
    screen->addChild(bare);
    h->step(0);
    h->step(kDt, 16);
    EXPECT_EQ(clicks.senders, std::vector<CCObject*>{bare});
}

} // namespace
