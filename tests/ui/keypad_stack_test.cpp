#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/BackKeyState.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

// A screen that keeps to the back-key rule: its id is on the stack while it is on the stage, and
// it acts only when ready and on top. Closing removes it from its parent; a screen that keeps the
// flag (the table layer) only counts the press.
class BackScreen : public CCLayer {
public:
    static BackScreen* create(bool closes = true) {
        BackScreen* s = new BackScreen();
        s->m_closes = closes;
        s->init();
        s->setKeypadEnabled(true);
        s->autorelease();
        // The tests read a screen's count after it closed itself; they hold every screen until the
        // end of the test.
        s->retain();
        Held().push_back(s);
        return s;
    }
    static std::vector<BackScreen*>& Held() {
        static std::vector<BackScreen*> held;
        return held;
    }
    static void ReleaseHeld() {
        for (BackScreen* s : Held()) s->release();
        Held().clear();
    }
    void onEnter() override {
        CCKeyPadVectorNode::GetInstance()->Push(static_cast<int>(m_uID));
        CCLayer::onEnter();
    }
    void onExit() override {
        CCLayer::onExit();
        CCKeyPadVectorNode::GetInstance()->Pop(static_cast<int>(m_uID));
    }
    void keyBackClicked() override {
        CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
        stack->UpdateReady();
        if (!stack->IsReady()) return;
        if (stack->Top() != static_cast<int>(m_uID)) return;
        ++acted;
        if (m_closes) {
            removeFromParentAndCleanup(true);
            stack->ClearReady();
        }
    }
    int acted = 0;

private:
    bool m_closes = true;
};

struct BackKeyTest : ::testing::Test {
    BackKeyTest() { uitest::ResetBackKeyDebounce(h); }
    ~BackKeyTest() override { BackScreen::ReleaseHeld(); }

    testsupport::EngineHarness h;
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    std::size_t before = stack->Count();

    void press(double afterSeconds) {
        h.advanceClock(afterSeconds);
        h.backKey();
    }
    int id(CCObject* o) const { return static_cast<int>(o->m_uID); }
};

TEST_F(BackKeyTest, OnlyTheTopmostScreenAnswersAndQuickPressesAreIgnored) {
    BackScreen* page = BackScreen::create();
    page->retain();
    h.runNode(page);
    BackScreen* dialog = BackScreen::create();
    dialog->retain();
    page->addChild(dialog);
    ASSERT_EQ(stack->Top(), id(dialog));

    press(1.0);
    EXPECT_EQ(dialog->acted, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(page->acted, 0);  // called after the dialog left the top, but the flag is cleared
    EXPECT_TRUE(page->isRunning());
    EXPECT_EQ(stack->Top(), id(page));

    press(0.150);  // within the debounce
    press(0.150);  // the time stamp moved with the previous press: still within it
    EXPECT_EQ(page->acted, 0);
    EXPECT_TRUE(page->isRunning());

    press(0.250);
    EXPECT_EQ(page->acted, 1);
    EXPECT_FALSE(page->isRunning());
    EXPECT_EQ(stack->Count(), before);
    dialog->release();
    page->release();
}

TEST_F(BackKeyTest, ATopmostScreenThatKeepsTheFlagIsTheOnlyOneToAct) {
    BackScreen* hall = BackScreen::create();
    BackScreen* table = BackScreen::create(false);
    CCScene* scene = CCScene::create();
    scene->addChild(hall);
    scene->addChild(table);
    h.runScene(scene);
    ASSERT_EQ(stack->Top(), id(table));

    press(1.0);
    EXPECT_EQ(table->acted, 1);
    EXPECT_EQ(hall->acted, 0);
    EXPECT_TRUE(stack->IsReady());
    press(1.0);
    EXPECT_EQ(table->acted, 2);
    EXPECT_EQ(hall->acted, 0);
}

TEST_F(BackKeyTest, AClockSetBackCountsAsALongPause) {
    BackScreen* first = BackScreen::create();
    BackScreen* second = BackScreen::create();
    CCScene* scene = CCScene::create();
    scene->addChild(first);
    scene->addChild(second);
    h.runScene(scene);

    press(1.0);
    EXPECT_EQ(second->acted, 1);
    press(-5.0);
    EXPECT_EQ(first->acted, 1);
}

TEST_F(BackKeyTest, AScreenClosedOutOfOrderLeavesTheRestOfTheStack) {
    BackScreen* page = BackScreen::create();
    h.runNode(page);
    BackScreen* tipBox = BackScreen::create();
    BackScreen* dialog = BackScreen::create();
    page->addChild(tipBox);
    page->addChild(dialog);
    ASSERT_EQ(stack->Top(), id(dialog));

    // The tip box times out while the later dialog is still open.
    tipBox->removeFromParentAndCleanup(true);
    EXPECT_EQ(stack->Top(), id(dialog));

    press(1.0);
    EXPECT_EQ(dialog->acted, 1);
    EXPECT_EQ(stack->Top(), id(page));
    press(1.0);
    EXPECT_EQ(page->acted, 1);
    EXPECT_EQ(stack->Count(), before);
}

TEST_F(BackKeyTest, ScreensClosedTogetherAllLeaveTheStack) {
    BackScreen* hall = BackScreen::create();
    BackScreen* page = BackScreen::create();
    CCScene* scene = CCScene::create();
    scene->addChild(hall);
    scene->addChild(page);
    h.runScene(scene);
    page->addChild(BackScreen::create());
    page->addChild(BackScreen::create());
    ASSERT_EQ(stack->Count(), before + 4);

    // The page and both dialogs on it go at once; the page exits before its children.
    page->removeFromParentAndCleanup(true);
    EXPECT_EQ(stack->Count(), before + 1);
    EXPECT_EQ(stack->Top(), id(hall));
    press(1.0);
    EXPECT_EQ(hall->acted, 1);
}

TEST(KeyPadVectorNode, PopRemovesTheLastOccurrenceOfItsOwnId) {
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    const std::vector<int> before = stack->GetIds();
    for (int id : {-11, -12, -11, -13}) stack->Push(id);

    stack->Pop(-11);
    std::vector<int> expected = before;
    for (int id : {-11, -12, -13}) expected.push_back(id);
    EXPECT_EQ(stack->GetIds(), expected);

    stack->Pop(-99);  // not on the stack
    EXPECT_EQ(stack->GetIds(), expected);

    for (int id : {-13, -11, -12}) stack->Pop(id);
    EXPECT_EQ(stack->GetIds(), before);
}

} // namespace
