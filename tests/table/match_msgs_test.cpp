// The match messages at the table (82/100, 82/101, 82/102) and the two match dialogs.
#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "table/match/CMatchPanel.h"
#include "table/match/CMatchPrizeDlg.h"
#include "table/match/CMatchWelcomeDlg.h"
#include "tests/table/SeatMsgFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/windows/CTipBox.h"

using namespace cocos2d;
using tabletest::SeatMsgTest;

namespace {
// The length of one engine step, enough here for a touch or a removal to take effect before the
// next check.
constexpr float kFrame = 1.0f / 30;

// The fields of a ranking row that the tests vary. StateBody and ResultBody both write it as two
// i32 values followed by the name.
struct Row {
    int32_t score;
    std::string name;
};

std::vector<uint8_t> Bytes(const PacketBuffer& b) { return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize()); }

// Builds the body of 82/100: a head of 1 + 4 + 4 + 4 + 4 + 4 = 21 bytes, then the rows. The row
// count is taken from the vector, so a body with a wrong count has to be patched afterwards.
std::vector<uint8_t> StateBody(uint8_t inMatch, int32_t rank, int32_t score, uint32_t timeLeftMs,
                               const std::vector<Row>& rows) {
    PacketBuffer b;
    b.AppendU8(inMatch);
    b.AppendI32(rank);
    b.AppendI32(score);
    b.AppendU32(timeLeftMs);
    b.AppendU32(static_cast<uint32_t>(rows.size()));
    b.AppendU32(0);
    for (const Row& r : rows) {
        b.AppendI32(77);
        b.AppendI32(r.score);
        b.AppendString(r.name.c_str());
    }
    return Bytes(b);
}

// One prize record of an 82/101 group. On the wire it takes 16 bytes, because ResultBody adds a
// fourth i32 of zero.
struct Record {
    int32_t kind;
    int32_t amount;
    int32_t itemId;
};

// Builds the body of 82/101: a 16-byte head, the ranking rows, then the prize groups, each led by
// its own record count. Groups follow the places, so the group at index rank - 1 belongs to the
// player's rank.
std::vector<uint8_t> ResultBody(int32_t rank, const std::vector<Row>& rows, const std::vector<std::vector<Record>>& groups) {
    PacketBuffer b;
    b.AppendI32(rank);
    b.AppendI32(0);
    b.AppendU32(static_cast<uint32_t>(rows.size()));
    b.AppendU32(static_cast<uint32_t>(groups.size()));
    if (rows.empty()) {
        // With no rows the body still carries nine zero bytes, the size of one row with an empty
        // name (4 + 4 + 1). Without them the reader would take the first group's bytes for that
        // row.
        for (int i = 0; i < 9; ++i) b.AppendU8(0);
    }
    for (const Row& r : rows) {
        b.AppendI32(1);
        b.AppendI32(r.score);
        b.AppendString(r.name.c_str());
    }
    for (const auto& g : groups) {
        b.AppendU32(static_cast<uint32_t>(g.size()));
        for (const Record& r : g) {
            b.AppendI32(r.kind);
            b.AppendI32(r.amount);
            b.AppendI32(r.itemId);
            b.AppendI32(0);
        }
    }
    return Bytes(b);
}

// u16 kind, u16 amount, u16 item id, u16 unused, twice.
std::vector<uint8_t> InfoBody(uint16_t kind, uint16_t amount, uint16_t item, uint16_t mysteryAmount) {
    PacketBuffer b;
    // The uint16_t(0) casts are needed: a braced list in a range-for must have a single element
    // type, and a plain 0 would be an int. The eight values make 16 bytes, with the mystery amount
    // in sixth place.
    for (uint16_t v : {kind, amount, item, uint16_t(0), uint16_t(0), mysteryAmount, uint16_t(0), uint16_t(0)}) b.AppendU16(v);
    return Bytes(b);
}

// Gives a missing label a text of its own, so it fails a comparison instead of crashing the test
// and can't be confused with a label that is present but empty.
std::string Text(CCLabelTTF* label) { return label ? label->getString() : std::string("<none>"); }

}  // namespace

