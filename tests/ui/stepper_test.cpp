/*
 * Checks a control that counts up and down through a plus and a minus button and shows its value
 * in a label. The fixture puts the parts on a running screen; tests then either call the control
 * directly or send touches and let frames pass. A touch steps once when it begins and, while held,
 * starts to repeat after a delay, so the timed tests count frames of a thirtieth of a second. The
 * others cover what ends a repeat, which touches are refused, and the lifetimes of buttons and
 * control.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ControlsFixture.h"
#include "ui/buttons/CCStepperButton.h"
#include "ui/widgets/CCStepperControl.h"

USING_NS_CC;
using namespace controls;

namespace {

const float kFrame = 1.0f / 30;

// Counts the control's change reports.
class Changes : public CCObject {
public:
    void onChange(CCObject* sender) {
        ++count;
        last = sender;
    }
    int count = 0;
    CCObject* last = nullptr;
};

// Minus 100 x 60 centred at (300, 300), plus at (500, 300), the label between them.
class StepperTest : public ControlsTest {
protected:
    // Called by each test itself, since the maximum differs. With no pressed or disabled picture
    // given, the buttons make do with one sprite each.
    void build(int maximum) {
        screen = CCLayer::create();
        minus = CCStepperButton::create(CCSprite::create(button.c_str()), nullptr, nullptr);
        plus = CCStepperButton::create(CCSprite::create(button.c_str()), nullptr, nullptr);
        label = CCLabelTTF::create("", "Arial", 24);
        minus->setPosition(ccp(300, 300));
        plus->setPosition(ccp(500, 300));
        label->setPosition(ccp(400, 300));
        control = CCStepperControl::create(minus, plus, label, maximum);
        control->SetCallback(&changes, menu_selector(Changes::onChange));
        // The casts give the braced list a single element type, which the loop needs.
        for (CCNode* n : {static_cast<CCNode*>(minus), static_cast<CCNode*>(plus), static_cast<CCNode*>(label),
                          static_cast<CCNode*>(control)}) {
            screen->addChild(n);
        }
        h->runNode(screen);
    }
    std::string shown() { return label->getString(); }

    CCLayer* screen = nullptr;
    CCStepperButton* minus = nullptr;
    CCStepperButton* plus = nullptr;
    CCLabelTTF* label = nullptr;
    CCStepperControl* control = nullptr;
    Changes changes;
};

TEST_F(StepperTest, TheValueStaysBetweenOneAndTheMaximum) {
    build(3);
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(control->GetValue(), 0);
    // value and reports are what must hold after the step; reports is a running total, so it stays
    // the same when a step changes nothing.
    struct Step {
        bool up;
        int value;
        int reports;
    };
    // Zero is just the starting state: minus stops at 1, so once raised the value does not return
    // to 0.
    const Step steps[] = {
        {false, 0, 0},  // at 0 minus does nothing
        {true, 1, 1}, {false, 1, 1},  // at 1 neither
        {true, 2, 2}, {true, 3, 3}, {true, 3, 3},  // the maximum holds
        {false, 2, 4}, {false, 1, 5}, {false, 1, 5},
    };
    for (const Step& s : steps) {
        if (s.up) {
            control->Increment();
        } else {
            control->Decrement();
        }
        EXPECT_EQ(control->GetValue(), s.value);
        EXPECT_EQ(shown(), std::to_string(s.value));
        EXPECT_EQ(changes.count, s.reports);
    }
    EXPECT_EQ(changes.last, control);
}

TEST_F(StepperTest, APressStepsOnceAtOnceAndAReleaseStopsIt) {
    build(100);
    // The step comes with the touch itself, before any frame has passed and before the release.
    int finger = h->touchBegan(500, 300);
    EXPECT_EQ(control->GetValue(), 1);
    EXPECT_TRUE(plus->isSelected());
    h->step(kFrame, 20);  // under 0.9 s: no repeat yet
    EXPECT_EQ(control->GetValue(), 1);
    h->touchEnded(finger, 500, 300);
    EXPECT_FALSE(plus->isSelected());
    // Three seconds, far beyond the delay, would show a repeat that outlived the release.
    h->step(kFrame, 90);
    EXPECT_EQ(control->GetValue(), 1);
    EXPECT_EQ(ClickSounds(), 0);

    finger = h->touchBegan(300, 300);  // minus at 1: nothing
    h->touchEnded(finger, 300, 300);
    EXPECT_EQ(control->GetValue(), 1);
}

TEST_F(StepperTest, HoldingRepeatsFromNineTenthsOfASecondWhereverTheFingerMoves) {
    build(100);
    const int finger = h->touchBegan(500, 300);
    h->step(kFrame, 26);  // 0.87 s
    EXPECT_EQ(control->GetValue(), 1);
    // Far outside the button, yet the repeat has to go on until the finger lifts.
    h->touchMoved(finger, 900, 700);
    h->step(kFrame, 34);  // 2 s in all
    h->touchEnded(finger, 900, 700);
    // One at the press, then about one every 0.115 s over the last 1.1 s.
    EXPECT_GE(control->GetValue(), 1 + 9);
    EXPECT_LE(control->GetValue(), 1 + 11);
    const int held = control->GetValue();
    h->step(kFrame, 60);
    EXPECT_EQ(control->GetValue(), held);
}

TEST_F(StepperTest, HoldingStopsAtTheMaximum) {
    build(5);
    const int finger = h->touchBegan(500, 300);
    // Four seconds are plenty: 5 is due after about 0.9 + 4 x 0.115 = 1.4 s. The further repeats
    // must not report, hence five changes in all.
    h->step(kFrame, 120);
    EXPECT_EQ(control->GetValue(), 5);
    EXPECT_EQ(changes.count, 5);
    h->touchEnded(finger, 500, 300);
}

TEST_F(StepperTest, ACancelledTouchEndsTheRepeatAsAReleaseDoes) {
    build(100);
    const int finger = h->touchBegan(500, 300);
    h->step(kFrame, 15);
    h->touchCancelled(finger, 500, 300);
    EXPECT_FALSE(plus->isSelected());
    h->step(kFrame, 90);
    EXPECT_EQ(control->GetValue(), 1);
}

TEST_F(StepperTest, LeavingTheStageWhileHeldEndsTheRepeat) {
    build(100);
    h->touchBegan(500, 300);
    // The parent's reference goes with the removal, so the test holds its own until the button is
    // added again.
    plus->retain();
    // Without cleanup the button's scheduled work is not removed by the engine, so leaving the
    // stage itself has to end the repeat. The finger is never lifted here.
    plus->removeFromParentAndCleanup(false);
    screen->addChild(plus);
    plus->release();
    h->step(kFrame, 90);
    EXPECT_EQ(control->GetValue(), 1);
}

TEST_F(StepperTest, ButtonsRefusedByTheirScreenDoNotStep) {
    build(100);
    bases::TouchProbe* below = bases::TouchProbe::add(0);
    const int finger = h->touchBegan(400, 300);  // between the buttons
    h->touchEnded(finger, 400, 300);
    plus->setEnabled(false);
    h->tap(500, 300);
    // The probe counts touches that no button took: the one between the buttons and the one on the
    // disabled plus.
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(control->GetValue(), 0);
}

TEST_F(StepperTest, CreatorsNeedTheirParts) {
    CCSprite* sprite = CCSprite::create(button.c_str());
    CCStepperButton* b = CCStepperButton::create(sprite, nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getNormalImage(), sprite);
    // With no pressed picture given, the button makes one from the same texture, darkened to 220.
    CCSprite* pressedLook = dynamic_cast<CCSprite*>(b->getSelectedImage());
    ASSERT_NE(pressedLook, nullptr);
    EXPECT_EQ(pressedLook->getTexture(), sprite->getTexture());
    EXPECT_TRUE(SameColour(pressedLook->getColor(), ccc3(220, 220, 220)));
    EXPECT_EQ(b->getDisabledImage(), nullptr);
    EXPECT_EQ(CCStepperButton::create(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CCStepperControl::create(b, nullptr, CCLabelTTF::create("", "Arial", 20), 5), nullptr);
}

TEST_F(StepperTest, ButtonsOutlivingTheControlNoLongerReachIt) {
    CCStepperButton* b = CCStepperButton::create(CCSprite::create(button.c_str()), nullptr, nullptr);
    // Without this reference of its own, the button could go together with the control.
    b->retain();
    CCLabelTTF* l = CCLabelTTF::create("", "Arial", 20);
    CCStepperControl* c = CCStepperControl::create(b, b, l, 5);
    ASSERT_NE(c, nullptr);
    c->retain();
    // Once the pool has dropped its references, the release below is the one that frees the
    // control.
    h->step(0);  // the frame drains the pool
    c->release();
    b->activate();  // would call into the freed control
    b->release();
}

} // namespace
