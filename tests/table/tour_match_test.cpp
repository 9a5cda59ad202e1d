/*
 * Runs the table scene on a stepped clock and checks the newcomer tour, the match panel with its
 * rank list and countdown, and the labels of a member room. Tests set up the user and the room,
 * feed server messages in through Msg, move time with h.advance and then read the nodes that game
 * hands out. Expected positions are written as offsets from the centre or the edges of a 1024 by
 * 768 screen. Timed checks sit a little before and a little after the moment of a change, so they
 * do not depend on the exact frame.
 */
#include "table/match/CMatchPanel.h"
#include "table/member/CMemberTableLabels.h"
#include "ui/labels/FitLabelWidth.h"
#include "table/tour/CNewcomerTour.h"
#include "core/util/TextUtil.h"
#include "tests/table/SeatMsgFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CH3Sprite.h"

using namespace cocos2d;
using tabletest::SeatMsgTest;

namespace {
constexpr float kFrame = 1.0f / 30;
}

// --- the tour ---

TEST_F(SeatMsgTest, TheTourShowsFourTipsTwoSecondsApartAndEnds) {
    // The last argument is the level. Level 5 still gets the tour, and the test for level 6 below
    // checks that it gets none.
    SignIn(kMe, "me", 0, 0, 0, 5);
    h.advance(0.9f);
    EXPECT_EQ(nullptr, game->GetTour());
    h.advance(0.2f);
    CNewcomerTour* tour = game->GetTour();
    ASSERT_NE(nullptr, tour);
    EXPECT_EQ(game->GetMainLayer(), tour->getParent());
    ASSERT_EQ(4u, tour->GetTips().size());
    // The index counts the tips shown so far, so it is already 1 while the first tip is on screen.
    EXPECT_EQ(1u, tour->GetTipIndex());
    ASSERT_NE(nullptr, tour->GetBubbleLabel());
    EXPECT_STREQ("按住可以跟玩家交流", tour->GetBubbleLabel()->getString());
    // The first tip ends at the chat button on the right edge: the bubble sits left of it.
    const float w = tour->GetBubbleLabel()->getContentSize().width;
    // The text width depends on the font, so the expected place is worked out from the measured
    // label. A label 100 wide would put the bubble at 979.5 - 50 = 929.5.
    EXPECT_FLOAT_EQ(1024 - 44.5f - w / 2, tour->GetBubble()->getPosition().x);
    EXPECT_FLOAT_EQ(768 - 115.5f, tour->GetBubble()->getPosition().y);
    // The pointer keeps to the button's x of 979.5 whatever the text width, 25.5 above the
    // bubble's own y.
    EXPECT_EQ(ccp(1024 - 44.5f, 768 - 115.5f + 25.5f), tour->GetBubblePointer()->getPosition());
    EXPECT_FLOAT_EQ(w + 64, tour->GetBubble()->getContentSize().width);
    EXPECT_TRUE(tour->GetBubblePointer()->isFlipY());

    // Tip n (from 0) shows 1 + 2n s after the table was built; the tour ends at 9 s.
    float now = 1.1f;
    // Takes a time since the table was built and advances by the difference, so calls must come in
    // rising order. The clock starts at 1.1 because 0.9 and 0.2 s have already passed.
    auto until = [&](float t) {
        h.advance(t - now);
        now = t;
    };
    const char* const later[] = {"可以发送可爱的表情", "可对游戏进行设置", "完成任务免费得金币"};
    const float x[] = {512 + 229.5f, 512 + 120, 512 - 180.5f};
    for (int i = 0; i < 3; ++i) {
        // For i = 0 the index is still 1 at 2.9 s and is 2 at 3.2 s. For i = 2 the same pair is
        // taken at 6.9 and 7.2 s, around the last tip.
        until(2.9f + 2 * i);
        EXPECT_EQ(static_cast<uint32_t>(i + 1), tour->GetTipIndex()) << i;
        until(3.2f + 2 * i);
        EXPECT_EQ(static_cast<uint32_t>(i + 2), tour->GetTipIndex()) << i;
        EXPECT_STREQ(later[i], tour->GetBubbleLabel()->getString());
        EXPECT_FLOAT_EQ(x[i], tour->GetBubble()->getPosition().x);  // centred on its button
        EXPECT_FLOAT_EQ(x[i], tour->GetBubbleLabel()->getPosition().x);
    }
    until(8.9f);
    EXPECT_NE(nullptr, tour->GetBubble());
    until(9.2f);
    EXPECT_EQ(nullptr, tour->GetBubble());
    EXPECT_TRUE(tour->GetTips().empty());
    EXPECT_EQ(0u, tour->getChildrenCount());
    // A timer left running after the end would put a new bubble up during these five seconds.
    h.advance(5.0f);
    EXPECT_EQ(0u, tour->getChildrenCount());
}