// Drives the match messages through the game's own handler and reads the result off the panel and
// the children of the game node. Dialogs and tip boxes are searched for by type, so a null result
// means none is showing.
class MatchMsgTest : public SeatMsgTest {
protected:
    void SetUp() override {
        SeatMsgTest::SetUp();
        // The sign-in supplies the name of the player's own row; a state body carries only that
        // player's rank and score.
        SignIn(kMe, "me");
        panel = game->GetMatchPanel();
        ASSERT_NE(nullptr, panel);
    }
    void Match(uint16_t sub, const std::vector<uint8_t>& body) {
        game->OnMatchMsg(82, sub, body.data(), static_cast<uint16_t>(body.size()));
    }
    CMatchPanel* panel = nullptr;
};

TEST_F(MatchMsgTest, ARunningStateShowsTheButtonTheClockAndCountsDown) {
    // The time left comes in milliseconds: 125000 ms is 125 s, shown as 2 * 60 + 5, "02:05".
    Match(100, StateBody(1, 2, 900, 125000, {{5000, "ann"}, {3000, "bob"}, {900, "me"}}));
    EXPECT_EQ(1, panel->IsMatchActive());
    EXPECT_TRUE(panel->GetMatchButton()->isVisible());
    EXPECT_EQ(125u, panel->GetSecondsToAward());
    EXPECT_EQ("02:05", Text(panel->GetCountdownLabel()));
    // The rank list slides in on the first running state.
    EXPECT_EQ(CMatchPanel::kSlidingIn, panel->GetPanelState());
    // The extra 0.05 s puts this check and the next one just past a whole second (1.05 s and 2.05
    // s), so rounding in the frame steps can't decide which value is seen.
    h.advance(1.05f);
    EXPECT_EQ("02:04", Text(panel->GetCountdownLabel()));
    h.advance(1.0f);
    EXPECT_EQ("02:03", Text(panel->GetCountdownLabel()));

    // The match ends: the button hides and the clock stops.
    Match(100, StateBody(0, 0, 0, 0, {}));
    EXPECT_EQ(0, panel->IsMatchActive());
    EXPECT_FALSE(panel->GetMatchButton()->isVisible());
    h.advance(3.0f);
    // The closing state carries a time of 0, yet the clock keeps its last value, 125 - 2 = 123 s.
    // Ending a match freezes the countdown and does not reset it.
    EXPECT_EQ("02:03", Text(panel->GetCountdownLabel()));
    EXPECT_EQ(123u, panel->GetSecondsToAward());
}

TEST_F(MatchMsgTest, RankingRowsFillTheFirstThreePlacesAndMyRow) {
    // Four rows are sent but the panel shows three places, so "dan" must not appear. Rank 4 and
    // score 321 go to row 0, the player's own, whatever the ranking rows say.
    Match(100, StateBody(1, 4, 321, 60000, {{5000, "\xd5\xc5\xc8\xfd"}, {3000, "bob"}, {2000, "cat"}, {1000, "dan"}}));
    EXPECT_EQ("张三", Text(panel->GetNameLabel(1)));  // GBK names are shown converted
    EXPECT_EQ("总得分： 5000", Text(panel->GetScoreLabel(1)));
    EXPECT_EQ("bob", Text(panel->GetNameLabel(2)));
    EXPECT_EQ("cat", Text(panel->GetNameLabel(3)));
    EXPECT_EQ("总得分： 2000", Text(panel->GetScoreLabel(3)));
    EXPECT_EQ("第4名：", Text(panel->GetMyRankLabel()));
    EXPECT_EQ("me", Text(panel->GetNameLabel(0)));
    EXPECT_EQ("总得分： 321", Text(panel->GetScoreLabel(0)));

    // One row later: rows 2 and 3 are emptied; unranked shows "未上榜".
    Match(100, StateBody(1, 0, 0, 60000, {{7000, "ann"}}));
    EXPECT_EQ("ann", Text(panel->GetNameLabel(1)));
    EXPECT_EQ("总得分： 7000", Text(panel->GetScoreLabel(1)));
    for (int row : {2, 3}) {
        EXPECT_EQ("", Text(panel->GetNameLabel(row))) << row;
        // An emptied row loses its number but keeps the score caption. Leaving the labels
        // untouched would show "bob" and "cat" from the previous state.
        EXPECT_EQ("总得分： ", Text(panel->GetScoreLabel(row))) << row;
    }
    EXPECT_EQ("未上榜", Text(panel->GetMyRankLabel()));
}

