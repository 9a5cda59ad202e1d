/*
 * Tests the dialog shown when the update fails: its countdown, its button and its layout. A small
 * owner layer receives the dialog's callback and records who called, with what data and in which
 * state, so the tests can tell one retry from none or two. Retry numbers 1 to 3 count down and
 * retry by themselves, while number 4 just offers to quit. The last test takes pictures of the
 * loading scene and of the dialog on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/hall/LoadingFixture.h"
#include "ui/buttons/CButton.h"

USING_NS_CC;
using namespace loadingtest;

namespace {

// The owner of a dialog: counts the retries it is called back for.
class RetryOwner : public CCLayer {
public:
    // The owner is autoreleased and survives because show() runs it in a scene before the next
    // frame empties the pool.
    static RetryOwner* create() {
        RetryOwner* o = new RetryOwner();
        o->init();
        o->autorelease();
        return o;
    }
    void onRetry(CCNode* sender, void* data) {
        ++retries;
        lastSender = sender;
        lastData = data;
        // Read during the call because the dialog is removed right afterwards. Once it is gone,
        // lastSender is good for comparing addresses and must not be followed.
        parentAtRetry = sender ? sender->getParent() : nullptr;
    }
    int retries = 0;
    CCNode* lastSender = nullptr;
    CCNode* parentAtRetry = nullptr;
    void* lastData = nullptr;
};

class NetFailureDlgTest : public LoadingTest {
protected:
    // Each call builds a new owner, so the retry count starts from zero for each dialog.
    CNetFailureDlg* show(int retryNumber) {
        owner = RetryOwner::create();
        CNetFailureDlg* dialog =
            CNetFailureDlg::create(owner, callfuncND_selector(RetryOwner::onRetry), &data, retryNumber);
        EXPECT_NE(dialog, nullptr);
        owner->addChild(dialog);
        h.runNode(owner);
        h.step(0);  // the countdown's first tick starts its clock
        return dialog;
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "(none)"; }
    // The labels' texts on the panel.
    static std::vector<std::string> texts(CNetFailureDlg* dialog) {
        // Searches the panel alone, so labels elsewhere in the scene cannot satisfy a check.
        std::vector<std::string> out;
        for (CCLabelTTF* l : testsupport::EngineHarness::findAllByType<CCLabelTTF>(dialog->GetPanel())) {
            out.push_back(l->getString());
        }
        return out;
    }
    static bool has(const std::vector<std::string>& all, const std::string& t) {
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    // Goes through world space so that a tap still hits the button when the panel or its parents
    // are moved or scaled.
    CCPoint centreOf(CCNode* n) const {
        const CCSize s = n->getContentSize();
        return n->convertToWorldSpace(ccp(s.width / 2, s.height / 2));
    }

    RetryOwner* owner = nullptr;
    // The value does not matter; its address is handed to the dialog and must come back unchanged
    // in the callback.
    int data = 0;
};

const char kRetry[] = "\xe9\x87\x8d\xe8\xaf\x95";                         // 重试
const char kQuit[] = "\xe9\x80\x80\xe5\x87\xba\xe5\x86\x8d\xe8\xaf\x95";  // 退出再试
const char kGaveUp[] = "\xe9\x87\x8d\xe8\xaf\x95\xe8\xbf\x9e\xe6\x8e\xa5\xe5\xa4\xb1\xe8\xb4\xa5\xe4\xba\x86\xef\xbc\x81";

std::string retryLine(int n) {
    // 秒后第 %d 次重试！
    return "\xe7\xa7\x92\xe5\x90\x8e\xe7\xac\xac " + std::to_string(n) + " \xe6\xac\xa1\xe9\x87\x8d\xe8\xaf\x95\xef\xbc\x81";
}

TEST_F(NetFailureDlgTest, CountsDownFromFifteenAndRetriesByItself) {
    for (int retry = 1; retry <= 3; ++retry) {
        SCOPED_TRACE(retry);
        CNetFailureDlg* dialog = show(retry);
        EXPECT_EQ(text(dialog->GetCountdownLabel()), "15");
        EXPECT_TRUE(has(texts(dialog), retryLine(retry)));
        EXPECT_EQ(text(static_cast<CCLabelTTF*>(static_cast<CButton*>(dialog->GetButton())->GetLabel())), kRetry);
        // Fourteen steps take the label from 15 to 1 without a callback. The fifteenth second
        // retries instead of showing 0.
        for (int left = 14; left >= 1; --left) {
            h.step(1.0f);
            EXPECT_EQ(text(dialog->GetCountdownLabel()), std::to_string(left));
        }
        EXPECT_EQ(owner->retries, 0);
        h.step(1.0f);
        EXPECT_EQ(owner->retries, 1);
        EXPECT_EQ(owner->lastSender, dialog);
        EXPECT_EQ(owner->parentAtRetry, owner);  // called back before it goes
        EXPECT_EQ(owner->lastData, &data);
        EXPECT_TRUE(testsupport::EngineHarness::findAllByType<CNetFailureDlg>(owner).empty());
        // Twenty more seconds would run through a whole second countdown if the timer had survived
        // the dialog.
        h.step(1.0f, 20);
        EXPECT_EQ(owner->retries, 1);
    }
}

TEST_F(NetFailureDlgTest, FramesOfAnyLengthShowEverySecond) {
    CNetFailureDlg* dialog = show(1);
    std::vector<std::string> seen;
    while (owner->retries == 0 && seen.size() < 2000) {
        h.step(1.0f / 30);
        // The step that retries also removes the dialog, so its label must not be read after that.
        if (owner->retries) break;
        const std::string t = text(dialog->GetCountdownLabel());
        // Records a text when it changes, so about thirty frames showing the same number become
        // one entry and a skipped or returning number breaks the comparison.
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    std::vector<std::string> expected;
    for (int i = 15; i >= 1; --i) expected.push_back(std::to_string(i));
    EXPECT_EQ(seen, expected);
}

TEST_F(NetFailureDlgTest, TappingRetryRetriesAtOnceAndOnlyOnce) {
    CNetFailureDlg* dialog = show(2);
    // Three of the fifteen seconds have passed at the tap. The twenty seconds run after it would
    // cover the remaining twelve, so a countdown left alive would call back a second time.
    h.step(1.0f, 3);
    const CCPoint at = centreOf(dialog->GetButton());
    h.tap(at.x, at.y);
    EXPECT_EQ(owner->retries, 1);
    EXPECT_TRUE(testsupport::EngineHarness::findAllByType<CNetFailureDlg>(owner).empty());
    h.step(1.0f, 20);
    EXPECT_EQ(owner->retries, 1);
}

TEST_F(NetFailureDlgTest, TheFourthOffersOnlyToQuit) {
    CNetFailureDlg* dialog = show(4);
    EXPECT_EQ(dialog->GetCountdownLabel(), nullptr);
    EXPECT_TRUE(has(texts(dialog), kGaveUp));
    EXPECT_EQ(text(static_cast<CCLabelTTF*>(static_cast<CButton*>(dialog->GetButton())->GetLabel())), kQuit);
    // Thirty seconds are twice the countdown of the other dialogs and still bring no retry.
    h.step(1.0f, 30);
    EXPECT_EQ(owner->retries, 0);
    const CCPoint at = centreOf(dialog->GetButton());
    h.tap(at.x, at.y);
    // The harness records the request to exit instead of ending the process. The size check is
    // fatal because the next line reads the first entry.
    ASSERT_EQ(h.exitCalls().size(), 1u);
    EXPECT_EQ(h.exitCalls()[0], 0);
    EXPECT_EQ(owner->retries, 0);
}

TEST_F(NetFailureDlgTest, NeitherATapOutsideNorTheBackKeyClosesIt) {
    show(1);
    // The point lies in the corner of the screen, outside the centred panel.
    h.tap(5, 5);
    h.backKey();
    h.step(0);
    EXPECT_EQ(testsupport::EngineHarness::findAllByType<CNetFailureDlg>(owner).size(), 1u);
    EXPECT_EQ(owner->retries, 0);
}

TEST_F(NetFailureDlgTest, ItsPartsLieOnThePanel) {
    // Set before show() because the dialog is laid out with these scales when it is built. Unequal
    // values expose a part that uses the wrong axis: the width must be 734 x 0.75 = 550.5.
    CGlobalData::GetInstance()->SetScales(0.75f, 1.0f);
    CNetFailureDlg* dialog = show(1);
    const CCRect panel = dialog->GetPanel()->boundingBox();
    EXPECT_NEAR(panel.size.width, 734 * 0.75f, 0.5f);
    EXPECT_NEAR(panel.getMidX(), 512, 0.5f);
    EXPECT_NEAR(panel.getMidY(), 384, 0.5f);
    for (CCNode* n : testsupport::EngineHarness::findAllByType<CCLabelTTF>(dialog->GetPanel())) {
        // The label's own rectangle is carried through its full transform, so the scales of the
        // panel and the label are included and the corners can be compared with the panel's.
        const CCRect r = CCRectApplyAffineTransform(
            CCRectMake(0, 0, n->getContentSize().width, n->getContentSize().height), n->nodeToWorldTransform());
        EXPECT_GE(r.getMinX(), panel.getMinX());
        EXPECT_LE(r.getMaxX(), panel.getMaxX());
        EXPECT_GE(r.getMinY(), panel.getMinY());
        EXPECT_LE(r.getMaxY(), panel.getMaxY());
    }
}

TEST_F(LoadingTest, SnapshotsOfTheLoadingSceneAndTheFailureDialog) {
    server.setReply(at("version.xml"), testsupport::HttpReply::withStatus(404));
    // The scene is built by hand here so that the first picture can be taken before the update has
    // gone on. The fixture's loading pointer then has to be set by hand as well.
    CCScene* scene = CLoadingScene::scene();
    ASSERT_NE(scene, nullptr);
    h.runScene(scene);
    ASSERT_TRUE(h.snapshot("loading_scene.png"));
    loading = testsupport::EngineHarness::findByType<CLoadingScene>(scene);
    h.advance(1.1f);
    ASSERT_TRUE(waitForDialog());
    h.step(1.0f, 2);
    ASSERT_TRUE(h.snapshot("loading_net_failure.png"));
}

} // namespace
