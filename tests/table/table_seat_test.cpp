/*
 * Seats players at a simulated table and checks what their hands, played rows, buttons and bid
 * images look like after each call. Every test seats the own player first, because the code after
 * it works on the object that GetMyPlayer or GetPlayer returns. It then calls methods on the
 * player and reads back positions, enabled flags, parents or the packets sent. Getters return null
 * once an element has been taken down, and the tests rely on that as the sign of removal.
 */
#include "table/cards/CPokerCard.h"
#include "tests/table/TableFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCTimerImageButton.h"

using namespace cocos2d;
using tabletest::TableTest;

namespace {
// Sixteen distinct card bytes, deliberately not in hand order: the highest, 0xD1, comes last and
// 0x33 stands before 0x30. Being distinct, they allow a strict comparison of neighbours once
// sorted.
const uint8_t kSixteen[16] = {0x11, 0x12, 0x21, 0x33, 0x30, 0x41, 0x52, 0x63, 0x71, 0x72,
                              0x80, 0x91, 0xA2, 0xB3, 0xC0, 0xD1};
}

// 4.5 s of waiting sends nothing; another 0.7 s brings the total to 5.2 s, past the five-second
// mark, and exactly one 4/10 packet has gone out without a tap.
TEST_F(TableTest, ReadyButtonPressesItselfAtFiveSeconds) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    ASSERT_NE(nullptr, game->GetMyPlayer()->GetReadyButton());
    h.advance(4.5f);
    EXPECT_TRUE(Others().empty());
    h.advance(0.7f);
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].packet.mainCmd);
    EXPECT_EQ(10, sent[0].packet.subCmd);
}

TEST_F(TableTest, ReadyButtonTapBeforeTheTime) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    h.step(1.0f / 30);
    CCTimerImageButton* ready = game->GetMyPlayer()->GetReadyButton();
    // The button's position is expressed in its parent's coordinates, so the parent has to do the
    // conversion to world space.
    const CCPoint p = ready->getParent()->convertToWorldSpace(ready->getPosition());
    h.tap(p.x, p.y);
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(10, sent[0].packet.subCmd);
    game->GetMyPlayer()->SetReady(true);
    EXPECT_EQ(nullptr, game->GetMyPlayer()->GetReadyButton());
    EXPECT_NE(nullptr, game->GetMyPlayer()->GetReadyLogo());
    game->GetMyPlayer()->SendReady();  // already ready: nothing more
    // Six seconds run past the automatic press at five. The count stays at one, so the earlier tap
    // has cancelled the countdown along with the button.
    h.advance(6.0f);
    EXPECT_EQ(1u, Others().size());
}

TEST_F(TableTest, SixteenCardHandLayout) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    CZorVanPlayer* me = game->GetMyPlayer();
    me->SetHand(kSixteen, 16);
    ASSERT_EQ(16u, me->GetHand().size());
    EXPECT_EQ(16, me->GetCardCount());
    // The step is 914 / 15, about 60.93, while 3/4 of a 110-wide card is 82.5. The first centre is
    // 55 and the last 55 + 914 = 969, so the row fills 0 to 1024 exactly.
    const float d = (1024.0f - 110) / 15;  // below 3/4 of a card
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(55 + d * i, me->GetHand()[i]->getPositionX(), 0.01) << i;
        EXPECT_FLOAT_EQ(75, me->GetHand()[i]->getPositionY());
        if (i > 0) {
            // SetHand has to sort from high to low by the whole byte, so 0x33 precedes 0x30 within
            // the same rank.
            EXPECT_GT(me->GetHand()[i - 1]->GetCard(), me->GetHand()[i]->GetCard());
        }
    }
    EXPECT_EQ(0xD1, me->GetHand().front()->GetCard());
    // Drawing order is hand order.
    EXPECT_GT(me->getChildren()->indexOfObject(me->GetHand()[15]), me->getChildren()->indexOfObject(me->GetHand()[0]));
}