TEST_F(MatchMsgTest, TheFirstRunningStateWelcomesWithATipBoxOnce) {
    Match(100, StateBody(0, 0, 0, 0, {}));
    // A state with no match running must not use up the welcome, or the first real one would go
    // unannounced.
    EXPECT_EQ(0, panel->IsWelcomeShown());
    EXPECT_EQ(nullptr, h.findByType<CTipBox>(game));
    Match(100, StateBody(1, 0, 0, 60000, {}));
    EXPECT_EQ(1, panel->IsWelcomeShown());
    CTipBox* tip = h.findByType<CTipBox>(game);
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(game, tip->getParent());
    EXPECT_EQ(10, tip->getZOrder());
    EXPECT_FLOAT_EQ(150, tip->getPositionY());
    EXPECT_TRUE(tip->m_bAutoClose);
    EXPECT_FLOAT_EQ(3.0f, tip->m_fAutoCloseDelay);
    EXPECT_EQ(nullptr, h.findByType<CMatchWelcomeDlg>(game));
    // A later running state, or 82/102 after it, shows nothing more.
    h.advance(5.0f);
    EXPECT_EQ(nullptr, h.findByType<CTipBox>(game));
    // The prizes arrive too late here: the welcome has been given, so they must not bring up the
    // dialog at the next state.
    Match(102, InfoBody(4, 1, 1, 1));
    Match(100, StateBody(1, 0, 0, 50000, {}));
    EXPECT_EQ(nullptr, h.findByType<CTipBox>(game));
    EXPECT_EQ(nullptr, h.findByType<CMatchWelcomeDlg>(game));
}

TEST_F(MatchMsgTest, MatchPrizesBeforeTheFirstStateWelcomeWithTheDialog) {
    // The prizes alone are only stored. The running state that follows picks the dialog over the
    // tip box because they are there, so the order of the two messages decides which welcome
    // appears.
    Match(102, InfoBody(4, 1, 1, 2));
    EXPECT_EQ(1, game->HasMatchInfo());
    EXPECT_EQ(nullptr, h.findByType<CMatchWelcomeDlg>(game));
    Match(100, StateBody(1, 0, 0, 60000, {}));
    EXPECT_EQ(nullptr, h.findByType<CTipBox>(game));
    CMatchWelcomeDlg* dialog = h.findByType<CMatchWelcomeDlg>(game);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(10, dialog->getZOrder());
    EXPECT_NE(nullptr, dialog->GetPrizeIcon());
    EXPECT_NE(nullptr, dialog->GetMysteryIcon());
    // It goes by itself 10 s after it was built.
    h.advance(9.8f);
    EXPECT_NE(nullptr, h.findByType<CMatchWelcomeDlg>(game));
    // The two steps bracket the limit: 9.8 s is still short of 10 s, and 9.8 + 0.4 = 10.2 s is
    // past it.
    h.advance(0.4f);
    EXPECT_EQ(nullptr, h.findByType<CMatchWelcomeDlg>(game));
}

TEST_F(MatchMsgTest, AShortMatchInfoIsIgnored) {
    const std::vector<uint8_t> info = InfoBody(4, 1, 1, 2);
    // One byte less than the 16 that InfoBody builds, so the last u16 is incomplete and nothing
    // may be stored.
    game->OnMatchMsg(82, 102, info.data(), 15);
    EXPECT_EQ(0, game->HasMatchInfo());
}

