/*
 * Feeds raw server message bodies to the table's game object and reads the outcome back through
 * its getters. Each body goes through one helper into OnGameMsg under main command 100. The
 * fixture seats me from chair 1 at local seat 0, so bodies name chairs while getters take local
 * seats. Messages in a test build on the state left by the earlier ones, so their order matters.
 */
#include <vector>

#include "table/background/CZorVanUI.h"
#include "table/cards/CPokerCard.h"
#include "table/result/CCOneGameEndView.h"
#include "tests/table/TableFixture.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;
using tabletest::TableTest;

namespace {

class GameProtocolTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the seating would go on with a table that was not set up.
        if (HasFatalFailure()) return;
        // I sit at chair 1: chair 2 is local seat 1, chair 0 local seat 2.
        ASSERT_EQ(1, game->SeatPlayer(Record(1, 101, "me"), 0));
        ASSERT_EQ(1, game->SeatPlayer(Record(2, 102, "right"), 1));
        ASSERT_EQ(1, game->SeatPlayer(Record(0, 100, "left"), 2));
    }
    void Msg(uint16_t sub, std::vector<uint8_t> body) {
        game->OnGameMsg(100, sub, body.data(), static_cast<uint16_t>(body.size()));
    }
    // Frames of 1/32 second add up without rounding: 30 of them make 0.9375 s, 60 make 1.875 s.
    void Step(float dt, int frames) {
        for (int i = 0; i < frames; ++i) h.step(dt);
    }
    // Builds 21 bytes, the least that sub 10 accepts. The cards run through high digits 1 to D and
    // then start again with low digit 2: i = 0 gives 0x11, i = 12 gives 0xD1, i = 13 gives 0x12.
    static std::vector<uint8_t> Start(uint8_t firstBidder) {
        std::vector<uint8_t> b = {10, 0, 0, 0, firstBidder};
        for (uint8_t i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(((i % 13) + 1) << 4 | (i / 13 + 1)));
        return b;
    }
    static std::vector<uint8_t> Play(uint8_t newTrick, uint8_t mustLead, uint8_t chair, uint8_t next,
                                     std::vector<uint8_t> cards) {
        std::vector<uint8_t> b = {newTrick, mustLead, chair, 0, 0, 0, 2, 0, next, static_cast<uint8_t>(cards.size())};
        for (uint8_t card : cards) b.push_back(card);
        // A pass has no cards, and the ten header bytes alone would fall below the 11 that sub 14
        // needs, so one zero byte fills the body.
        if (cards.empty()) b.push_back(0);
        return b;
    }
};

} // namespace

