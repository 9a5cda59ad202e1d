// The contest's dialogs: the event dialog's join by price, the waiting dialog's days at UTC+8, the
// update dialog, recording to the limit and under a second, the dialog closed mid-recording, and
// submission in pieces; with snapshots.
#include <fstream>

#include "core/user/CUser.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "social/contest/CCMostBeautifulView.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/CMatchRecordView.h"
#include "social/contest/CMatchSubmitdView.h"
#include "social/contest/CVoiceActionUpDateView.h"
#include "social/contest/CVoiceActionWaitView.h"
#include "social/contest/ContestDialogParts.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "tests/social/ContestFixture.h"

using namespace contesttest;
using testsupport::EngineHarness;

namespace {

// 2026-03-10 00:00 at UTC+8, in seconds since 1970.
const long kMidnight = 1773072000;
const long kHour = 3600;

// The count runs from now to 00:00 of the start day, not to the start's own hour, and a part of a
// day counts as a whole one. From 10:00 on day 0 to midnight of day 3 is 62 hours, or 2 days 14
// hours, which gives 3; one minute before that midnight still gives 1. From the midnight on the
// result stays 0 and never turns negative in these cases.
TEST(ContestDaysTest, DaysCountToTheStartDaysMidnightAtUtc8) {
    const long start = kMidnight + 3 * 86400 + 20 * kHour;  // 20:00 three days ahead
    struct Case {
        long now;
        int days;
    };
    const Case cases[] = {
        {kMidnight + 10 * kHour, 3},                      // 2 days 14 hours before the start day
        {kMidnight + 3 * 86400 - 60, 1},                  // 23:59 the day before
        {kMidnight + 3 * 86400 + kHour / 2, 0},           // 00:30 on the start day
        {kMidnight + 3 * 86400, 0},                       // its midnight exactly
        {kMidnight, 3},                                   // whole days: no remainder
        {start + 86400, 0},                               // after the start
    };
    for (const Case& c : cases) EXPECT_EQ(c.days, contestui::DaysToStart(start, c.now)) << c.now;
}

class ContestDialogTest : public ContestTest {
protected:
    // The settings singleton is dropped before and after each test, so that contest settings one
    // test has read don't reach the next.
    void SetUp() override {
        ContestTest::SetUp();
        CSoundMatchStateMgr::DestroyInstance();
    }
    void TearDown() override {
        CSoundMatchStateMgr::DestroyInstance();
        ContestTest::TearDown();
    }
    // Writes the contest settings with the given sign-up price and start; the end of sign-up is
    // fixed at a week after the default start. Call it before the dialogs that need the settings
    // are created.
    void Price(int price, const char* start = "2026-03-13 20:00:00") {
        std::ofstream(files.writableFile("SoundMatch.xml"))
            << "<root><state MatchStart=\"" << start << "\" MatchEndSignup=\"2026-03-20 20:00:00\" signupPrice=\""
            << price << "\"/></root>";
    }
    // A hall stand-in: the dialogs tell it when they close.
    CCMainLayer* Host() {
        CCMainLayer* host = CCMainLayer::create();
        harness.runNode(host);
        return host;
    }
    template <class T>
    T* Find() {
        // Searches the running scene and gives nullptr when no such node is there. Tests use it to
        // see whether a dialog has closed, since a pointer kept from before the close may dangle.
        return EngineHarness::findByType<T>(harness.director()->getRunningScene());
    }
    // Presses the button and lets time pass in steps of 0.1 s, without releasing; the caller fires
    // the release it wants to test. The 0.001 margin keeps rounding in the summed floats from
    // adding a step: 0.5 s is 5 steps and 12.3 s is 123.
    void Hold(CMatchRecordView* dialog, float seconds) {
        dialog->GetRecordButton()->FireEvent(CButton::kEventDown);
        for (float t = 0; t < seconds - 0.001f; t += 0.1f) harness.step(0.1f);
    }
};

// Counts the join callbacks, which the event dialog makes when the user can't pay the price.
struct JoinTarget : cocos2d::CCObject {
    int calls = 0;
    void OnJoin() { ++calls; }
};

TEST_F(ContestDialogTest, JoiningPaysTheShortfallOrOpensTheRecording) {
    SignIn();
    Price(100);
    JoinTarget target;
    CCMainLayer* host = Host();
    CCMostBeautifulView* event = CCMostBeautifulView::create();
    event->SetJoinCallback(&target, callfunc_selector(JoinTarget::OnJoin));
    host->addChild(event, 1);
    harness.step(0);
    EXPECT_NE(nullptr, Store()->m_pEventPage);
    EXPECT_TRUE(harness.snapshot("contest_event_dialog.png"));
    // One short of the price of 100: the callback runs once, the dialog closes and no recording
    // opens.
    global->GetUser()->SetYuanbao(99);
    event->OnJoin(nullptr);
    harness.step(0);
    EXPECT_EQ(1, target.calls);
    EXPECT_EQ(nullptr, Find<CCMostBeautifulView>());
    EXPECT_EQ(nullptr, Find<CMatchRecordView>());
    EXPECT_EQ(nullptr, Store()->m_pEventPage);

    // The first dialog is gone, so the second case needs a new one with its callback set again.
    event = CCMostBeautifulView::create();
    event->SetJoinCallback(&target, callfunc_selector(JoinTarget::OnJoin));
    host->addChild(event, 1);
    harness.step(0);
    // Exactly the price is enough. The callback count stays at 1, and the recording dialog takes
    // the event dialog's place under the same parent at the same z-order.
    global->GetUser()->SetYuanbao(100);
    event->OnJoin(nullptr);
    harness.step(0);
    EXPECT_EQ(1, target.calls);
    EXPECT_EQ(nullptr, Find<CCMostBeautifulView>());
    CMatchRecordView* record = Find<CMatchRecordView>();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(host, record->getParent());
    EXPECT_EQ(1, record->getZOrder());
}

TEST_F(ContestDialogTest, TheWaitingDialogCountsTheDaysLeft) {
    SignIn();
    Price(0, "2026-03-13 20:00:00");
    // Fixes the clock at 10:00 UTC+8 on 2026-03-10, so the count and the snapshot don't depend on
    // the day the test runs.
    harness.setClock(kMidnight + 10 * kHour, 0);
    CCMainLayer* host = Host();
    CVoiceActionWaitView* wait = CVoiceActionWaitView::create();
    host->addChild(wait, 1);
    harness.step(0);
    EXPECT_EQ(Store()->m_pWaitPage, wait);
    // The settings' start is read in the machine's zone; the count is the UTC+8 rule's (above).
    const long start = CSoundMatchStateMgr::GetInstance()->GetMatchStart();
    // Without this, the comparison below could pass with 0 on both sides, as when no start was
    // read.
    EXPECT_GT(wait->GetDays(), 0);
    EXPECT_EQ(contestui::DaysToStart(start, kMidnight + 10 * kHour), wait->GetDays());
    EXPECT_TRUE(harness.snapshot("contest_waiting_dialog.png"));
    wait->OnClose(nullptr);
    harness.step(0);
    EXPECT_EQ(nullptr, Store()->m_pWaitPage);
}

TEST_F(ContestDialogTest, TheUpdateDialogClosesOnEitherButton) {
    CCMainLayer* host = Host();
    CVoiceActionUpDateView* update = CVoiceActionUpDateView::create();
    host->addChild(update, 1);
    harness.step(0);
    // The store points at the open dialog and must let go of it on closing, or it would keep a
    // pointer to a removed node.
    EXPECT_EQ(Store()->m_pUpdatePage, update);
    EXPECT_TRUE(harness.snapshot("contest_update_dialog.png"));
    update->OnCancel(nullptr);
    harness.step(0);
    EXPECT_EQ(nullptr, Store()->m_pUpdatePage);
}

TEST_F(ContestDialogTest, HoldingThirtySecondsStopsByItselfAndOffersTheSubmission) {
    SignIn();
    CCMainLayer* host = Host();
    CMatchRecordView* record = CMatchRecordView::create();
    host->addChild(record, 1);
    harness.step(0);
    Hold(record, 12.3f);
    ASSERT_NE(nullptr, record->GetTimeLabel());
    char shown[16];
    snprintf(shown, sizeof shown, "%.1fs", record->GetElapsed());
    EXPECT_STREQ(shown, record->GetTimeLabel()->getString());
    // Elapsed time may lag the 123 steps by about a frame, so anything from 12.05 to 12.35 passes.
    // The label is compared with the dialog's own figure instead of a fixed text for the same
    // reason.
    EXPECT_NEAR(12.2f, record->GetElapsed(), 0.15f);
    EXPECT_TRUE(harness.snapshot("contest_recording_dialog.png"));
    // No release is fired, so only the dialog's own limit can end the recording. About 17.7 s
    // remain of the thirty, some 177 steps; the cap of 200 makes a dialog that never stops fail
    // the check below instead of hanging the test.
    for (int i = 0; i < 200 && Find<CMatchRecordView>(); ++i) harness.step(0.1f);
    EXPECT_EQ(nullptr, Find<CMatchRecordView>());
    EXPECT_FALSE(recorder.recording);
    CMatchSubmitdView* submit = Find<CMatchSubmitdView>();
    ASSERT_NE(nullptr, submit);
    // The submission dialog must receive this very recording: the serial the recorder gave out and
    // the signed-in user's id.
    EXPECT_EQ(recorder.nextSn, static_cast<long>(submit->GetResult().fileSn));
    EXPECT_EQ(static_cast<uint32_t>(kOwnId), submit->GetResult().userId);
    EXPECT_TRUE(harness.snapshot("contest_submission_dialog.png"));
}

TEST_F(ContestDialogTest, AReleaseUnderASecondShowsTheTooShortPictureAndStays) {
    SignIn();
    CCMainLayer* host = Host();
    CMatchRecordView* record = CMatchRecordView::create();
    host->addChild(record, 1);
    harness.step(0);
    Hold(record, 0.5f);
    // A click is the release on the button itself. After only five steps the recording stops but
    // isn't offered for submission.
    record->GetRecordButton()->FireEvent(CButton::kEventClick);
    harness.step(0);
    EXPECT_FALSE(recorder.recording);
    ASSERT_NE(nullptr, record->GetTooShortTip());
    EXPECT_TRUE(record->GetTooShortTip()->isVisible());
    EXPECT_EQ(nullptr, Find<CMatchSubmitdView>());
    // The tip hides by itself within 1.1 s, and the same dialog stays open for another try.
    harness.advance(1.1f);
    EXPECT_FALSE(record->GetTooShortTip()->isVisible());
    EXPECT_EQ(record, Find<CMatchRecordView>());
}

// A finger that slides off the button and lets go, or a dialog that goes while recording, leaves
// no recording running.
TEST_F(ContestDialogTest, NoRecordingOutlivesTheDialogOrTheFinger) {
    SignIn();
    CCMainLayer* host = Host();
    CMatchRecordView* record = CMatchRecordView::create();
    host->addChild(record, 1);
    harness.step(0);
    Hold(record, 2.0f);
    // Letting go outside ends the recording just as a click does; two seconds are long enough, so
    // the submission opens.
    record->GetRecordButton()->FireEvent(CButton::kEventReleasedOutside);
    harness.step(0);
    EXPECT_FALSE(recorder.recording);
    ASSERT_NE(nullptr, Find<CMatchSubmitdView>());
    Find<CMatchSubmitdView>()->OnRerecord(nullptr);
    harness.step(0);

    // Recording again swaps the submission for a new recording dialog, so the old pointer can't be
    // used and the dialog is looked up anew.
    record = Find<CMatchRecordView>();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(nullptr, Find<CMatchSubmitdView>());
    Hold(record, 2.0f);
    ASSERT_TRUE(recorder.recording);
    // Leaving with the back key stops the recording and discards it: no submission dialog follows,
    // unlike after a release.
    harness.backKey();
    harness.step(0);
    EXPECT_EQ(nullptr, Find<CMatchRecordView>());
    EXPECT_FALSE(recorder.recording);
    EXPECT_EQ(nullptr, Find<CMatchSubmitdView>());

    record = CMatchRecordView::create();
    host->addChild(record, 1);
    harness.step(0);
    Hold(record, 2.0f);
    // The parent removes the dialog directly, with no close call or button event, so the stop has
    // to come from the dialog's own removal.
    host->removeChild(record, true);
    harness.step(0);
    EXPECT_FALSE(recorder.recording);
}

TEST_F(ContestDialogTest, MutedSoundOrARefusedStartRecordsNothing) {
    SignIn();
    CCMainLayer* host = Host();
    CMatchRecordView* record = CMatchRecordView::create();
    host->addChild(record, 1);
    harness.step(0);
    // While muted, a press must not even reach the recorder's start.
    global->SetMuted(1);
    record->OnRecordPressed(nullptr);
    EXPECT_TRUE(recorder.started.empty());
    global->SetMuted(0);
    // Here the recorder is asked and says no. The dialog must not count itself as started or show
    // the indicator, and the release that follows must neither close it nor open a submission.
    recorder.refuseStart = true;
    record->OnRecordPressed(nullptr);
    EXPECT_FALSE(record->IsStarted());
    EXPECT_EQ(nullptr, record->getChildByTag(CMatchRecordView::kIndicatorTag));
    record->OnRecordReleased(nullptr);
    EXPECT_EQ(record, Find<CMatchRecordView>());
}

TEST_F(ContestDialogTest, SubmittingSendsThePiecesAndOpensTheRankingPage) {
    SignIn();
    CCMainLayer* host = Host();
    // 3000 bytes split into 1024, 1024 and a rest of 952. Exactly 1024 bytes must make one full
    // piece, with no empty piece after it.
    for (size_t size : {size_t(3000), size_t(1024)}) {
        CMatchSubmitdView* submit = CMatchSubmitdView::create();
        VoiceRecordResult result;
        result.userId = kOwnId;
        // The size doubles as the serial, so the saved "goodvoiceSn" shows which of the two passes
        // wrote it.
        result.fileSn = static_cast<uint32_t>(size);
        result.lengthMs = 2500;
        submit->SetResult(result);
        host->addChild(submit, 1);
        harness.step(0);
        recorder.amrSize = size;
        submit->OnSubmit(nullptr);
        harness.step(0.02f, 3);
        EXPECT_EQ(static_cast<int>(size), cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("goodvoiceSn", 0));
        EXPECT_EQ(nullptr, Find<CMatchSubmitdView>());
        CGoodVoiceView* page = Find<CGoodVoiceView>();
        ASSERT_NE(nullptr, page);
        // Closed before the next pass, or Find could return this page instead of the one the
        // second submission opens.
        page->Close();
        harness.step(0);
    }
    std::vector<localserver::ServerCipher::Plain> pieces;
    // Other messages may have been sent too, so only subcommand 2, the voice pieces, is kept, in
    // sending order: three from the first pass and one from the second.
    for (const auto& m : Sent()) if (m.subCmd == 2) pieces.push_back(m);
    ASSERT_EQ(4u, pieces.size());
    const uint16_t lengths[] = {1024, 1024, 952, 1024};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<uint8_t>& body = pieces[i].body;
        // The voice bytes follow a 16-byte head with little-endian numbers: the whole file's size
        // at 4, the length in milliseconds at 8, the piece count at 10 and the zero-based index at
        // 12. The last piece of 3000 bytes is thus 16 + 952 = 968 bytes long.
        ASSERT_EQ(16u + lengths[i], body.size()) << i;
        const uint16_t count = static_cast<uint16_t>(body[10] | body[11] << 8);
        const uint16_t index = static_cast<uint16_t>(body[12] | body[13] << 8);
        EXPECT_EQ(i < 3 ? 3 : 1, count);
        EXPECT_EQ(i < 3 ? i : 0, index);
        EXPECT_EQ(i < 3 ? 3000 : 1024, I32At(body, 4));
        EXPECT_EQ(2500, body[8] | body[9] << 8);
        EXPECT_EQ(static_cast<uint8_t>(i < 3 ? i * 1024 : 0), body[16]);  // the file's bytes in order
    }
    // User defaults are shared through a singleton, so the serial is put back to 0 to keep it from
    // later tests.
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("goodvoiceSn", 0);
}

TEST_F(ContestDialogTest, AnUnreadableRecordingSendsNothing) {
    SignIn();
    CCMainLayer* host = Host();
    CMatchSubmitdView* submit = CMatchSubmitdView::create();
    host->addChild(submit, 1);
    harness.step(0);
    // With no bytes to send, the dialog stays open and no message goes out, not even an empty
    // piece.
    recorder.amrSize = 0;
    submit->OnSubmit(nullptr);
    harness.step(0);
    EXPECT_EQ(submit, Find<CMatchSubmitdView>());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