TEST_F(MatchMsgTest, TruncatedMatchStatesChangeNothing) {
    // The body is 21 + 12 + 12 = 45 bytes long. A cut at 33 is the subtle one: it ends exactly
    // after the first row, so only the count of 2 tells that something is lacking.
    const std::vector<uint8_t> full = StateBody(1, 2, 900, 125000, {{5000, "ann"}, {3000, "bob"}});
    // Every cut: inside the head, inside a row, a name without its NUL.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        game->OnMatchMsg(82, 100, full.data(), static_cast<uint16_t>(cut));
        ASSERT_EQ(0, panel->IsMatchActive()) << cut;
        // Nothing may be applied until the whole body has been read. Otherwise a cut inside the
        // rows would already have started the match and spent the one welcome.
        ASSERT_EQ(0, panel->IsWelcomeShown()) << cut;
        ASSERT_EQ("", Text(panel->GetNameLabel(1))) << cut;
    }
    // A row count far beyond the body.
    std::vector<uint8_t> lying = StateBody(1, 2, 900, 125000, {{5000, "ann"}});
    // The row count starts at offset 1 + 4 + 4 + 4 = 13. With all four bytes 0xFF it reads
    // 4294967295, in either byte order, and the one real row can't satisfy it.
    lying[13] = 0xFF, lying[14] = 0xFF, lying[15] = 0xFF, lying[16] = 0xFF;
    Match(100, lying);
    EXPECT_EQ(0, panel->IsMatchActive());
    EXPECT_FALSE(panel->GetMatchButton()->isVisible());
    // The uncut body is accepted at the end, which shows that the earlier ones were refused for
    // their length and not for their content.
    Match(100, full);
    EXPECT_EQ(1, panel->IsMatchActive());
}

TEST_F(MatchMsgTest, AResultOutsideThePlacesShowsTheToastAndPollsWhenSeated) {
    game->SetSeated(1);
    const size_t pollsBefore = MatchPolls();
    Match(100, StateBody(1, 0, 0, 60000, {}));
    Match(101, ResultBody(0, {}, {}));
    // The result ends the wait at once: the clock drops from 60 s to zero without any time being
    // advanced.
    EXPECT_EQ(0u, panel->GetSecondsToAward());
    EXPECT_EQ("00:00", Text(panel->GetCountdownLabel()));
    EXPECT_EQ(std::vector<std::string>{"太可惜了，你没能入围，再接再厉呦^_^"}, Toasts());
    EXPECT_EQ(nullptr, h.findByType<CMatchPrizeDlg>(game));
    // The poll has to reach the test server first, so the test waits for the count to grow past
    // pollsBefore instead of comparing it immediately.
    EXPECT_TRUE(server.WaitUntil([&](const std::vector<Message>& all) {
        size_t polls = 0;
        for (const Message& m : all) polls += IsMatchPoll(m) ? 1 : 0;
        return polls > pollsBefore;
    }));
}

