/*
 * Checks a toggle whose touch area is another node's rectangle, apart from its own pictures. A
 * touch there flips the state, switches the picture and calls the listener as soon as the finger
 * goes down. A probe registered behind the toggle counts the touches it lets through, so a refusal
 * is seen from both sides: no click, and one more touch below. Other tests set the state from
 * code, change the touch priority and try creation with parts left out.
 */
#include <gtest/gtest.h>

#include "tests/ui/ControlsFixture.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/buttons/CCToggleButtonRect.h"

USING_NS_CC;
using namespace controls;
using bases::ClickProbe;
using bases::TouchProbe;

namespace {

// The toggle's pictures at (700, 500); its touch area a 200 x 50 row from (100, 100).
class ToggleTest : public ControlsTest {
protected:
    ToggleTest() {
        screen = CCMainLayer::create();
        row = CCNode::create();
        row->setContentSize(CCSizeMake(200, 50));
        row->setPosition(ccp(100, 100));
        screen->addChild(row);
        toggle = CCToggleButtonRect::create(button.c_str(), pressed.c_str(), row, &clicks,
                                            menu_selector(ClickProbe::onClick));
        toggle->setPosition(ccp(700, 500));
        screen->addChild(toggle);
        h->runNode(screen);
        // Priority 0 comes after the toggle's default of -128, so this probe hears only of touches
        // the toggle did not swallow.
        below = TouchProbe::add(0);
    }
    CCMainLayer* screen;
    CCNode* row;
    CCToggleButtonRect* toggle;
    ClickProbe clicks;
    TouchProbe* below;
};

TEST_F(ToggleTest, ATouchInTheAreaFlipsAtOnceAndReleasingDoesNothing) {
    EXPECT_FALSE(toggle->IsOn());
    const int finger = h->touchBegan(150, 120);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->isSelected());  // the on picture
    EXPECT_EQ(clicks.senders, std::vector<CCObject*>{toggle});
    h->touchEnded(finger, 150, 120);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(clicks.clicks(), 1);

    // The row spans 100 to 300 across and 100 to 150 up, so this point lies exactly on its top
    // right corner.
    h->tap(300, 150);  // the far corner, edges included
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(clicks.clicks(), 2);
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(ToggleTest, OnlyTheHitNodesRectangleCounts) {
    h->tap(700, 500);  // on the toggle's own pictures
    // One point past the right edge is already outside.
    h->tap(301, 120);
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(clicks.clicks(), 0);
}

TEST_F(ToggleTest, RefusedWhenDisabledHiddenOrUnderAHiddenAncestor) {
    // Each condition is set alone and undone before the next, so each of the three touches that
    // reach the probe has a single cause.
    toggle->setEnabled(false);
    h->tap(150, 120);
    toggle->setEnabled(true);
    toggle->setVisible(false);
    h->tap(150, 120);
    toggle->setVisible(true);
    screen->setVisible(false);
    h->tap(150, 120);
    EXPECT_EQ(below->began, 3);
    EXPECT_EQ(clicks.clicks(), 0);

    // The child-touch flag of a screen is not the toggle's business.
    screen->setVisible(true);
    screen->m_bChildTouchEnabled = false;
    h->tap(150, 120);
    EXPECT_TRUE(toggle->IsOn());
}

// Only the flag 1 means on: 2 and -1 switch off just as 0 does. The listener is called even when
// the state stays the same, as in the second row, so a caller that only wants to set the picture
// still triggers its action.
TEST_F(ToggleTest, SetOnShowsTheStateAndAlwaysActivates) {
    struct Case {
        int flag;
        bool on;
    };
    const Case cases[] = {{1, true}, {1, true}, {0, false}, {2, false}, {1, true}, {-1, false}};
    int calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        toggle->SetOn(c.flag);
        EXPECT_EQ(toggle->IsOn(), c.on);
        EXPECT_EQ(toggle->isSelected(), c.on);
        EXPECT_EQ(clicks.clicks(), ++calls);
    }
}

TEST_F(ToggleTest, ThePriorityIsReadWhenItEnters) {
    // At -140 the dialog is asked before the toggle at -128 and takes the first tap.
    TouchProbe* dialog = TouchProbe::add(-140);
    h->tap(150, 120);
    EXPECT_EQ(dialog->began, 1);
    toggle->m_nTouchPriority = -151;
    // The parent may hold the last reference, so the test keeps its own while the toggle is off
    // the stage. Entering again is what puts the new value to use.
    toggle->retain();
    toggle->removeFromParentAndCleanup(false);
    screen->addChild(toggle);
    toggle->release();
    h->tap(150, 120);
    // At -151 the toggle now comes before the dialog, whose count stays at 1.
    EXPECT_EQ(dialog->began, 1);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ToggleTest, CreationNeedsBothPicturesAndAHitNode) {
    // Both pictures are present here, so only the null hit node can cause the refusal.
    EXPECT_EQ(CCToggleButtonRect::create(button.c_str(), pressed.c_str(), nullptr, nullptr, nullptr), nullptr);
    const std::string none = pics.path("none.png");
    EXPECT_EQ(CCToggleButtonRect::create(button.c_str(), none.c_str(), row, nullptr, nullptr), nullptr);
    // A null listener and selector do not prevent creation.
    CCToggleButtonRect* t = CCToggleButtonRect::create(button.c_str(), pressed.c_str(), row, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDisabledImage(), nullptr);
    EXPECT_EQ(t->m_nTouchPriority, -128);
}

} // namespace
