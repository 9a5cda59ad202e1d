/*
 * Drives pages and dialogs through taps, back presses and frame steps, and checks who receives the
 * input and what is told about a closing. Small subclasses stand in for real screens: openers
 * record the ids reported to them, and pages and dialogs count their builds or expose inherited
 * state. A popup put on the stage goes on top of the back-key stack, takes touches ahead of what
 * lies behind it, and on closing leaves the stack and reports its id to a parent that is an
 * opener. Pages build on a later tick, so tests that need a finished page step the harness first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/BasesFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/layers/CCInterfaceBaseLayer.h"
#include "ui/layers/CCInterfaceFrameLayer.h"
#include "ui/layers/CCInterfaceFrameLayerEX.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

USING_NS_CC;
using namespace bases;

namespace {

// A screen that keeps the ids its popups report.
class Opener : public CCMainLayer {
public:
    static Opener* create() {
        Opener* layer = new Opener();
        // The qualified call runs CCLayer's own init and bypasses any override further down the
        // hierarchy.
        layer->CCLayer::init();
        layer->autorelease();
        return layer;
    }
    void OnChildClosed(int childId) override { closed.push_back(childId); }
    std::vector<int> closed;
};

// A page that records its build and whether the busy overlay was still there when it ran.
class TestPage : public CCInterfaceBaseLayer {
public:
    static TestPage* create() {
        TestPage* page = new TestPage();
        if (page->init()) {
            page->autorelease();
            return page;
        }
        // The page joins the autorelease pool only after a successful init, so a failed one is
        // still owned here and has to be deleted.
        delete page;
        return nullptr;
    }
    void InitUI() override {
        ++built;
        // Sampled inside the build, because the overlay is already gone by the time the test gets
        // control back.
        overlayDuringBuild = m_pLoadingLayer != nullptr && m_pLoadingLayer->getParent() == this;
    }
    void OnChildClosed(int childId) override { closed.push_back(childId); }
    CCLoadingShadowLayer* overlay() const { return m_pLoadingLayer; }
    int built = 0;
    bool overlayDuringBuild = false;
    std::vector<int> closed;
};

// A dialog with an optional 200 x 100 frame centred on the 1024 x 768 screen: (412, 334) to
// (612, 434).
class TestDialog : public CCInterfaceFrameLayer {
public:
    static TestDialog* create(bool withFrame) {
        TestDialog* dialog = new TestDialog();
        dialog->init();
        if (withFrame) {
            CCNode* frame = CCNode::create();
            frame->setContentSize(CCSizeMake(200, 100));
            frame->setAnchorPoint(ccp(0.5f, 0.5f));
            frame->setPosition(ccp(512, 384));
            dialog->addChild(frame);
            // Set after init and before the dialog is on the stage; the tests of taps outside the
            // frame depend on it.
            dialog->m_pFrameNode = frame;
        }
        dialog->autorelease();
        return dialog;
    }
    int priority() const { return m_nTouchPriority; }
    bool swallows() const { return m_bSwallowTouches; }
};

class TestDialogEX : public CCInterfaceFrameLayerEX {
public:
    static TestDialogEX* create() {
        TestDialogEX* dialog = new TestDialogEX();
        dialog->init();
        dialog->m_nTouchPriority = 5;  // the EX dialog registers at -128 all the same
        dialog->autorelease();
        return dialog;
    }
    void InitUI() override { ++built; }
    int built = 0;
};

// The probe is passed by address and has to outlive the taps on the button, so the tests declare
// it as a local ahead of the nodes.
CCImageButton* addButton(CCNode* parent, const std::string& file, ClickProbe& probe, float x, float y) {
    CCImageButton* b = CCImageButton::createFromImage(file.c_str(), &probe, menu_selector(ClickProbe::onClick));
    b->setPosition(ccp(x, y));
    parent->addChild(b);
    return b;
}

TEST_F(BasesTest, ANewPageBlocksEveryTouchUntilItIsBuiltOneTickLater) {
    ClickProbe clicks;
    TestPage* page = TestPage::create();
    ASSERT_NE(page, nullptr);
    addButton(page, button, clicks, 200, 200);
    EXPECT_EQ(page->getTouchPriority(), -128);
    ASSERT_NE(page->overlay(), nullptr);
    EXPECT_EQ(page->overlay()->GetLabel()->getString(), std::string(""));
    h->runNode(page);
    EXPECT_EQ(stack()->Top(), id(page));

    h->tap(200, 200);
    EXPECT_EQ(clicks.clicks(), 0);
    EXPECT_EQ(page->built, 0);

    // Step until the build: every tap before it is swallowed by the overlay.
    int frames = 0;
    // The limit of 10 frames turns a page that never builds into a failed assertion instead of an
    // endless loop. The count is checked again after the step, since a tap after the build would
    // reach the button and count as a click.
    while (page->built == 0 && frames < 10) {
        h->step(1.0f / 30);
        ++frames;
        if (page->built == 0) {
            h->tap(200, 200);
            EXPECT_EQ(clicks.clicks(), 0);
        }
    }
    ASSERT_EQ(page->built, 1);
    EXPECT_TRUE(page->overlayDuringBuild);  // built first, then the overlay goes, in one tick
    EXPECT_EQ(page->overlay(), nullptr);
    // A null pointer alone would not prove that the overlay left the page, so the node tree is
    // searched as well.
    EXPECT_EQ(testsupport::EngineHarness::findByType<CCLoadingShadowLayer>(page), nullptr);

    h->tap(200, 200);
    EXPECT_EQ(clicks.clicks(), 1);
    h->step(1.0f / 30, 5);
    EXPECT_EQ(page->built, 1);  // once only
}

TEST_F(BasesTest, AVisiblePageSwallowsWhatItsControlsLeaveAnInvisibleOneLetsItThrough) {
    TestPage* page = TestPage::create();
    h->runNode(page);
    // Lets the build finish and the overlay go, so the swallowing seen below is the page's own.
    h->step(1.0f / 30, 3);
    ASSERT_EQ(page->built, 1);
    // Touch delegates with lower numbers are asked first, so this probe at 0 sees only what the
    // page at -128 lets through.
    TouchProbe* behind = TouchProbe::add(0);

    h->tap(700, 500);
    EXPECT_EQ(behind->began, 0);
    page->setVisible(false);
    h->tap(700, 500);
    EXPECT_EQ(behind->began, 1);
}

TEST_F(BasesTest, ADialogIsABlackVeilOfOpacity150AtTheDialogPriority) {
    TestDialog* dialog = TestDialog::create(false);
    EXPECT_EQ(dialog->GetFrameNode(), nullptr);
    EXPECT_EQ(dialog->getOpacity(), 150);
    EXPECT_EQ(dialog->getColor().r, 0);
    EXPECT_EQ(dialog->getColor().g, 0);
    EXPECT_EQ(dialog->getColor().b, 0);
    EXPECT_EQ(dialog->priority(), -128);
    EXPECT_TRUE(dialog->swallows());
}

TEST_F(BasesTest, ADialogWithoutAFrameClaimsEveryTouchAndNeverClosesByATap) {
    ClickProbe clicks;
    Opener* screen = Opener::create();
    addButton(screen, button, clicks, 200, 200);
    h->runNode(screen);
    TouchProbe* behind = TouchProbe::add(0);
    TestDialog* dialog = TestDialog::create(false);
    screen->addChild(dialog);

    // The points cover the page's button, the screen centre, a corner and an empty spot. With no
    // frame there is no outside, so none of them may count as a tap to close.
    for (const CCPoint& p : {ccp(200, 200), ccp(512, 384), ccp(0, 0), ccp(1000, 700)}) h->tap(p.x, p.y);
    EXPECT_EQ(clicks.clicks(), 0);
    EXPECT_EQ(behind->began, 0);
    EXPECT_EQ(dialog->getParent(), screen);
    EXPECT_TRUE(screen->closed.empty());
}

TEST_F(BasesTest, ATapOutsideTheFrameClosesTheDialogAndTellsTheOpenerInsteadOfReachingThePage) {
    ClickProbe clicks;
    Opener* screen = Opener::create();
    addButton(screen, button, clicks, 200, 200);
    h->runNode(screen);
    TestDialog* dialog = TestDialog::create(true);
    // Keeps the dialog readable after it has closed and its parent has let go of it.
    dialog->retain();
    screen->addChild(dialog);
    ASSERT_EQ(stack()->Top(), id(dialog));

    // Inside the frame, its edges included.
    for (const CCPoint& p : {ccp(512, 384), ccp(412, 334), ccp(612, 434)}) h->tap(p.x, p.y);
    EXPECT_EQ(dialog->getParent(), screen);

    // On the page's button, outside the frame.
    h->tap(200, 200);
    // The tap that closes the dialog is used up by it: the button under the same point is clicked
    // only by the next tap.
    EXPECT_EQ(clicks.clicks(), 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(screen->closed, std::vector<int>{id(dialog)});
    EXPECT_NE(stack()->Top(), id(dialog));

    // The dialog's touch delegate went with it.
    h->tap(200, 200);
    EXPECT_EQ(clicks.clicks(), 1);
    dialog->release();
}

TEST_F(BasesTest, AButtonInsideADialogGetsTheTapBeforeTheDialog) {
    ClickProbe clicks;
    Opener* screen = Opener::create();
    h->runNode(screen);
    TestDialog* dialog = TestDialog::create(true);
    // Outside the frame: had the dialog been asked first, the tap would close it.
    addButton(dialog, button, clicks, 800, 600);
    screen->addChild(dialog);

    h->tap(800, 600);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_EQ(dialog->getParent(), screen);
}

TEST_F(BasesTest, AnInvisibleDialogLetsTouchesThroughToThePageBehind) {
    ClickProbe clicks;
    Opener* screen = Opener::create();
    addButton(screen, button, clicks, 200, 200);
    h->runNode(screen);
    TestDialog* dialog = TestDialog::create(false);
    screen->addChild(dialog);

    h->tap(200, 200);
    // Shows that the dialog blocks this point while visible, so the click that follows can only
    // come from hiding it.
    EXPECT_EQ(clicks.clicks(), 0);
    dialog->setVisible(false);
    h->tap(200, 200);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_EQ(dialog->getParent(), screen);
}

TEST_F(BasesTest, TheBackKeyClosesOnlyTheTopDialogAndIgnoresAQuickSecondPress) {
    TestPage* page = TestPage::create();
    Opener* root = Opener::create();
    root->addChild(page);
    h->runNode(root);
    h->step(1.0f / 30, 3);
    TestDialog* first = TestDialog::create(true);
    TestDialog* second = TestDialog::create(true);
    // The ids are copied while the nodes are certainly alive, because closing may free them.
    const int firstId = id(first), secondId = id(second), pageId = id(page);
    page->addChild(first);
    page->addChild(second);
    ASSERT_EQ(stack()->Top(), secondId);

    press(1.0);
    EXPECT_EQ(page->closed, std::vector<int>{secondId});
    EXPECT_EQ(first->getParent(), page);
    EXPECT_EQ(stack()->Top(), firstId);

    press(0.1);  // within 200 ms
    EXPECT_EQ(first->getParent(), page);
    EXPECT_EQ(page->getParent(), root);

    // Counted from the ignored press, this pause is longer than 200 ms, so the first dialog now
    // closes.
    press(0.3);
    EXPECT_EQ(page->closed, (std::vector<int>{secondId, firstId}));
    EXPECT_EQ(stack()->Top(), pageId);
    EXPECT_EQ(page->getParent(), root);

    // The page closes last and tells its own opener.
    press(0.3);
    EXPECT_EQ(root->closed, std::vector<int>{pageId});
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_NE(stack()->Top(), pageId);
}

// An opener that takes the popup off the stage itself when told it closed.
class RemovingOpener : public Opener {
public:
    static RemovingOpener* create() {
        RemovingOpener* layer = new RemovingOpener();
        layer->CCLayer::init();
        layer->autorelease();
        return layer;
    }
    void OnChildClosed(int childId) override {
        Opener::OnChildClosed(childId);
        // The id has been recorded by the base call before the popup is removed. Removal may free
        // the popup, so its id is compared first and the pointer is cleared afterwards.
        if (popup && static_cast<int>(popup->m_uID) == childId) removeChild(popup, true);
        popup = nullptr;
    }
    CCNode* popup = nullptr;
};

TEST_F(BasesTest, ClosingSurvivesAnOpenerThatRemovesThePopupItself) {
    RemovingOpener* screen = RemovingOpener::create();
    h->runNode(screen);
    TestDialog* dialog = TestDialog::create(true);
    const int dialogId = id(dialog);
    screen->addChild(dialog);
    screen->popup = dialog;
    h->step(0);  // the pool lets go: the parent holds the only reference

    // As a dialog's own close button does: outside any dispatch, nothing else holds the dialog.
    CCMainLayer::ClosePopup(dialog);
    EXPECT_EQ(screen->closed, std::vector<int>{dialogId});
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_NE(stack()->Top(), dialogId);
}

// A plain CCLayer has no OnChildClosed, so the page has to leave the stage and the back-key stack
// without a report.
TEST_F(BasesTest, APageUnderAPlainParentClosesOnTheBackKeyTellingNobody) {
    CCLayer* plain = CCLayer::create();
    TestPage* page = TestPage::create();
    plain->addChild(page);
    h->runNode(plain);
    const int pageId = id(page);  // the page is gone once it has closed
    ASSERT_EQ(stack()->Top(), pageId);

    press(1.0);
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    EXPECT_NE(stack()->Top(), pageId);
}

TEST_F(BasesTest, ADialogUnderAPlainParentUsesUpTheBackKeyAndStaysOpen) {
    TestPage* page = TestPage::create();
    h->runNode(page);
    h->step(1.0f / 30, 3);
    CCLayer* group = CCLayer::create();
    page->addChild(group);
    TestDialog* dialog = TestDialog::create(true);
    group->addChild(dialog);

    press(1.0);
    EXPECT_EQ(dialog->getParent(), group);
    EXPECT_EQ(page->getParent(), h->director()->getRunningScene());  // the press went nowhere else
    // The cleared flag is what stops the page below from acting on the same press, although the
    // dialog did not close.
    EXPECT_FALSE(stack()->IsReady());
    press(1.0);
    EXPECT_EQ(dialog->getParent(), group);

    // A tap outside the frame still closes it, and the page is not told.
    h->tap(50, 50);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The dialog's parent is the plain group, and the report is not passed further up to the page.
    EXPECT_TRUE(page->closed.empty());
    EXPECT_EQ(stack()->Top(), id(page));
}

TEST_F(BasesTest, AnEXDialogBuildsOnEveryEntryAndRegistersAtTheDialogPriority) {
    CCMainLayer* screen = CCMainLayer::create();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_bChildTouchEnabled);
    h->runNode(screen);
    TouchProbe* behind = TouchProbe::add(0);
    TestDialogEX* dialog = TestDialogEX::create();
    // The dialog is taken off and added again, so the test holds a reference to keep it alive in
    // between.
    dialog->retain();
    screen->addChild(dialog);
    // The build has run within addChild, with no frame step, unlike a page's build.
    EXPECT_EQ(dialog->built, 1);
    EXPECT_EQ(stack()->Top(), id(dialog));

    h->tap(100, 100);
    EXPECT_EQ(behind->began, 0);

    // Without cleanup the node stays fit for a second entry, yet its exit still takes it off the
    // stack and stops it from claiming touches.
    dialog->removeFromParentAndCleanup(false);
    EXPECT_NE(stack()->Top(), id(dialog));
    h->tap(100, 100);
    EXPECT_EQ(behind->began, 1);

    screen->addChild(dialog);
    EXPECT_EQ(dialog->built, 2);
    h->tap(100, 100);
    // The count stays at 1 from the tap made while the dialog was away, so entering again has
    // registered its touch handling anew.
    EXPECT_EQ(behind->began, 1);
    dialog->release();
}

} // namespace