TEST_F(MatchMsgTest, APlaceWinsTheFirstPrizeOfItsGroupWithAnAmount) {
    // Rank 2 selects the second group. Its first record has amount 0 and is passed over, 500 is
    // the first real amount and wins, and the 800 behind it is not considered.
    Match(101, ResultBody(2, {{900, "a"}, {800, "b"}},
                          {{{0, 100, 0}}, {{1, 0, 0}, {0, 500, 0}, {0, 800, 0}}, {{0, 50, 0}}}));
    CMatchPrizeDlg* dialog = h.findByType<CMatchPrizeDlg>(game);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("恭喜您获得第 2 名", Text(dialog->GetRankLabel()));
    EXPECT_EQ("500 金币", Text(dialog->GetPrizeLabel()));
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(MatchMsgTest, AGroupOfZeroAmountsGivesItsLastRecord) {
    Match(101, ResultBody(1, {{900, "a"}}, {{{1, 0, 0}, {2, 0, 0}}}));
    CMatchPrizeDlg* dialog = h.findByType<CMatchPrizeDlg>(game);
    ASSERT_NE(nullptr, dialog);
    // Amount 0: only the rank and the button.
    EXPECT_EQ(nullptr, dialog->GetPrizeLabel());
    EXPECT_EQ(nullptr, dialog->GetIcon());
    EXPECT_NE(nullptr, dialog->GetOkButton());
}

TEST_F(MatchMsgTest, APlaceAboveThreeGetsTheDialogWithoutAPrize) {
    // The fourth group does hold 100, but prizes go to the first three places only, so it must not
    // be shown. The empty row list also makes the reader step over the nine zero bytes before the
    // groups.
    Match(101, ResultBody(4, {}, {{{0, 100, 0}}, {{0, 100, 0}}, {{0, 100, 0}}, {{0, 100, 0}}}));
    CMatchPrizeDlg* dialog = h.findByType<CMatchPrizeDlg>(game);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("恭喜您获得第 4 名", Text(dialog->GetRankLabel()));
    EXPECT_EQ(nullptr, dialog->GetPrizeLabel());
}

TEST_F(MatchMsgTest, TruncatedMatchResultsAreIgnored) {
    game->SetSeated(1);
    Match(100, StateBody(1, 0, 0, 60000, {}));
    // The length is 16 + 10 + 20 + 20 = 66 bytes. A cut at 46 leaves the first group whole and
    // drops the second, the very one that rank 2 needs.
    const std::vector<uint8_t> full = ResultBody(2, {{900, "a"}}, {{{0, 100, 0}}, {{0, 500, 0}}});
    for (size_t cut = 0; cut < full.size(); ++cut) {
        game->OnMatchMsg(82, 101, full.data(), static_cast<uint16_t>(cut));
        ASSERT_EQ(nullptr, h.findByType<CMatchPrizeDlg>(game)) << cut;
        ASSERT_TRUE(Toasts().empty()) << cut;
        // A refused result must leave the clock alone as well. No time is advanced in the loop, so
        // it still reads exactly 60.
        ASSERT_EQ(60u, panel->GetSecondsToAward()) << cut;
    }
    // n = 0 with its stand-in row missing.
    std::vector<uint8_t> noRow = ResultBody(0, {}, {});
    // Keeps the 16-byte head and eight of the nine zero bytes, so the row lacks just the end of
    // its empty name.
    noRow.resize(16 + 8);
    Match(101, noRow);
    EXPECT_TRUE(Toasts().empty());
    Match(101, full);
    EXPECT_NE(nullptr, h.findByType<CMatchPrizeDlg>(game));
}

TEST_F(MatchMsgTest, OtherSubsOfTheMatchMainAreDropped) {
    // The body is a valid running state, so the sub number is the only ground for dropping it.
    const std::vector<uint8_t> body = StateBody(1, 0, 0, 60000, {});
    Match(103, body);
    Match(1, body);
    EXPECT_EQ(0, panel->IsMatchActive());
}

// --- the dialogs on their own ---

class MatchDialogTest : public SeatMsgTest {};

TEST_F(MatchDialogTest, AWelcomePrizeThatIsNoItemShowsNoIconButKeepsTheSpace) {
    RewardEntry item;
    item.kind = REWARD_ITEM;
    item.itemId = 1;
    RewardEntry gold;
    gold.kind = 0;
    gold.amount = 100;
    RewardEntry mystery;
    // The kind keeps its default, since the amount alone decides whether there is a mystery row.
    mystery.amount = 1;
    // The layout is checked straight after create(), with no parent and no frame run, so all
    // positions must be set during creation.
    CMatchWelcomeDlg* withItem = CMatchWelcomeDlg::create(item, mystery);
    CMatchWelcomeDlg* withGold = CMatchWelcomeDlg::create(gold, mystery);
    ASSERT_NE(nullptr, withItem);
    ASSERT_NE(nullptr, withGold);
    EXPECT_NE(nullptr, withItem->GetPrizeIcon());
    EXPECT_EQ(nullptr, withGold->GetPrizeIcon());
    // Lines 0..3 from 260 down by 16.25; then 21.25 lower; the item row takes 55 more.
    EXPECT_FLOAT_EQ(260 - 3 * 16.25f, withGold->GetTextLine(3)->getPositionY());
    // In numbers: 260 - 65 - 21.25 = 173.75. With gold the mystery icon stands there, with its two
    // text lines at 181.25 and 165. With an item the prize icon takes 173.75 and the mystery icon
    // moves down to 118.75.
    const float afterText = 260 - 4 * 16.25f - 21.25f;
    EXPECT_FLOAT_EQ(afterText, withGold->GetMysteryIcon()->getPositionY());
    EXPECT_FLOAT_EQ(afterText + 7.5f, withGold->GetTextLine(4)->getPositionY());
    EXPECT_FLOAT_EQ(afterText + 7.5f - 16.25f, withGold->GetTextLine(5)->getPositionY());
    EXPECT_FLOAT_EQ(afterText, withItem->GetPrizeIcon()->getPositionY());
    EXPECT_FLOAT_EQ(afterText - 55, withItem->GetMysteryIcon()->getPositionY());
    EXPECT_EQ(0, withGold->getOpacity());
    EXPECT_EQ(withGold->GetBackground(), withGold->GetFrameNode());

    // No mystery amount: no mystery row.
    CMatchWelcomeDlg* plain = CMatchWelcomeDlg::create(gold, RewardEntry());
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->GetMysteryIcon());
    EXPECT_EQ(nullptr, plain->GetTextLine(4));
}

