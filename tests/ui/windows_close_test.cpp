/*
 * Checks the ways a window can close: a button tap, a tap outside the content, the back key and a
 * timer. Each test puts a window on a recording page, sends input or moves the clock through the
 * harness, then compares what was called and in which order. The handlers and the page write to
 * one journal, which is how the order across both is checked. Boxes that shrink need about 0.3 s
 * of advanced time before they are gone; the back key and the plain window need none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/WindowsFixture.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CWnd.h"

USING_NS_CC;
using namespace windowstest;
using bases::TouchProbe;

namespace {

class PlainWnd : public CWnd {
public:
    // Autoreleasing here means new PlainWnd() needs no delete, but a parent or a retain must hold
    // the window before the pool is drained.
    PlainWnd() { autorelease(); }
};

bool onStack(int id) {
    const std::vector<int>& ids = CCKeyPadVectorNode::GetInstance()->GetIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class WindowCloseTest : public WindowsTest {
protected:
    CMessageBox* twoButtonBox() {
        CMessageBox* box = CMessageBox::create("Leave the table?", "bg9grid_2_", title.c_str());
        box->SetButton(0, wide.c_str(), "OK", &handlers, menu_selector(Handlers::onOk));
        box->SetButton(1, wide.c_str(), "Cancel", &handlers, menu_selector(Handlers::onCancel));
        box->SetCallback(0, &handlers, menu_selector(Handlers::onClosed));
        return box;
    }
};

TEST_F(WindowCloseTest, AButtonRunsItsHandlerOnceThenTheBoxShrinksTellsThePageAndCallsBackLast) {
    CMessageBox* box = show(twoButtonBox());
    // Read the id while the box is alive: nothing here retains it, and the later checks need the
    // number after it has left the page.
    const int boxId = static_cast<int>(box->m_uID);
    const CCPoint at = centreOf(box->GetButton(1));
    h->tap(at.x, at.y);
    EXPECT_EQ((std::vector<std::string>{"cancel"}), handlers.calls);
    EXPECT_EQ(box, handlers.senders[0]);
    EXPECT_TRUE(box->IsClosing());
    EXPECT_EQ(page, box->getParent());  // still shrinking
    h->tap(at.x, at.y);                  // a second tap during the shrink runs nothing more
    h->advance(0.35f);
    EXPECT_EQ(nullptr, h->findByType<CMessageBox>(page));
    EXPECT_EQ((std::vector<std::string>{"cancel", "closed " + std::to_string(boxId), "callback"}), page->journal);
    // A null parent shows that the box had already left the page when the callback ran, unlike the
    // plain window below.
    EXPECT_EQ(nullptr, handlers.parentAtCallback.at(0));
    EXPECT_FALSE(onStack(boxId));
}

TEST_F(WindowCloseTest, AButtonWithoutHandlerOnlyCloses) {
    CMessageBox* box = CMessageBox::create("Saved", "bg9grid_2_", nullptr);
    // A null target with a real selector: the tap must skip the call and still close the box.
    box->SetButton(0, wide.c_str(), "OK", nullptr, menu_selector(Handlers::onOk));
    show(box);
    const CCPoint at = centreOf(box->GetButton(0));
    h->tap(at.x, at.y);
    h->advance(0.35f);
    EXPECT_EQ(nullptr, h->findByType<CMessageBox>(page));
    EXPECT_EQ(1u, page->closed.size());
    EXPECT_TRUE(handlers.calls.empty());
}

TEST_F(WindowCloseTest, ATapOutsideTheContentClosesWithoutAnyButtonHandler) {
    CMessageBox* box = show(twoButtonBox());
    TouchProbe* below = TouchProbe::add(0);
    // The corner lies well outside a box centred at (512, 384).
    h->tap(5, 5);
    EXPECT_EQ(0, below->began);  // swallowed
    h->advance(0.35f);
    EXPECT_EQ(nullptr, h->findByType<CMessageBox>(page));
    EXPECT_EQ((std::vector<std::string>{"callback"}), handlers.calls);
    (void)box;
}

TEST_F(WindowCloseTest, ATapInsideTheContentAwayFromTheButtonsKeepsTheBoxOpen) {
    CMessageBox* box = show(twoButtonBox());
    const CCPoint body = centreOf(box->GetBody());
    h->tap(body.x, body.y);
    // Wait longer than a shrink takes, so a close begun by mistake would show.
    h->advance(0.35f);
    EXPECT_EQ(page, box->getParent());
    EXPECT_FALSE(box->IsClosing());
}

TEST_F(WindowCloseTest, TheBackKeyRemovesTheBoxAtOnceWithoutHandlersOrCallback) {
    CMessageBox* box = show(twoButtonBox());
    const int boxId = static_cast<int>(box->m_uID);
    EXPECT_EQ(boxId, stack()->Top());
    // No time is advanced after the key, so the removal can't depend on a shrink; the page still
    // hears of the close.
    press(1.0);
    EXPECT_EQ(nullptr, h->findByType<CMessageBox>(page));
    EXPECT_TRUE(handlers.calls.empty());
    EXPECT_EQ((std::vector<int>{boxId}), page->closed);
}

TEST_F(WindowCloseTest, TipBoxClosesItselfAfterPopInAndDelay) {
    CTipBox* tip = CTipBox::create("Vote sent", "bg9grid_2_", CTipBox::kContentText, 35);
    tip->m_bAutoClose = true;
    tip->SetCallback(0, &handlers, menu_selector(Handlers::onClosed));
    page = RecordingPage::create();
    page->addChild(tip);
    h->runNode(page);
    // Time is counted from entry: at 5.2 s the wait still runs, at 5.35 s it has passed 0.3 + 5.0,
    // and at 5.7 s the 0.3 s shrink is over too.
    h->advance(5.2f);
    EXPECT_EQ(page, tip->getParent());
    EXPECT_FALSE(tip->IsClosing());
    h->advance(0.15f);  // 0.3 s pop-in and 5.0 s wait are over: the shrink starts
    EXPECT_TRUE(tip->IsClosing());
    h->advance(0.35f);
    EXPECT_EQ(nullptr, h->findByType<CTipBox>(page));
    EXPECT_EQ((std::vector<std::string>{"callback"}), handlers.calls);
    EXPECT_EQ(1u, page->closed.size());
}

TEST_F(WindowCloseTest, TipBoxClosingUnderALaterDialogLeavesItTheBackKey) {
    CTipBox* tip = CTipBox::create("Match starts", "bg9grid_2_", CTipBox::kContentText, 35);
    tip->m_bAutoClose = true;
    tip->m_fAutoCloseDelay = 2.5f;
    page = RecordingPage::create();
    // Both windows are retained so that their parent can still be asked for after removal; the
    // releases at the end balance this.
    tip->retain();
    const int tipId = static_cast<int>(tip->m_uID);
    page->addChild(tip, 10);
    h->runNode(page);
    h->advance(1.0f);
    CMessageBox* later = twoButtonBox();
    later->retain();
    page->addChild(later);
    h->step(0);
    const int laterId = static_cast<int>(later->m_uID);
    EXPECT_EQ(laterId, stack()->Top());
    // Without this, the later check that the tip is gone from the list would prove nothing.
    ASSERT_TRUE(onStack(tipId));

    h->advance(2.5f);  // 0.3 s pop-in, 2.5 s wait, 0.3 s shrink from its entry: gone by now
    EXPECT_EQ(nullptr, tip->getParent());
    EXPECT_EQ(page, later->getParent());
    EXPECT_FALSE(onStack(tipId));
    EXPECT_EQ(laterId, stack()->Top());

    press(1.0);  // the later dialog still answers the back key
    EXPECT_EQ(nullptr, later->getParent());
    EXPECT_EQ(std::vector<int>({tipId, laterId}), page->closed);
    later->release();
    tip->release();
}

TEST_F(WindowCloseTest, PlainWindowCallsBackThenGoesAtOnce) {
    PlainWnd* w = new PlainWnd();
    ASSERT_TRUE(w->CreateFrame("bg9grid_2_", 400, 300));
    w->SetMargins(15, 15, 15, 15);
    w->SetCallback(0, &handlers, menu_selector(Handlers::onClosed));
    w->SetCallback(1, &handlers, menu_selector(Handlers::onOk));  // only index 0 exists
    show(w);
    TouchProbe* below = TouchProbe::add(0);
    h->tap(512, 384);  // inside the content: stays
    EXPECT_EQ(page, w->getParent());
    // The frame spans x 312 to 712 and the content starts at 312 + 15 = 327, so x = 322 hits the
    // margin.
    h->tap(512 - 190, 384);  // in the frame's margin, outside the content
    EXPECT_EQ(0, below->began);
    EXPECT_EQ((std::vector<std::string>{"callback"}), handlers.calls);
    EXPECT_EQ(page, handlers.parentAtCallback.at(0));  // called before the removal
    EXPECT_EQ(nullptr, h->findByType<CWnd>(page));
    EXPECT_TRUE(page->closed.empty());  // the plain window doesn't use the close protocol
}

TEST_F(WindowCloseTest, AnInvisibleWindowLetsTouchesThrough) {
    CMessageBox* box = show(twoButtonBox());
    box->setVisible(false);
    TouchProbe* below = TouchProbe::add(0);
    h->tap(5, 5);
    EXPECT_EQ(1, below->began);
    EXPECT_FALSE(box->IsClosing());
}

} // namespace