TEST_F(TableTest, PlayedRowForEverySeat) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    ASSERT_EQ(1, game->SeatPlayer(Record(1, 8, "right"), 1));
    ASSERT_EQ(1, game->SeatPlayer(Record(2, 9, "left"), 2));
    const uint8_t play[] = {0x31, 0x52, 0x53, 0x50};  // a three of 8s and a single 6
    const float w = 110 * 0.7f, d = 45 * 0.7f;
    // With w = 77 and d = 31.5 the row is 171.5 wide. The first centres are 464.75 (centred), 691
    // (row ending 200 short of the right edge) and 238.5 (row starting 200 from the left).
    const float x0[3] = {w / 2 + (1024 - 3 * d - w) / 2, w / 2 + 1024 - 3 * d - w - 200, w / 2 + 200};
    const float y[3] = {348, 490, 490};
    for (int seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        CZorVanPlayer* p = game->GetPlayer(seat);
        p->ShowPlayed(play, 4, 0, 0, 0);
        ASSERT_EQ(4u, p->GetPlayedCards().size());
        // Only the rank is compared, since the order of the three 8s among themselves is left
        // open. The single 6 was passed first but must end up last.
        EXPECT_EQ(CardRank(0x52), CardRank(p->GetPlayedCards()[0]->GetCard()));  // the group first
        EXPECT_EQ(0x31, p->GetPlayedCards()[3]->GetCard());
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(x0[seat] + d * i, p->GetPlayedCards()[i]->getPositionX(), 0.01);
            EXPECT_FLOAT_EQ(y[seat], p->GetPlayedCards()[i]->getPositionY());
        }
    }
}

TEST_F(TableTest, BlackDigOfferAgainAfterHiding) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    CZorVanPlayer* me = game->GetMyPlayer();
    me->ShowBlackDigOffer();
    ASSERT_NE(nullptr, me->GetBlackDigButton());
    me->HideBlackDigOffer();
    EXPECT_EQ(nullptr, me->GetBlackDigButton());
    me->ShowBlackDigOffer();
    ASSERT_NE(nullptr, me->GetBlackDigButton());
    EXPECT_EQ(me->GetActionLayer(), me->GetBlackDigButton()->getParent());
}

TEST_F(TableTest, BidButtonsAndBidImages) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    CZorVanPlayer* me = game->GetMyPlayer();
    me->ShowBidButtons(2);
    EXPECT_TRUE(me->GetBidButton(0)->isEnabled());
    // With 2 passed in, buttons 1 and 2 are disabled, while 3 and button 0 stay usable.
    EXPECT_FALSE(me->GetBidButton(1)->isEnabled());
    EXPECT_FALSE(me->GetBidButton(2)->isEnabled());
    EXPECT_TRUE(me->GetBidButton(3)->isEnabled());
    me->ShowBid(4);  // no image, the buttons still go
    EXPECT_EQ(nullptr, me->GetBidImage());
    EXPECT_EQ(nullptr, me->GetActionLayer());
    me->ShowBid(6);
    ASSERT_NE(nullptr, me->GetBidImage());
    // The next game bids again.
    me->ClearForNextGame();
    EXPECT_EQ(nullptr, me->GetBidImage());
    me->ShowBidButtons(0);
    me->ShowBid(1);
    EXPECT_NE(nullptr, me->GetBidImage());
    EXPECT_EQ(nullptr, me->GetActionLayer());
}

TEST_F(TableTest, PlayButtonsEnablingOnEveryTurn) {
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
    CZorVanPlayer* me = game->GetMyPlayer();
    me->SetHand(kSixteen, 16);
    me->ShowPlayButtons(true);
    EXPECT_FALSE(me->GetPassButton()->isEnabled());
    EXPECT_FALSE(me->GetHintButton()->isEnabled());
    // Called again without taking the first set down, so the flags must be set afresh on each call
    // and not carried over.
    me->ShowPlayButtons(false);
    EXPECT_TRUE(me->GetPassButton()->isEnabled());
    EXPECT_TRUE(me->GetHintButton()->isEnabled());
}

TEST_F(TableTest, SnapshotOfASeatedTable) {
    // The first Record argument runs 1, 2, 0 here against seats 0, 1, 2; the other tests keep the
    // two equal.
    ASSERT_EQ(1, game->SeatPlayer(Record(1, 7, "Lina"), 0));
    ASSERT_EQ(1, game->SeatPlayer(Record(2, 8, "Marek"), 1));
    ASSERT_EQ(1, game->SeatPlayer(Record(0, 9, "Tove"), 2));
    game->GetMyPlayer()->SetReady(true);
    game->GetMyPlayer()->SetHand(kSixteen, 16);
    const uint8_t backs[16] = {};
    game->GetPlayer(1)->SetHand(backs, 16);
    game->GetPlayer(2)->SetHand(backs, 16);
    const uint8_t pair[] = {0x91, 0x92};
    game->GetPlayer(1)->ShowPlayed(pair, 2, 1, 1, 0);
    game->GetPlayer(2)->ShowPass();
    h.advance(1.0f);
    EXPECT_TRUE(h.snapshot("table_seated.png"));
}