TEST_F(MatchDialogTest, TheWelcomeClosesOnItsButtonAndOnATouchOutside) {
    RewardEntry none;
    CMatchWelcomeDlg* dialog = CMatchWelcomeDlg::create(none, none);
    ASSERT_NE(nullptr, dialog);
    // By cocos2d convention create() returns an autoreleased node, so the parent has to take hold
    // of it before a frame is run.
    game->addChild(dialog, 10);
    h.step(kFrame);
    // The confirm button sits at (width / 2, 60) of the background, drawn at scale 2 around the centre.
    CCSprite* back = dialog->GetBackground();
    // Converting from the background's own space takes its scale and position into account, so the
    // tap hits the button wherever the dialog is centred.
    const CCPoint button = back->convertToWorldSpace(ccp(back->getContentSize().width / 2, 60));
    h.tap(button.x, button.y);
    h.step(kFrame);
    EXPECT_EQ(nullptr, h.findByType<CMatchWelcomeDlg>(game));

    dialog = CMatchWelcomeDlg::create(none, none);
    game->addChild(dialog, 10);
    h.step(kFrame);
    // A point close to the corner of the screen, clear of the background, where a touch closes the
    // dialog just as the button does.
    h.tap(5, 5);
    h.step(kFrame);
    EXPECT_EQ(nullptr, h.findByType<CMatchWelcomeDlg>(game));
}

TEST_F(MatchDialogTest, APrizeDialogOfGoldShowsTheGoldIconAndAmount) {
    CMatchPrizeDlg::Prize gold;
    gold.kind = 0;
    gold.amount = 500;
    CMatchPrizeDlg* dialog = CMatchPrizeDlg::create(1, gold);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("500 金币", Text(dialog->GetPrizeLabel()));
    ASSERT_NE(nullptr, dialog->GetIcon());
    EXPECT_NE(nullptr, dialog->GetIconFrame());
    EXPECT_FLOAT_EQ(0.8f, dialog->GetIcon()->getScale());
    game->addChild(dialog);
    // The prize dialog closes by itself too; 10.2 s is enough for that.
    h.advance(10.2f);
    EXPECT_EQ(nullptr, h.findByType<CMatchPrizeDlg>(game));

    // An item: its icon and its name from the item table.
    CMatchPrizeDlg::Prize item;
    item.kind = REWARD_ITEM;
    item.amount = 1;
    item.itemId = 1;
    dialog = CMatchPrizeDlg::create(3, item);
    ASSERT_NE(nullptr, dialog);
    // An item is labelled with its name alone. The amount of 1 is not written out, unlike the 500
    // of the gold prize.
    EXPECT_EQ("记牌器", Text(dialog->GetPrizeLabel()));
    EXPECT_NE(nullptr, dialog->GetIcon());
    game->addChild(dialog);
    h.step(kFrame);
    // The click is fired on the button directly, and the check follows without a frame in between,
    // so the dialog must leave its parent within the handler.
    dialog->GetOkButton()->FireEvent(CButton::kEventClick);
    EXPECT_EQ(nullptr, h.findByType<CMatchPrizeDlg>(game));
}

TEST_F(MatchDialogTest, APrizeRecordIsReadOnlyWhole) {
    // Four little-endian i32 values: 0xF4, 1, 0, 0 is 0x01F4 = 500. The closing nines fill the
    // fourth field, which counts towards the length but shows up in none of the three values read.
    const uint8_t record[16] = {4, 0, 0, 0, 0xF4, 1, 0, 0, 7, 0, 0, 0, 9, 9, 9, 9};
    CMatchPrizeDlg::Prize prize;
    EXPECT_FALSE(CMatchPrizeDlg::Prize::Read(record, 15, prize));
    // A failed read must leave the caller's prize as it was, here at its default kind.
    EXPECT_EQ(0, prize.kind);
    ASSERT_TRUE(CMatchPrizeDlg::Prize::Read(record, 16, prize));
    EXPECT_EQ(4, prize.kind);
    EXPECT_EQ(500, prize.amount);
    EXPECT_EQ(7, prize.itemId);
}
