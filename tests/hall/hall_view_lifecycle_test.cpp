/*
 * Follows a hall through its life: what is built at once, what waits for a user, and what a login
 * sets off. Parts and pages are replaced by counters and recorders, so the tests check how often
 * and when the hall calls them, not what they draw. Time moves only through h.step and h.advance,
 * which lets a test stop just before and just after a timer is due. Some state, such as the
 * first-login flag and the number of notice checks, is kept in CGlobalData and so outlasts a
 * single hall.
 */
#include <string>

#include "data/stats/StatsCodes.h"
#include "tests/hall/HallViewFixture.h"
#include "ui/buttons/CButton.h"

using namespace halltest;
USING_NS_CC;

namespace {

// Counts the effects started with exactly this path; other entries in the audio history, such as
// music, are passed over.
int Plays(const char* file) {
    int n = 0;
    for (const CocosDenshion::AudioEvent& e : CocosDenshion::SimpleAudioEngine::history()) {
        if (e.op == "playEffect" && e.path == file) ++n;
    }
    return n;
}

} // namespace

TEST_F(HallViewTest, InitBuildsTheGroupsInOrderAndRunsTheLaterParts) {
    Open();
    CCArray* children = hall->getChildren();
    ASSERT_NE(children, nullptr);
    // The base page's busy overlay may still be there; the groups come in this order.
    std::vector<CCNode*> groups;
    for (CCObject* o : children->data()) {
        // Filtering keeps the order of the children, so the comparison below checks the order as
        // well as the presence of each group.
        if (dynamic_cast<CCMainLayer*>(o)) groups.push_back(static_cast<CCNode*>(o));
    }
    // In a new hall the strip layer is a direct child, between the main and the speaker groups.
    const std::vector<CCNode*> expected = {hall->GetMainGroup(), hall->GetMissionStripLayer(), hall->GetSpeakerGroup(),
                                           hall->GetMissionGroup(), hall->GetGuideGroup(), hall->GetTopBarGroup()};
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(parts[HallPart::kRoomCards], 1);
    EXPECT_EQ(parts[HallPart::kQuickStart], 1);
    EXPECT_EQ(parts[HallPart::kBottomBar], 1);
    ASSERT_NE(hall->GetSpeakerLayer(), nullptr);
    EXPECT_EQ(hall->GetSpeakerLayer()->getParent(), hall->GetSpeakerGroup());
    // One guide hint queued: the swipe hint at the right of the middle.
    ASSERT_EQ(hall->GetGuideQueue().size(), 1u);
    const CCGameHallView::GuideHint& hint = hall->GetGuideQueue()[0];
    EXPECT_EQ(hint.text, "\xe6\xbb\x91\xe5\x8a\xa8\xe5\xb1\x8f\xe5\xb9\x95\xe6\x98\xbe\xe7\xa4\xba\xe6\x9b\xb4\xe5\xa4\x9a"
                         "\xe6\x88\xbf\xe9\x97\xb4");
    EXPECT_EQ(hint.bubble, ccp(1024 - 225, 384));
    // The hand is placed from the bubble: (799 + 52.5, 384 - 95.5) gives (851.5, 288.5).
    EXPECT_EQ(hint.hand, ccp(1024 - 225 + 52.5f, 384 - 95.5f));
    EXPECT_EQ(agent.hallEnters, 1);
    EXPECT_EQ(Plays("GameHall.mp3"), 1);
}

TEST_F(HallViewTest, TheOneShotRefreshWaitsForAUserThenTheLabelsFollowEverySecond) {
    Open();
    // Two seconds without a user must not use up the one-shot refresh; it has to be still waiting
    // at the sign-in below.
    h.advance(2.0f);
    EXPECT_FALSE(hall->IsUserShown());
    EXPECT_EQ(parts[HallPart::kMissionStrip], 0);

    SignIn("Ana", 100, 5);
    h.step(1.0f / 30);
    EXPECT_TRUE(hall->IsUserShown());
    EXPECT_EQ(std::string(hall->GetGoldLabel()->getString()), "100");
    EXPECT_EQ(std::string(hall->GetNameLabel()->getString()), "Ana");
    // The labels needed one frame, but the mission strip has a short timer of its own and needs a
    // little more time.
    h.advance(0.1f);
    EXPECT_EQ(parts[HallPart::kMissionStrip], 1);  // ran once with a user, then stopped

    // Later changes reach the labels through the one-second refresh, not at once.
    IUser* user = CGlobalData::GetInstance()->GetUser();
    user->SetGold(250);
    user->SetYuanbao(9);
    user->SetNickname("Bea");
    h.step(0.0f);
    EXPECT_EQ(std::string(hall->GetGoldLabel()->getString()), "100");
    // Slightly more than the one-second interval, so one refresh is sure to fall inside it.
    h.advance(1.05f);
    EXPECT_EQ(std::string(hall->GetGoldLabel()->getString()), "250");
    EXPECT_EQ(std::string(hall->GetIngotLabel()->getString()), "9");
    EXPECT_EQ(std::string(hall->GetNameLabel()->getString()), "Bea");
    h.advance(1.0f);
    EXPECT_EQ(parts[HallPart::kMissionStrip], 1);
}