TEST_F(GameProtocolTest, AWholeGameFromDealToResult) {
    Msg(7, {0x22, 0});  // bombs and doubling
    EXPECT_EQ(0x22, game->GetRoomFlags());
    Msg(8, {0, 0});
    EXPECT_EQ(1, game->IsGameRunning());
    EXPECT_EQ(1, game->IsDealRunning());
    ASSERT_NE(nullptr, game->GetMyPlayer()->GetBlackDigButton());
    Step(1.0f / 32, 30);
    EXPECT_GT(game->GetCardsDealt(), 0);
    Msg(9, {1, 0});  // I claim the black dig
    EXPECT_EQ(1, game->GetBlackDigChair());
    EXPECT_EQ(nullptr, game->GetMyPlayer()->GetBlackDigButton());
    // The start message ends the deal wherever it stands: deck and flying cards go, and the hand
    // comes whole from the message.
    Msg(10, Start(1));
    EXPECT_EQ(0, game->IsDealRunning());
    EXPECT_EQ(nullptr, game->GetDeck());
    EXPECT_TRUE(game->GetFlyingCards().empty());
    EXPECT_EQ(16u, game->GetMyPlayer()->GetHand().size());
    EXPECT_EQ(16, game->GetPlayer(1)->GetCardCount());
    EXPECT_NE(nullptr, game->GetMyPlayer()->GetBidButton(3));
    Msg(11, {1, 3, 255, 3, 0, 0, 0, 0});
    EXPECT_NE(nullptr, game->GetMyPlayer()->GetBidImage());
    EXPECT_EQ(nullptr, game->GetMyPlayer()->GetBidButton(3));
    // The last four bytes repeat cards that are already in the hand, yet it grows from 16 to 20:
    // equal bytes are kept as separate cards.
    Msg(13, {1, 0, 1, 2, 9, 9, 0, 5, 2, 0, 4, 0, 0x11, 0x12, 0x21, 0x22});
    EXPECT_EQ(1, game->GetLordChair());
    EXPECT_EQ(1, game->GetMyPlayer()->IsLord());
    EXPECT_EQ(20u, game->GetMyPlayer()->GetHand().size());
    EXPECT_EQ(1, game->GetMyPlayer()->IsMyTurn());
    EXPECT_EQ("游戏中出4连 x2倍", game->GetOverlay()->GetTaskText());
    // Two cards 0x11 are held now, and just one copy may leave: 20 - 1 = 19.
    Msg(14, Play(1, 0, 1, 2, {0x11}));
    EXPECT_EQ(19u, game->GetMyPlayer()->GetHand().size());
    EXPECT_EQ(kComboSingle, game->GetLastPlay().type);
    Msg(14, Play(0, 0, 2, 0, {}));  // a pass keeps the last play
    EXPECT_NE(nullptr, game->GetPlayer(1)->GetPassLogo());
    EXPECT_EQ(kComboSingle, game->GetLastPlay().type);
    Msg(14, Play(0, 1, 0, 0, {0xD1, 0xD2, 0xD3, 0xD4}));  // a bomb nobody beats: the others pass
    EXPECT_EQ(kComboFour, game->GetLastPlay().type);
    EXPECT_NE(nullptr, game->GetMyPlayer()->GetPassLogo());
    EXPECT_NE(nullptr, game->GetPlayer(1)->GetPassLogo());
    // Three counts by chair come first, then the cards in the same order: none for chair 0, two
    // for chair 1, and 0x41 for chair 2, which is local seat 1.
    Msg(16, {0, 2, 1, 0x31, 0x32, 0x41});
    EXPECT_EQ(std::vector<uint8_t>({0x41}), game->GetPlayer(1)->GetLastShownCards());
    Msg(17, {10, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0x9C, 0xFF, 0xFF, 0xFF, 200, 0, 0, 0, 0x9C, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(0, game->IsGameRunning());
    ASSERT_NE(nullptr, game->GetEndPanel());
    EXPECT_EQ(0, game->GetMyPlayer()->IsLord());
    EXPECT_EQ(0, game->GetMyPlayer()->IsCardTouchOn());
}

TEST_F(GameProtocolTest, ANewDealMakesTheDeckAgainAfterAWholeDeal) {
    Msg(8, {0, 0});
    Step(1.0f / 32, 60);
    EXPECT_EQ(CZorVanGame::kDealCards, game->GetCardsDealt());
    EXPECT_EQ(nullptr, game->GetDeck());  // the last card took it away
    EXPECT_EQ(16u, game->GetMyPlayer()->GetHand().size());
    Msg(8, {0, 0});
    ASSERT_NE(nullptr, game->GetDeck());
    EXPECT_EQ(game->GetCardLayer(), game->GetDeck()->getParent());
    EXPECT_TRUE(game->GetFlyingCards().empty());
    EXPECT_EQ(0u, game->GetMyPlayer()->GetHand().size());
}

TEST_F(GameProtocolTest, LengthRulesDropShortAndWrongBodies) {
    const struct {
        uint16_t sub;
        size_t good;
        bool exact;
    } rules[] = {{7, 2, false}, {9, 2, false}, {10, 21, false}, {11, 8, true}, {13, 16, false},
                 {14, 11, false}, {17, 22, true}, {18, 76, true}, {19, 2, true}, {22, 8, true}};
    for (const auto& rule : rules) {
        // A short body of zeros would otherwise change the table in a way each case can see.
        game->SetRoomFlags(0x1234);
        game->SetBlackDigChair(7);
        Msg(rule.sub, std::vector<uint8_t>(rule.good - 1, 0));
        EXPECT_EQ(0x1234, game->GetRoomFlags()) << rule.sub;
        EXPECT_EQ(7, game->GetBlackDigChair()) << rule.sub;
        EXPECT_EQ(nullptr, game->GetEndPanel()) << rule.sub;
        // At-least rules are left out here, because they would accept the extra byte and apply the
        // zeros.
        if (rule.exact) {
            Msg(rule.sub, std::vector<uint8_t>(rule.good + 1, 0));
            EXPECT_EQ(nullptr, game->GetEndPanel()) << rule.sub;
        }
    }
    Msg(7, {0x20, 0, 0});  // an at-least rule takes a longer body
    EXPECT_EQ(0x20, game->GetRoomFlags());
}

// These bodies pass the length rules; it is the count inside that promises more than follows. The
// play has 11 bytes, enough for sub 14, but five cards would need 15.
TEST_F(GameProtocolTest, CountsPastTheBodyAreDropped) {
    Msg(14, {1, 0, 1, 0, 0, 0, 2, 0, 2, 5, 0x11});  // five cards announced, one there
    EXPECT_EQ(kComboNone, game->GetLastPlay().type);
    Msg(16, {0, 3, 0, 0x11});
    EXPECT_TRUE(game->GetPlayer(2)->GetLastShownCards().empty());
    std::vector<uint8_t> snapshot(76, 0);
    snapshot[8] = 101;
    // The hand's cards start at byte 30 and the last play's count sits at byte 50, so 21 is one
    // more than the 20 that fit.
    snapshot[29] = 21;
    // Cleared first, since an accepted snapshot with 101 in byte 8 would set it to 1.
    game->SetGameRunning(0);
    Msg(18, snapshot);
    EXPECT_EQ(0, game->IsGameRunning());
}

TEST_F(GameProtocolTest, SnapshotRestoresEachPhase) {
    std::vector<uint8_t> s(76, 0);
    s[8] = 100;
    s[9] = 2;
    // Bytes 13 to 15 hold the bids by chair: chair 0 has bid 2, and 255 stands for no bid yet.
    s[13] = 2, s[14] = 255, s[15] = 255;
    s[17] = 1;
    s[26] = 16, s[27] = 16, s[28] = 16, s[29] = 16;
    for (int i = 0; i < 16; ++i) s[30 + i] = static_cast<uint8_t>((i % 13 + 1) << 4 | 1);
    Msg(18, s);
    EXPECT_EQ(1, game->IsGameRunning());
    EXPECT_NE(nullptr, game->GetPlayer(2)->GetBidImage());
    EXPECT_NE(nullptr, game->GetMyPlayer()->GetBidButton(0));
    EXPECT_FALSE(game->GetMyPlayer()->GetBidButton(2)->isEnabled());
    EXPECT_EQ(16u, game->GetMyPlayer()->GetHand().size());

    // The same bytes are changed in place and sent over the bidding restored above, so a snapshot
    // must replace the phase without a reset in between.
    s[8] = 101;
    s[12] = 2;
    s[16] = 2, s[17] = 1, s[18] = 0, s[21] = 1;
    s[50] = 2, s[51] = 0x51, s[52] = 0x52;
    s[71] = 8, s[72] = 3;
    Msg(18, s);
    EXPECT_EQ(1, game->GetPlayer(1)->IsLord());
    EXPECT_EQ(kComboPair, game->GetLastPlay().type);
    EXPECT_EQ(2u, game->GetPlayer(1)->GetPlayedCards().size());
    EXPECT_EQ(16, game->GetPlayer(1)->GetCardCount());
    EXPECT_EQ(1, game->GetMyPlayer()->IsMyTurn());
    EXPECT_EQ("出对子时获胜 x3倍", game->GetOverlay()->GetTaskText());

    s[8] = 0;
    Msg(18, s);
    EXPECT_EQ(0, game->IsGameRunning());
}