TEST_F(SeatMsgTest, NoTourFromLevelSix) {
    SignIn(kMe, "me", 0, 0, 0, 6);
    // Long enough to pass the first look at 1 s and any repeat half a second later.
    h.advance(3.0f);
    EXPECT_EQ(nullptr, game->GetTour());
}

TEST_F(SeatMsgTest, TheTourWaitsHalfASecondForALateProfile) {
    h.advance(1.1f);  // no user at 1 s
    EXPECT_EQ(nullptr, game->GetTour());
    SignIn(kMe, "me", 0, 0, 0, 1);
    // This makes 1.4 s. Signing in does not start the tour by itself; the next look at the user,
    // due at 1.5 s, does.
    h.advance(0.3f);
    EXPECT_EQ(nullptr, game->GetTour());
    h.advance(0.3f);  // looked at again 0.5 s later
    ASSERT_NE(nullptr, game->GetTour());
    EXPECT_EQ(1u, game->GetTour()->GetTipIndex());
}

TEST_F(SeatMsgTest, RestartingTheTourStartsAfresh) {
    SignIn(kMe, "me", 0, 0, 0, 1);
    h.advance(3.2f);
    CNewcomerTour* tour = game->GetTour();
    ASSERT_NE(nullptr, tour);
    EXPECT_EQ(2u, tour->GetTipIndex());
    // Restarted while the second tip is showing, so the old bubble has to go and the count has to
    // return to the first tip.
    tour->StartNewcomerTour();
    EXPECT_EQ(1u, tour->GetTipIndex());
    EXPECT_STREQ("按住可以跟玩家交流", tour->GetBubbleLabel()->getString());
    EXPECT_EQ(3u, tour->getChildrenCount());  // one bubble
}

// --- the match panel ---

TEST_F(SeatMsgTest, TheMatchPanelIsBuiltHidden) {
    CMatchPanel* panel = game->GetMatchPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(game->GetMatchLayer(), panel->getParent());
    ASSERT_NE(nullptr, panel->GetMatchButton());
    EXPECT_FALSE(panel->GetMatchButton()->isVisible());
    EXPECT_EQ(ccp(512 - 338.5f, 768 - 31.5f), panel->GetMatchButton()->getPosition());
    EXPECT_STREQ("00:00", panel->GetCountdownLabel()->getString());
    CCSprite* list = panel->GetRankList();
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(CMatchPanel::kRankListZ, list->getZOrder());
    // At y 945 the list is in its hidden place; sliding in brings it down to 767.5.
    EXPECT_EQ(ccp(512, 945), list->getPosition());
    EXPECT_STREQ("未上榜", panel->GetMyRankLabel()->getString());
    for (int row = 0; row < CMatchPanel::kRows; ++row) {
        EXPECT_STREQ("", panel->GetNameLabel(row)->getString());
        EXPECT_STREQ("总得分： 0", panel->GetScoreLabel(row)->getString());
        const ccColor3B colour = panel->GetScoreLabel(row)->getColor();
        // Comparing two truth values checks both directions: row 0 must be gold and every other
        // row must not be.
        EXPECT_EQ(row == 0, colour.r == 255 && colour.g == 215 && colour.b == 0) << row;
    }
    // An index past the last row gives null.
    EXPECT_EQ(nullptr, panel->GetNameLabel(4));
    EXPECT_EQ(CMatchPanel::kHidden, panel->GetPanelState());
    EXPECT_EQ(0, panel->IsMatchActive());
}

