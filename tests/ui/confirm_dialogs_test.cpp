/*
 * Drives three confirmation dialogs by creating each one, putting it into a running scene and
 * feeding it taps and key presses through the harness h. The tests then read what each action left
 * behind: the children of the parent node, the ids on the dialog stack, the calls noted by the
 * table and the agent, and the exit calls, which the harness records instead of ending the
 * process. Touch probes registered at chosen priorities show whether a touch got past a dialog.
 * Tests that loop over cases build a new harness for each one, so every case starts on a fresh
 * engine.
 */
#include <gtest/gtest.h>

#include "tests/ui/DialogsFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/dialogs/CGamingExitComfirm.h"
#include "ui/dialogs/CTipsDialog.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;
using namespace dialogstest;
using windowstest::RecordingPage;

namespace {

// ---- The tip dialog -------------------------------------------------------------------------

class TipsDialogTest : public DialogsTest {
protected:
    // The dialog attaches itself to the table inside create, so nothing here adds it as a child.
    // The table goes into the running scene afterwards, and only from then on can the dialog's
    // controls receive taps. The result is null when creation fails, which callers check before
    // using it.
    CTipsDialog* openOnTable(bool closeOnTapOutside, const char* okImage = nullptr) {
        table = Table::create();
        CTipsDialog* d = CTipsDialog::create(table, "You have been asked to leave the table.",
                                             menu_selector(Table::OnReturn), closeOnTapOutside, okImage);
        h->runNode(table);
        return d;
    }
    Table* table = nullptr;
};

TEST_F(TipsDialogTest, OkRunsTheHandlerWhileOnTheParentThenRemovesTheDialog) {
    CTipsDialog* d = openOnTable(false);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(table, d->getParent());
    EXPECT_EQ(d, table->getChildByTag(CTipsDialog::kTag));
    ASSERT_NE(nullptr, d->GetOkItem());
    // From here on d may be gone, so the checks below use it as an address to compare and never
    // follow it. The table notes at the moment of the call whether the dialog was still its child,
    // which proves that the handler runs before the removal.
    tapAt(d->GetOkItem());
    ASSERT_EQ(1u, table->senders.size());
    EXPECT_EQ(d, table->senders[0]);
    EXPECT_TRUE(table->dialogOnTableAtCall[0]);
    EXPECT_EQ(nullptr, table->getChildByTag(CTipsDialog::kTag));
}

TEST_F(TipsDialogTest, CloseButtonRemovesTheDialogWithoutTheHandler) {
    CTipsDialog* d = openOnTable(false);
    ASSERT_NE(nullptr, d);
    tapAt(d->GetCloseButton());
    EXPECT_TRUE(table->senders.empty());
    EXPECT_EQ(nullptr, table->getChildByTag(CTipsDialog::kTag));
}

// The kick notice: a tap outside does nothing; every touch stops at the dialog.
TEST_F(TipsDialogTest, TapOutsideClosesOnlyWhenAskedAndNothingBelowIsReached) {
    for (bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        // The old harness is destroyed first because reset(new ...) alone would build the new
        // engine while the old one still exists, and the old teardown would then run on top of the
        // new state.
        h.reset();
        h.reset(new testsupport::EngineHarness());
        CTipsDialog* d = openOnTable(closes);
        ASSERT_NE(nullptr, d);
        // Lower priorities are asked first, so a probe at 0 stands behind the dialog and counts a
        // touch only if the dialog lets it through. The tap that closes the dialog has to be
        // swallowed as well, hence a count of 0 in both rounds.
        bases::TouchProbe* below = bases::TouchProbe::add(0);
        h->tap(512, 384);  // on the panel, on no control
        EXPECT_EQ(d, table->getChildByTag(CTipsDialog::kTag));
        h->tap(20, 20);  // outside the panel
        EXPECT_EQ(closes ? nullptr : d, table->getChildByTag(CTipsDialog::kTag));
        EXPECT_TRUE(table->senders.empty());
        EXPECT_EQ(0, below->began);
    }
}

TEST_F(TipsDialogTest, LayoutOnThePanel) {
    CTipsDialog* d = openOnTable(false, "tipdlg_ok.png");
    ASSERT_NE(nullptr, d);
    CSprite9Grid* panel = d->GetPanel();
    EXPECT_FLOAT_EQ(734, panel->getContentSize().width);
    EXPECT_FLOAT_EQ(384, panel->getContentSize().height);
    EXPECT_TRUE(panel->boundingBox().containsPoint(ccp(512, 384)));
    // OK sits on the panel's bottom, the close button at its top right, both inside it.
    const CCRect box = panel->boundingBox();
    for (CCNode* n : {static_cast<CCNode*>(d->GetOkItem()), d->GetCloseButton()}) {
        const CCPoint c = centreOf(n);
        EXPECT_TRUE(box.containsPoint(c)) << c.x << "," << c.y;
    }
    // The world position of the item's own origin is its lower left corner, so this pins its
    // bottom edge 60 above the panel's. The box is in the space of the panel's parent, and the two
    // can be compared only while that parent sits unscaled at the world's origin.
    EXPECT_FLOAT_EQ(box.getMinY() + 60, d->GetOkItem()->convertToWorldSpace(CCPointZero).y);
    EXPECT_FLOAT_EQ(36.7f, d->GetMessageLabel()->getFontSize());
}

// The dialog never takes the back key: it stays, and the handler is not run.
TEST_F(TipsDialogTest, BackKeyLeavesTheDialog) {
    CTipsDialog* d = openOnTable(false);
    ASSERT_NE(nullptr, d);
    // An unchanged depth shows that the key press took no entry off the stack, neither the
    // dialog's nor one below it.
    const size_t depth = stack()->Count();
    press(1);
    EXPECT_EQ(d, table->getChildByTag(CTipsDialog::kTag));
    EXPECT_EQ(depth, stack()->Count());
    EXPECT_TRUE(table->senders.empty());
}

TEST_F(TipsDialogTest, MissingPanelOrParentFailsCreationCleanly) {
    Table* t = Table::create();
    EXPECT_EQ(nullptr, CTipsDialog::create(nullptr, "text", nullptr, false, nullptr));
    {
        // The panel picture is missing only while this object lives; leaving the block brings it
        // back, which the last check of the test relies on.
        BundleWithoutPanel noPanel;
        EXPECT_EQ(nullptr, CTipsDialog::create(t, "text", menu_selector(Table::OnReturn), false, nullptr));
    }
    // A failed creation must not leave a half-built dialog attached to the parent it was given.
    EXPECT_EQ(0u, t->getChildrenCount());
    // With the panel back it can be made again.
    EXPECT_NE(nullptr, CTipsDialog::create(t, "text", menu_selector(Table::OnReturn), false, nullptr));
}

// ---- The in-game exit question --------------------------------------------------------------

using GamingExitTest = DialogsTest;

TEST_F(GamingExitTest, QuitEndsTheProgramThroughTheExitCallOnce) {
    CGamingExitComfirm* d = open(CGamingExitComfirm::create(nullptr, nullptr));
    ASSERT_NE(nullptr, d);
    tapAt(d->GetQuitButton());
    ASSERT_EQ(1, exits());
    // The recorded value is the exit status passed to the call; 0 reports a normal end.
    EXPECT_EQ(0, h->exitCalls()[0]);
    // A second tap before the program has gone does not ask again.
    tapAt(d->GetQuitButton());
    EXPECT_EQ(1, exits());
}

TEST_F(GamingExitTest, ContinueRemovesTheDialogWithoutTellingTheParent) {
    CGamingExitComfirm* d = open(CGamingExitComfirm::create(nullptr, nullptr));
    ASSERT_NE(nullptr, d);
    // The id is taken before the tap because the dialog may be freed by it. The loop at the end
    // then shows that the closed dialog took its entry off the stack, so later key presses are not
    // sent to it.
    const int dialogId = id(d);
    tapAt(d->GetContinueButton());
    EXPECT_EQ(0u, page->getChildrenCount());
    EXPECT_TRUE(page->closed.empty());
    EXPECT_EQ(0, exits());
    for (int i : stack()->GetIds()) EXPECT_NE(dialogId, i);
}

// A tap outside does nothing and reaches nothing below; the buttons come before a control at -200.
TEST_F(GamingExitTest, TapsOutsideDoNothingAndTheButtonsComeFirst) {
    bases::TouchProbe* page0 = bases::TouchProbe::add(0);
    CGamingExitComfirm* d = open(CGamingExitComfirm::create(nullptr, nullptr));
    ASSERT_NE(nullptr, d);
    // One tap in the top left corner, one in the middle of the screen and one on the question
    // itself: none may close the dialog or reach the probe at 0.
    for (const CCPoint& p : {ccp(20, 740), ccp(512, 600), centreOf(d->GetQuestion())}) h->tap(p.x, p.y);
    EXPECT_EQ(d, page->getChildren()->objectAtIndex(0));
    EXPECT_EQ(0, page0->began);

    // The buttons listen at -210, ahead of this probe at -200, so the tap on the quit button never
    // gets here. The tap at (20, 740) hits no button and does arrive, so the part of the dialog
    // that blocks the screen comes behind -200.
    bases::TouchProbe* overlay = bases::TouchProbe::add(-200);
    tapAt(d->GetQuitButton());
    EXPECT_EQ(1, exits());
    EXPECT_EQ(0, overlay->began);
    h->tap(20, 740);
    EXPECT_EQ(1, overlay->began);
}

TEST_F(GamingExitTest, BackKeyClosesItOnlyWhenOnTopOfTheStack) {
    CGamingExitComfirm* d = open(CGamingExitComfirm::create(nullptr, nullptr));
    ASSERT_NE(nullptr, d);
    // A box over it takes the press first, and one press closes one screen.
    CMessageBox* box = CMessageBox::create("hi", "bg9grid_2_", nullptr, CMessageBox::kTitleImage);
    page->addChild(box);
    ASSERT_EQ(id(box), stack()->Top());
    press(1);
    // Half a second of engine time lets the box finish closing before the children are counted.
    h->advance(0.5f);
    EXPECT_EQ(1u, page->getChildrenCount());
    EXPECT_EQ(d, page->getChildren()->objectAtIndex(0));
    EXPECT_EQ(id(d), stack()->Top());

    // Notes left by the closing of the box are dropped, so that the check below speaks for the
    // exit dialog alone.
    page->closed.clear();
    press(1);
    EXPECT_EQ(0u, page->getChildrenCount());
    EXPECT_TRUE(page->closed.empty());  // the parent is not told
    EXPECT_EQ(0, exits());
}

TEST_F(GamingExitTest, LayoutAlongTheBottom) {
    CGamingExitComfirm* d = open(CGamingExitComfirm::create(nullptr, nullptr));
    ASSERT_NE(nullptr, d);
    EXPECT_FLOAT_EQ(1024, d->GetBand()->getContentSize().width);
    EXPECT_FLOAT_EQ(256, d->GetBand()->getContentSize().height);
    // 191 of 255 is about three quarters opaque, so the game stays visible through the band.
    EXPECT_EQ(191, d->GetBand()->getOpacity());
    // With GL_REPEAT the texture tiles sideways, which lets a picture narrower than the screen
    // fill the band's 1024 units without stretching.
    EXPECT_EQ(static_cast<GLuint>(GL_REPEAT), d->GetBand()->getTexture()->getTexParams().wrapS);
    EXPECT_TRUE(d->GetMascot()->isFlipX());
    EXPECT_FLOAT_EQ(12, d->GetMascot()->getPositionX());
    EXPECT_EQ(-210, d->GetQuitButton()->GetTouchPriority());
    EXPECT_EQ(-210, d->GetContinueButton()->GetTouchPriority());
    EXPECT_FLOAT_EQ(99, d->GetQuitButton()->getPositionY());
    // The question and the buttons do not overlap.
    EXPECT_FALSE(d->GetQuestion()->boundingBox().intersectsRect(d->GetQuitButton()->boundingBox()));
    EXPECT_FALSE(d->GetQuestion()->boundingBox().intersectsRect(d->GetContinueButton()->boundingBox()));
    EXPECT_FALSE(d->GetQuitButton()->boundingBox().intersectsRect(d->GetContinueButton()->boundingBox()));
}

TEST_F(GamingExitTest, MissingPictureGivesNull) {
    // The next use of the shared cache makes a new, empty one, so the lookup of the mascot's frame
    // fails and creation has to give up.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();  // no mascot frame
    EXPECT_EQ(nullptr, CGamingExitComfirm::create(nullptr, nullptr));
}

// ---- The hall's quit question ---------------------------------------------------------------

using QuitViewTest = DialogsTest;

TEST_F(QuitViewTest, OkRunsTheExitHookThenTheExitCallOnce) {
    CCQuit_view* v = open(CCQuit_view::create(&agent));
    ASSERT_NE(nullptr, v);
    tapAt(v->GetOkButton());
    ASSERT_EQ(1, agent.hooks());
    // The agent notes the number of exit calls made so far each time its hook runs; 0 here and 1
    // after the tap fix the order.
    EXPECT_EQ(0, agent.exitsAtHook[0]);  // the hook ran before the exit call
    ASSERT_EQ(1, exits());
    EXPECT_EQ(0, h->exitCalls()[0]);
    tapAt(v->GetOkButton());
    EXPECT_EQ(1, agent.hooks());
    EXPECT_EQ(1, exits());
}

TEST_F(QuitViewTest, TheExitLinkShowsTheAgentsTextAndOnlyRunsTheHook) {
    CCQuit_view* v = open(CCQuit_view::create(&agent));
    ASSERT_NE(nullptr, v);
    // Without this the comparison below would also pass if both texts were empty.
    ASSERT_FALSE(agent.GetExitLinkText().empty());
    CCMenuItemLabel* link = dynamic_cast<CCMenuItemLabel*>(v->GetExitLink());
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(agent.GetExitLinkText(), static_cast<CCLabelTTF*>(link->getLabel())->getString());
    tapAt(link);
    // Unlike OK, the link has no guard against repetition: two taps run the hook twice, and the
    // view stays open.
    tapAt(link);
    EXPECT_EQ(2, agent.hooks());
    EXPECT_EQ(0, exits());
    EXPECT_EQ(v, page->getChildren()->objectAtIndex(0));
}

// Cancel, the close button and a tap outside the panel each tell the page and remove the dialog;
// a tap on the panel away from the controls does nothing.
TEST_F(QuitViewTest, EveryWayToCloseTellsTheParent) {
    enum Way { kCancel, kClose, kOutside };
    for (Way way : {kCancel, kClose, kOutside}) {
        SCOPED_TRACE(way);
        h.reset();
        h.reset(new testsupport::EngineHarness());
        CCQuit_view* v = open(CCQuit_view::create(&agent));
        ASSERT_NE(nullptr, v);
        const int viewId = id(v);
        bases::TouchProbe* below = bases::TouchProbe::add(0);
        h->tap(300, 250);  // on the panel, on no control
        ASSERT_EQ(1u, page->getChildrenCount());
        if (way == kCancel) tapAt(v->GetCancelButton());
        if (way == kClose) tapAt(v->GetCloseButton());
        if (way == kOutside) h->tap(20, 20);
        EXPECT_EQ(0u, page->getChildrenCount());
        // The list must hold this view's id exactly once: a second report for the same closing
        // would fail here, as would a missing one.
        EXPECT_EQ(std::vector<int>{viewId}, page->closed);
        EXPECT_EQ(0, agent.hooks());
        EXPECT_EQ(0, exits());
        EXPECT_EQ(0, below->began);
    }
}

TEST_F(QuitViewTest, BackKeyDoesNothing) {
    CCQuit_view* v = open(CCQuit_view::create(&agent));
    ASSERT_NE(nullptr, v);
    press(1);
    press(1);
    EXPECT_EQ(v, page->getChildren()->objectAtIndex(0));
    // The view does hold the top entry of the stack, so the presses are delivered to it and
    // ignored, not passed to a screen below.
    EXPECT_EQ(id(v), stack()->Top());
    EXPECT_TRUE(page->closed.empty());
    EXPECT_EQ(0, exits());
}

TEST_F(QuitViewTest, ButtonsSitOnThePanel) {
    CCQuit_view* v = open(CCQuit_view::create(&agent));
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(v->GetPanel(), v->GetFrameNode());
    const CCRect box = v->GetPanel()->boundingBox();
    CCNode* nodes[] = {v->GetOkButton(), v->GetCancelButton(), v->GetCloseButton(), v->GetExitLink()};
    for (CCNode* n : nodes) EXPECT_TRUE(box.containsPoint(centreOf(n)));
    EXPECT_FLOAT_EQ(512, centreOf(v->GetExitLink()).x);
    // The link is centred 25 above the middle of the 1024 x 768 screen, at y = 409.
    EXPECT_FLOAT_EQ(384 + 25, centreOf(v->GetExitLink()).y);
    EXPECT_FALSE(v->GetOkButton()->boundingBox().intersectsRect(v->GetCancelButton()->boundingBox()));
    // The button pictures are files of the bundle, not zero-size stand-ins.
    EXPECT_FLOAT_EQ(180, v->GetOkButton()->getContentSize().width);
    EXPECT_FLOAT_EQ(64, v->GetCancelButton()->getContentSize().height);
}

TEST_F(QuitViewTest, MissingPanelFailsCreationCleanly) {
    {
        BundleWithoutPanel noPanel;
        EXPECT_EQ(nullptr, CCQuit_view::create(&agent));
    }
    EXPECT_NE(nullptr, CCQuit_view::create(&agent));
    // Without an agent: no hook, an empty link, and OK still ends the program.
    CCQuit_view* v = open(CCQuit_view::create(nullptr));
    ASSERT_NE(nullptr, v);
    // The step that calls the agent has to be skipped when there is none, without stopping the
    // exit call that follows it.
    tapAt(v->GetOkButton());
    EXPECT_EQ(1, exits());
}

} // namespace