TEST_F(HallViewTest, TheGuideTimerRetriesUntilAUserExists) {
    Open();
    h.advance(3.1f);
    EXPECT_EQ(parts[HallPart::kGuideHand], 0);  // no user: retried 1.5 s later
    SignIn();
    // The last try without a user came at about 3 s, so the next is due at about 4.5 s. This stops
    // at 4.1 s, before it, and the next advance reaches 4.7 s, after it.
    h.advance(1.0f);
    EXPECT_EQ(parts[HallPart::kGuideHand], 0);
    h.advance(0.6f);
    EXPECT_EQ(parts[HallPart::kGuideHand], 1);
    // After a success the timer is finished, so more time must not show the hand again.
    h.advance(5.0f);
    EXPECT_EQ(parts[HallPart::kGuideHand], 1);
}

TEST_F(HallViewTest, AfterTheFirstLoginEachEntryChecksTheNoticeAtMostThreeTimesPerProcess) {
    CGlobalData* global = CGlobalData::GetInstance();
    // First entry: the first-login flag is set, so the hall reports its entry and checks nothing.
    Open();
    EXPECT_EQ(parts[HallPart::kCheckNotice], 0);
    // With the flag cleared, the following entries count as later ones and may check the notice.
    global->SetDailySignInPending(0);
    for (int entry = 0; entry < 5; ++entry) {
        CCGameHallView* again = CCGameHallView::create();
        h.runNode(again);
    }
    EXPECT_EQ(parts[HallPart::kCheckNotice], 3);
    // The count is global, so a new hall does not start again from zero: five entries give three
    // checks.
    EXPECT_EQ(global->GetNoticeChecks(), 3);
    // Other nodes have taken the screen since, so the fixture must not go on using the first hall.
    hall = nullptr;
}

TEST_F(HallViewTest, TheFirstEntryReportsTheHallAction) {
    Open();
    // The report goes out over HTTP in the background. The last argument steps the engine between
    // polls, so the hall keeps running while the test waits.
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            for (const testsupport::HttpRecordedRequest& r : stats.requests()) {
                if (r.body.find("act=1&val=2") != std::string::npos) return true;
            }
            return false;
        },
        std::chrono::milliseconds(5000), [&] { h.step(0.0f); }));
}

TEST_F(HallViewTest, LoginOkChecksTheNoticeAndOpensTheDailySignOnceTwoSecondsLater) {
    Open();
    SignIn("Lumi", 1, 1, 1, 0, 3);  // a sign-in is due
    hall->OnLoginOk();
    EXPECT_EQ(parts[HallPart::kCheckNotice], 1);
    // The flag is cleared at once, not when the page opens, so it cannot serve a second login in
    // the meantime.
    EXPECT_EQ(CGlobalData::GetInstance()->IsDailySignInPending(), 0);
    // Stops at 1.9 s and then at 2.1 s, on either side of the two-second delay.
    h.advance(1.9f);
    EXPECT_TRUE(pages[HallPage::kDailySign].requests.empty());
    h.advance(0.2f);
    EXPECT_EQ(pages[HallPage::kDailySign].requests.size(), 1u);
    // The next login: the flag is gone, so no second sign-in page.
    hall->OnLoginOk();
    h.advance(2.5f);
    EXPECT_EQ(pages[HallPage::kDailySign].requests.size(), 1u);
    EXPECT_EQ(parts[HallPart::kCheckNotice], 2);
}

TEST_F(HallViewTest, NoDailySignWhenNoneIsDue) {
    Open();
    // Only the last argument differs in meaning from the test above: with 0xFFFF no sign-in is
    // due, although this is still the first login.
    SignIn("Lumi", 1, 1, 1, 0, 0xFFFF);
    hall->OnLoginOk();
    h.advance(2.5f);
    EXPECT_TRUE(pages[HallPage::kDailySign].requests.empty());
}

TEST_F(HallViewTest, SpeakerMessagesAndCountGoToTheStrip) {
    std::vector<std::string> lines;
    std::vector<int32_t> counts;
    HallSpeakerOps ops;
    ops.addMessage = [&](CCNode*, const char* text, int32_t colour) { lines.push_back(text + std::to_string(colour)); };
    ops.setSpeakerCount = [&](CCNode*, int32_t count) { counts.push_back(count); };
    // Installed before Open, so the hall finds these functions when it deals with its speaker
    // strip.
    SetHallSpeakerOps(ops);
    Open();
    hall->AddSpeakerMessage("hello", 0xFF0000);
    // The colour is joined to the text as a decimal number, and 0xFF0000 is 16711680. No user is
    // needed for a message.
    EXPECT_EQ(lines, (std::vector<std::string>{"hello16711680"}));
    SignIn();  // four loudspeakers (item 11)
    h.step(0.0f);
    EXPECT_EQ(counts, (std::vector<int32_t>{4}));
    // Clearing the flag shows that the refresh sets it again, besides passing on the count a
    // second time.
    CGlobalData::GetInstance()->SetSpeakerReady(0);
    hall->RefreshSpeakerCount();
    EXPECT_EQ(CGlobalData::GetInstance()->IsSpeakerReady(), 1);
    EXPECT_EQ(counts.size(), 2u);
}

TEST_F(HallViewTest, TheTableListWithoutItsViewStillSwitchesTheHall) {
    Open();
    hall->ShowTableList();
    EXPECT_TRUE(hall->IsTableListShown());
    // The return button is hidden in a new hall and appears with the table list, even though no
    // list view could be made.
    EXPECT_TRUE(hall->GetReturnButton()->isVisible());
    EXPECT_EQ(hall->GetTableView(), nullptr);
    EXPECT_TRUE(h.logged("Cocos2d: hall: no member-table list registered"));
    hall->OnReturnClicked();  // not in a member-table room: nothing is sent or changed
    EXPECT_EQ(CGlobalData::GetInstance()->GetLoginPhase(), 0);
}