TEST_F(SeatMsgTest, TheMatchPollRunsEveryThreeSecondsOnlyWhileSeated) {
    EXPECT_EQ(1u, MatchPolls());  // at build
    h.advance(3.5f);
    EXPECT_EQ(1u, MatchPolls());  // not seated
    SignIn();
    Msg(120, SitBody(7, 0, kMe, "me"));
    // Three seconds hold one poll interval wherever in its cycle the timer stands.
    h.advance(3.0f);
    // The poll has to reach the server before it can be counted, so the test waits for the second
    // one, the first being the poll sent at build.
    ASSERT_TRUE(server.WaitUntil([&](const std::vector<Message>& all) {
        size_t n = 0;
        for (const Message& m : all) n += IsMatchPoll(m) ? 1 : 0;
        return n >= 2;
    }));
    Msg(121, TableUserBody(7, 0, kMe));  // I leave
    // At least two intervals pass here, so a poll that went on after leaving would raise the count
    // above 2.
    h.advance(6.5f);
    EXPECT_EQ(2u, MatchPolls());
    for (const Message& m : server.NonHeartbeats()) {
        if (IsMatchPoll(m)) {
            EXPECT_TRUE(m.packet.body.empty());
        }
    }
}

TEST_F(SeatMsgTest, TheRankListSlidesInAndAwayByItself) {
    CMatchPanel* panel = game->GetMatchPanel();
    CCSprite* list = panel->GetRankList();
    panel->OnMatchButton(nullptr);
    EXPECT_EQ(CMatchPanel::kSlidingIn, panel->GetPanelState());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(1, panel->IsAutoHidePending());
    // A quarter of a second into the slide the list must be strictly between its two resting
    // places, which shows that it moves and does not jump.
    h.advance(0.25f);
    EXPECT_GT(list->getPosition().y, 767.5f);
    EXPECT_LT(list->getPosition().y, 945.0f);
    panel->OnMatchButton(nullptr);  // moving: nothing
    EXPECT_EQ(CMatchPanel::kSlidingIn, panel->GetPanelState());
    h.advance(0.35f);
    EXPECT_EQ(CMatchPanel::kShown, panel->GetPanelState());
    EXPECT_FLOAT_EQ(767.5f, list->getPosition().y);
    panel->OnMatchButton(nullptr);  // shown: nothing
    EXPECT_EQ(CMatchPanel::kShown, panel->GetPanelState());
    h.advance(2.3f);  // 2.9 s after opening
    EXPECT_EQ(CMatchPanel::kShown, panel->GetPanelState());
    // Now 3.1 s after opening. The wait of 3 s runs from the press, not from the moment the list
    // arrived.
    h.advance(0.2f);
    EXPECT_EQ(CMatchPanel::kSlidingOut, panel->GetPanelState());
    EXPECT_EQ(0, panel->IsAutoHidePending());
    h.advance(0.6f);
    EXPECT_EQ(CMatchPanel::kHidden, panel->GetPanelState());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FLOAT_EQ(945.0f, list->getPosition().y);
    // Opened again, it hides again once, 3 s later.
    panel->OnMatchButton(nullptr);
    h.advance(3.7f);
    EXPECT_EQ(CMatchPanel::kHidden, panel->GetPanelState());
    // A second hide timer left over from the first opening, or a list that came back, would show
    // up in this extra time.
    h.advance(3.5f);
    EXPECT_EQ(CMatchPanel::kHidden, panel->GetPanelState());
}

TEST_F(SeatMsgTest, TheMatchButtonOpensTheList) {
    CMatchPanel* panel = game->GetMatchPanel();
    // The panel builds its button hidden, so it has to be shown before the tap at its position.
    panel->GetMatchButton()->setVisible(true);
    h.tap(512 - 338.5f, 768 - 31.5f);
    EXPECT_EQ(CMatchPanel::kSlidingIn, panel->GetPanelState());
}

TEST_F(SeatMsgTest, TheCountdownRunsOnlyWhileAMatchIsActiveAndStopsAtZero) {
    CMatchPanel* panel = game->GetMatchPanel();
    panel->SetSecondsToAward(62);
    // A tick with no active match must leave the 62 seconds alone.
    panel->OnMatchCountdown(1);
    EXPECT_EQ(62u, panel->GetSecondsToAward());
    panel->SetMatchActive(1);
    panel->schedule(schedule_selector(CMatchPanel::OnMatchCountdown), 1.0f);
    // The extra 0.05 s carries this check and the following ones past a tick instead of onto it.
    // The first tick takes 62 to 61, shown as 01:01.
    h.advance(1.05f);
    EXPECT_EQ(61u, panel->GetSecondsToAward());
    EXPECT_STREQ("01:01", panel->GetCountdownLabel()->getString());
    h.advance(1.0f);
    EXPECT_STREQ("01:00", panel->GetCountdownLabel()->getString());
    h.advance(1.0f);
    EXPECT_STREQ("00:59", panel->GetCountdownLabel()->getString());
    panel->SetSecondsToAward(1);
    h.advance(1.0f);
    EXPECT_STREQ("00:00", panel->GetCountdownLabel()->getString());
    // Two more ticks at zero: a count that went on down would no longer read 0 here.
    h.advance(2.0f);
    EXPECT_EQ(0u, panel->GetSecondsToAward());
    EXPECT_STREQ("00:00", panel->GetCountdownLabel()->getString());
}

// --- the member-table labels ---

TEST_F(SeatMsgTest, MemberLabelsOnlyInAMemberRoom) {
    SignIn();
    MemberRoom(false);
    TableRecord table;
    table.tableId = 7;
    table.ownerId = 101;
    global->SetTable(table);
    // The table, its owner and the seating are all in place, so the kind of room is the only
    // reason for the labels to be missing.
    SeatAll(0);
    EXPECT_EQ(nullptr, game->GetMemberLabels());
    EXPECT_EQ(0u, game->GetMemberLayer()->getChildrenCount());
}

TEST_F(SeatMsgTest, MemberLabelsNumberFirstOwnerWithTheOwnersSeating) {
    SignIn();
    MemberRoom(true);
    TableRecord table;
    table.tableId = 7;
    // The owner is neither me nor the guest, so the number can appear with my seating while the
    // owner's label still waits.
    table.ownerId = 101;
    global->SetTable(table);
    Msg(120, SitBody(7, 0, kMe, "me"));
    CMemberTableLabels* labels = game->GetMemberLabels();
    ASSERT_NE(nullptr, labels);
    ASSERT_NE(nullptr, labels->GetBackground());
    EXPECT_EQ(ccp(512 - 282.5f, 768), labels->GetBackground()->getPosition());
    ASSERT_NE(nullptr, labels->GetNumberLabel());
    EXPECT_STREQ("房号:7", labels->GetNumberLabel()->getString());
    EXPECT_EQ(ccp(512 - 391.5f, 768 - 52.5f), labels->GetNumberLabel()->getPosition());
    EXPECT_EQ(nullptr, labels->GetOwnerLabel());
    // Someone other than the owner sits down, which must not fill the owner's label.
    Msg(120, SitBody(7, 2, 102, "guest"));
    EXPECT_EQ(nullptr, labels->GetOwnerLabel());
    Msg(120, SitBody(7, 1, 101, "\xd5\xc5\xc8\xfd\xd5\xc5\xc8\xfd\xd5\xc5\xc8\xfd\xd5\xc5\xc8\xfd"));  // a long GBK name
    CCLabelTTF* owner = labels->GetOwnerLabel();
    ASSERT_NE(nullptr, owner);
    const std::string text = owner->getString();
    // The seat message carries GBK bytes and the label holds UTF-8, so this match also shows that
    // the name was converted.
    EXPECT_EQ(0u, text.find("房主:张"));
    EXPECT_LT(text.size(), std::string("房主:张三张三张三张三").size());  // cut to the width
    EXPECT_LE(FittedWidth(owner, 1.0f), CMemberTableLabels::kNameWidth + 0.5f);  // drawn width, scale 1 here
    EXPECT_EQ(ccp(512 - 391.5f, 768 - 20), owner->getPosition());
    // The plate, the number and the owner once each; the repeated seat messages must not add
    // copies.
    EXPECT_EQ(3u, labels->getChildrenCount());
}

TEST_F(SeatMsgTest, MemberLabelsShowAUsualOwnerNameWholeWithinThePlate) {
    SignIn();
    MemberRoom(true);
    TableRecord table;
    table.tableId = 104;
    table.ownerId = 101;
    global->SetTable(table);
    Msg(120, SitBody(104, 0, kMe, "me"));
    Msg(120, SitBody(104, 1, 101, "Player10001"));
    CCLabelTTF* owner = game->GetMemberLabels()->GetOwnerLabel();
    ASSERT_NE(nullptr, owner);
    EXPECT_STREQ("房主:Player10001", owner->getString());
    EXPECT_LE(FittedWidth(owner, 1.0f), CMemberTableLabels::kNameWidth + 0.5f);
    // It ends at the plate's right edge (anchored at its top right); the name's 110 from x reach
    // one unit past it.
    cocos2d::CCSprite* plate = game->GetMemberLabels()->GetBackground();
    EXPECT_LE(owner->getPositionX() + FittedWidth(owner, 1.0f), plate->getPositionX() + 1.5f);
}

TEST_F(SeatMsgTest, MemberLabelsWaitForTheTable) {
    SignIn();
    MemberRoom(true);
    Msg(120, SitBody(7, 0, kMe, "me"));  // the table is not known
    ASSERT_NE(nullptr, game->GetMemberLabels());
    EXPECT_NE(nullptr, game->GetMemberLabels()->GetBackground());
    // The plate does not need the table record, but the number does.
    EXPECT_EQ(nullptr, game->GetMemberLabels()->GetNumberLabel());
    TableRecord table;
    table.tableId = 7;
    table.ownerId = kMe;
    global->SetTable(table);
    Msg(120, SitBody(7, 0, kMe, "me"));  // again (the slot is taken; the labels still come)
    EXPECT_NE(nullptr, game->GetMemberLabels()->GetOwnerLabel());
    EXPECT_NE(nullptr, game->GetMemberLabels()->GetNumberLabel());
    EXPECT_EQ(3u, game->GetMemberLabels()->getChildrenCount());
}

// --- the picture ---

TEST_F(SeatMsgTest, SnapshotOfTheTourAndTheMatchPanel) {
    SignIn(kMe, "me", 0, 0, 0, 1);
    SeatAll(1);
    CMatchPanel* panel = game->GetMatchPanel();
    panel->GetMatchButton()->setVisible(true);
    panel->SetSecondsToAward(125);
    panel->SetMatchActive(1);
    // One tick by hand takes 125 to 124, so the label reads 02:04 in place of the 00:00 it was
    // built with.
    panel->OnMatchCountdown(1);
    panel->GetNameLabel(0)->setString("me");
    panel->GetScoreLabel(0)->setString("总得分： 120");
    panel->GetMyRankLabel()->setString("第5名：");
    // Row 0 was filled above and the loop starts at 1, so the first entry only keeps the index
    // equal to the row.
    const char* names[] = {"", "Lina", "Marek", "Tove"};
    for (int row = 1; row < 4; ++row) {
        panel->GetNameLabel(row)->setString(names[row]);
        panel->GetScoreLabel(row)->setString(FormatString("总得分： %d", 900 - 100 * row).c_str());
    }
    h.advance(1.1f);  // the tour's first tip
    panel->ToggleRankList();
    h.advance(0.7f);
    ASSERT_NE(nullptr, game->GetTour());
    ASSERT_EQ(CMatchPanel::kShown, panel->GetPanelState());
    EXPECT_TRUE(h.snapshot("table_tour_match.png"));
    // The advances add up to 5.2 s, past the third tip at 5 s. The list was opened 4.1 s ago,
    // enough for its 3 s wait and the slide out.
    h.advance(3.4f);  // the third tip; the list has slid away by itself
    ASSERT_EQ(CMatchPanel::kHidden, panel->GetPanelState());
    ASSERT_EQ(3u, game->GetTour()->GetTipIndex());
    EXPECT_TRUE(h.snapshot("table_tour_third_tip.png"));
}
