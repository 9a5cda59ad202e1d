// My hand under injected touches: taps, slides, the double tap, drags and the play line, the play
// buttons' enabling, the hint's order on the seat and the auto-play mask.
#include <vector>

#include "table/cards/CPokerCard.h"
#include "table/input/CRobotMaskingLayer.h"
#include "tests/table/CardTestUtil.h"
#include "tests/table/TableFixture.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;
using namespace cardtest;

namespace {

// Display order (highest byte first): Q Q 10 10 8 7 6 4.
const uint8_t kHand[8] = {0x11, 0x31, 0x41, 0x51, 0x71, 0x72, 0x91, 0x92};
// Well above the hand row and below the play buttons.
const float kAboveY = 190;
// Beside the cards: nothing else takes a touch there.
const CCPoint kBeside(512, 480);

// Seats me with eight known cards and drives the hand through injected touches. Tests name cards
// by their index in the displayed order, so index 0 is a queen and index 7 the 4. A selection can
// be made by touch or directly by card bytes, and what was sent is read back from the packets.
class HandTest : public tabletest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(1, game->SeatPlayer(Record(0, 7, "me"), 0));
        me = game->GetMyPlayer();
        // The ready controls belong to the time before a deal, so they are removed before the hand
        // is set.
        me->RemoveReadyUI();
        me->SetHand(kHand, 8);
        ASSERT_EQ(8u, me->GetHand().size());
        me->EnableCardTouch();
        // The double tap depends on the clock, so it starts from a fixed time and moves only when
        // a test moves it.
        h.setClock(1000, 0);
        h.step(1.0f / 30);
    }

    // A point on the visible part of hand card i, at the row's height.
    CCPoint At(size_t i) const {
        // The x comes from the card and the height is fixed at 75, so a raised card is touched in
        // the same row as the others.
        CPokerCard* card = me->GetHand()[i];
        const CCPoint p = card->getParent()->convertToWorldSpace(card->getPosition());
        return ccp(p.x, 75);
    }
    void TapCard(size_t i) {
        const CCPoint p = At(i);
        h.tap(p.x, p.y);
    }
    // One entry per card in the row, left to right. Cards held in a drag are not in the hand and
    // have no entry.
    std::vector<bool> Raised() const {
        std::vector<bool> raised;
        for (CPokerCard* card : me->GetHand()) raised.push_back(card->IsRaised() == 1);
        return raised;
    }
    std::vector<bool> Masked() const {
        std::vector<bool> masked;
        for (CPokerCard* card : me->GetHand()) masked.push_back(card->IsMaskShown());
        return masked;
    }
    // Selects without touches. The vector gives the list a pointer and a length for the call.
    void RaiseByBytes(std::initializer_list<uint8_t> cards) {
        const std::vector<uint8_t> bytes(cards);
        me->RaiseCardsByBytes(bytes.data(), bytes.size());
    }
    // Drags from hand card i off the hand and lets go at (x, y).
    void DragFrom(size_t i, float x, float y) {
        const CCPoint p = At(i);
        const int id = h.touchBegan(p.x, p.y);
        // The first move goes straight up and leaves the row, which turns the touch into a drag.
        // Moving sideways inside the row would be a slide over other cards instead.
        h.touchMoved(id, p.x, kAboveY);
        h.touchMoved(id, x, y);
        h.touchEnded(id, x, y);
    }
    // The 100/52 and 100/53 bodies sent, once `count` messages came.
    std::vector<std::vector<uint8_t>> GameBodies(size_t count) {
        // Takes the bodies of what Sent returns and checks on the way that each packet went out
        // under main command 100.
        std::vector<std::vector<uint8_t>> bodies;
        for (const auto& m : Sent(count)) {
            EXPECT_EQ(100, m.packet.mainCmd);
            bodies.push_back(m.packet.body);
        }
        return bodies;
    }
    // Nothing was sent before: a pass is the only message.
    void ExpectOnlyTheMarkerPass() {
        // That nothing was sent cannot be waited for, so a pass is sent as a marker. Had anything
        // gone out earlier, it would be the first packet in its place. The body {0} stands for no
        // cards.
        me->OnPass(nullptr);
        const auto sent = Sent(1);
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(52, sent[0].packet.subCmd);
        EXPECT_EQ(std::vector<uint8_t>{0}, sent[0].packet.body);
    }

    CZorVanPlayer* me = nullptr;
};

const std::vector<bool> kNone(8, false);

}  // namespace

TEST_F(HandTest, TapRaisesAndLowersEachCardAndUpdatesThePlayButton) {
    me->ShowPlayButtons(true);
    ASSERT_NE(nullptr, me->GetPlayButton());
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        TapCard(i);
        // Comparing all eight cards, and not just the tapped one, also shows that no neighbour was
        // touched.
        std::vector<bool> one = kNone;
        one[i] = true;
        EXPECT_EQ(one, Raised());
        EXPECT_EQ(kNone, Masked());
        EXPECT_TRUE(me->GetPlayButton()->isEnabled());  // a single leads
        TapCard(i);
        EXPECT_EQ(kNone, Raised());
        EXPECT_FALSE(me->GetPlayButton()->isEnabled());
    }
    // The button follows the whole selection: two queens are a pair, and the added 10 makes it
    // invalid again.
    TapCard(0);
    TapCard(1);
    EXPECT_TRUE(me->GetPlayButton()->isEnabled());  // the pair of queens
    TapCard(2);
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());  // Q Q 10 is no play
}

TEST_F(HandTest, TouchesAreRefusedWhileCardTouchIsOff) {
    me->DisableCardTouch();
    TapCard(3);
    EXPECT_EQ(kNone, Raised());
}

TEST_F(HandTest, SlideAcrossSeveralTogglesEachOnce) {
    TapCard(3);  // already raised: the slide lowers it
    const CCPoint from = At(1), to = At(5);
    const int id = h.touchBegan(from.x, from.y);
    h.touchMoved(id, (from.x + to.x) / 2, from.y);
    h.touchMoved(id, to.x, from.y);
    // During the slide the cards are only masked; the raised state changes at the end of the
    // touch.
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true, true, false, false}), Masked());
    h.touchEnded(id, to.x, from.y);
    // Cards 1 to 5 were swept. Card 3 was raised before, so toggling lowers it while the other
    // four go up.
    EXPECT_EQ((std::vector<bool>{false, true, true, false, true, true, false, false}), Raised());
    EXPECT_EQ(kNone, Masked());
}

TEST_F(HandTest, SlideRightToLeftTogglesTheSameCards) {
    const CCPoint from = At(6), to = At(2);
    const int id = h.touchBegan(from.x, from.y);
    // One jump from card 6 to card 2, with no touch point between them: the cards in between must
    // be found from the two ends.
    h.touchMoved(id, to.x, from.y);
    h.touchEnded(id, to.x, from.y);
    EXPECT_EQ((std::vector<bool>{false, false, true, true, true, true, true, false}), Raised());
}

TEST_F(HandTest, SlideThatTurnsBackTogglesOnlyUpToTheLastPoint) {
    const CCPoint from = At(1), far = At(6), back = At(3);
    const int id = h.touchBegan(from.x, from.y);
    h.touchMoved(id, far.x, from.y);
    h.touchMoved(id, back.x, from.y);
    // The range goes from the start to the current point, so turning back from card 6 to card 3
    // takes the masks off 4, 5 and 6.
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false, false, false, false}), Masked());
    h.touchEnded(id, back.x, from.y);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false, false, false, false}), Raised());
}

// With a scale of 0.04 the step is 22.5 x 0.04 = 0.9, which rounds down to 0. A sweep that
// advanced by 0 would never reach the far end, so this test would hang.
TEST_F(HandTest, SlideInATinyWindowStillEnds) {
    // floor(22.5 x s) is 0 here; the sweep must still step.
    LayoutScale::Set(0.04f, 0.04f);
    const CCPoint from = At(0), to = At(7);
    const int id = h.touchBegan(from.x, from.y);
    h.touchMoved(id, to.x, from.y);
    h.touchEnded(id, to.x, from.y);
    EXPECT_EQ(std::vector<bool>(8, true), Raised());
}

// Both taps fall within second 2000, at .1 and .9, so they count as a double tap although 0.8 s
// lie between them.
TEST_F(HandTest, TwoTapsBesideTheCardsInOneSecondLowerAll) {
    TapCard(0);
    TapCard(4);
    h.setClock(2000, 100000);
    h.tap(kBeside.x, kBeside.y);
    EXPECT_EQ((std::vector<bool>{true, false, false, false, true, false, false, false}), Raised());
    h.setClock(2000, 900000);
    h.tap(kBeside.x, kBeside.y);
    EXPECT_EQ(kNone, Raised());
}

// These taps are only 0.2 s apart but fall in different seconds, so they do not count together.
// What is compared is the whole second and not the time between the taps.
TEST_F(HandTest, TapsInNeighbouringSecondsDoNotLower) {
    TapCard(2);
    h.setClock(3000, 900000);  // 12:00:00.9
    h.tap(kBeside.x, kBeside.y);
    h.setClock(3001, 100000);  // 12:00:01.1
    h.tap(kBeside.x, kBeside.y);
    EXPECT_TRUE(me->GetHand()[2]->IsRaised());
    // A tap on a card between two beside it does not reset the count.
    h.setClock(3001, 500000);
    TapCard(5);
    // This tap is in second 3001 like the one at .1, so the pair is complete. Card 5, raised in
    // between, goes down with card 2.
    h.tap(kBeside.x, kBeside.y);
    EXPECT_EQ(kNone, Raised());
}

TEST_F(HandTest, DraggedCardsFollowTheFingerAtPlayedScale) {
    // Bytes 0x72 and 0x71 are the two 10s, at places 2 and 3 of the row.
    RaiseByBytes({0x72, 0x71});
    const CCPoint p = At(2);
    const int id = h.touchBegan(p.x, p.y);
    h.touchMoved(id, p.x, kAboveY);
    EXPECT_EQ(1, me->GetDragMode());
    ASSERT_EQ(2u, me->GetDraggedCards().size());
    EXPECT_EQ(6u, me->GetHand().size());
    EXPECT_EQ(0x72, me->GetDraggedCards()[0]->GetCard());
    h.touchMoved(id, 600, 400);
    // The scaled card is 77 wide and the step 31.5, so the pair spans 108.5 around the finger. At
    // x = 600 the card centres are 584.25 and 615.75.
    const float c = 0.7f, w = 110 * c, d = 45 * c;
    for (size_t i = 0; i < 2; ++i) {
        CPokerCard* card = me->GetDraggedCards()[i];
        EXPECT_FLOAT_EQ(c, card->getScaleY());
        EXPECT_NEAR(600 - (w + d) / 2 + w / 2 + d * i, card->getPositionX(), 0.01);
        EXPECT_FLOAT_EQ(400, card->getPositionY());
        // Drawn above the hand.
        EXPECT_GT(me->getChildren()->indexOfObject(card), me->getChildren()->indexOfObject(me->GetHand().back()));
    }
    // Released below the play line, so the cards go back to their old places at full size and stay
    // raised.
    h.touchEnded(id, 600, 140);
    EXPECT_EQ(0, me->GetDragMode());
    EXPECT_TRUE(me->GetDraggedCards().empty());
    ASSERT_EQ(8u, me->GetHand().size());
    EXPECT_FLOAT_EQ(1.0f, me->GetHand()[2]->getScaleY());
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false, false, false, false}), Raised());
}

// The 10s beat the pair of 8s, and 151 is just above the line at 150. The body has the number of
// cards first, then the cards in displayed order.
TEST_F(HandTest, DragReleasedAboveTheLinePlaysABeatingPair) {
    game->SetLastPlay(Combo(kComboPair, R8));
    me->ShowPlayButtons(false);
    RaiseByBytes({0x72, 0x71});
    DragFrom(2, 500, 151);
    const auto bodies = GameBodies(1);
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ((std::vector<uint8_t>{2, 0x72, 0x71}), bodies[0]);
    // The cards stay in the hand until the server's play message takes them.
    EXPECT_EQ(8u, me->GetHand().size());
    EXPECT_EQ(nullptr, me->GetPushError());
}

// The same drag, released exactly at 150: the line itself does not count as above, so there is
// neither a play nor an error.
TEST_F(HandTest, DragReleasedAtOrBelowTheLineKeepsTheCardsRaised) {
    game->SetLastPlay(Combo(kComboPair, R8));
    me->ShowPlayButtons(false);
    RaiseByBytes({0x72, 0x71});
    DragFrom(2, 500, 150);
    EXPECT_EQ((std::vector<bool>{false, false, true, true, false, false, false, false}), Raised());
    EXPECT_EQ(nullptr, me->GetPushError());
    ExpectOnlyTheMarkerPass();
}

TEST_F(HandTest, DragAboveTheLineWithAnInvalidOrTooSmallSelectionShowsTheError) {
    struct Case {
        const char* name;
        std::vector<uint8_t> raised;
    };
    const Case cases[] = {
        {"no play", {0x92, 0x72}},
        {"a smaller pair", {0x92, 0x91}},  // queens do not beat the pair of kings
        {"another type", {0x51}},
    };
    game->SetLastPlay(Combo(kComboPair, RK));
    me->ShowPlayButtons(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused drag leaves its cards raised, so they must go down before the next case makes
        // its own selection.
        me->LowerAllCards();
        me->RaiseCardsByBytes(c.raised.data(), c.raised.size());
        // Looks for the leftmost raised card, so that the drag starts on the selection and adds no
        // other card to it.
        size_t first = 0;
        while (!me->GetHand()[first]->IsRaised()) ++first;
        DragFrom(first, 500, 400);
        ASSERT_NE(nullptr, me->GetPushError());
        EXPECT_FLOAT_EQ(512, me->GetPushError()->getPositionX());
        EXPECT_FLOAT_EQ(1, me->GetPushError()->getPositionY());
        // Two seconds on the clock and one frame take the error away, so each case has to show its
        // own.
        h.advanceClock(2.0);
        h.step(0);
        EXPECT_EQ(nullptr, me->GetPushError());
    }
    ExpectOnlyTheMarkerPass();
}

// The play buttons were never shown, so it is not my turn. The valid single is neither played nor
// answered with an error.
TEST_F(HandTest, DragAboveTheLinePlaysOnlyOnMyTurn) {
    RaiseByBytes({0x51});
    DragFrom(4, 500, 400);
    EXPECT_EQ(nullptr, me->GetPushError());
    ExpectOnlyTheMarkerPass();
}

TEST_F(HandTest, DragWithNothingRaisedPicksUpTheSweptCards) {
    me->ShowPlayButtons(true);
    const CCPoint from = At(4), to = At(6);
    // The slide covers cards 4 to 6, the 8, 7 and 6, before the finger leaves the row. With
    // nothing raised, these swept cards become the dragged ones.
    const int id = h.touchBegan(from.x, from.y);
    h.touchMoved(id, to.x, from.y);
    h.touchMoved(id, to.x, kAboveY);
    ASSERT_EQ(3u, me->GetDraggedCards().size());
    EXPECT_EQ(0x51, me->GetDraggedCards()[0]->GetCard());
    EXPECT_EQ(0x31, me->GetDraggedCards()[2]->GetCard());
    h.touchEnded(id, to.x, 300);
    // 8 7 6 leads as a run.
    EXPECT_EQ((std::vector<uint8_t>{3, 0x51, 0x41, 0x31}), GameBodies(1)[0]);
}

TEST_F(HandTest, DragOfARaisedSelectionAddsTheCardUnderTheStart) {
    me->ShowPlayButtons(true);
    // One queen is raised and the drag starts on the other. Both are picked up, so a pair goes out
    // and not a single.
    RaiseByBytes({0x92});
    DragFrom(1, 500, 400);  // from the other queen
    EXPECT_EQ((std::vector<uint8_t>{2, 0x92, 0x91}), GameBodies(1)[0]);
}

TEST_F(HandTest, CancelledDragPutsTheCardsBack) {
    RaiseByBytes({0x51});
    const CCPoint p = At(4);
    const int id = h.touchBegan(p.x, p.y);
    h.touchMoved(id, p.x, kAboveY);
    ASSERT_EQ(1u, me->GetDraggedCards().size());
    // Cancelled above the play line, yet the card returns to the hand as after a low release.
    h.touchCancelled(id, p.x, kAboveY);
    EXPECT_EQ(0, me->GetDragMode());
    EXPECT_TRUE(me->GetDraggedCards().empty());
    EXPECT_EQ(8u, me->GetHand().size());
}

// On a lead there is nothing to pass on and nothing to beat, so the pass and hint buttons stay
// off. The play button depends on the selection alone.
TEST_F(HandTest, ButtonsForALead) {
    me->ShowPlayButtons(true);
    EXPECT_FALSE(me->GetPassButton()->isEnabled());
    EXPECT_FALSE(me->GetHintButton()->isEnabled());
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());
    const std::vector<std::vector<uint8_t>> valid = {{0x11}, {0x72, 0x71}, {0x51, 0x41, 0x31}};
    for (const auto& cards : valid) {
        me->LowerAllCards();
        me->RaiseCardsByBytes(cards.data(), cards.size());
        // Raising by bytes bypasses the tap that refreshes the button, so the refresh is called
        // here by hand.
        me->UpdatePushButton();
        EXPECT_TRUE(me->GetPlayButton()->isEnabled()) << cards.size();
    }
    me->LowerAllCards();
    // Two neighbouring cards are no run, while the three above are.
    RaiseByBytes({0x51, 0x41});
    me->UpdatePushButton();
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());
}

TEST_F(HandTest, ButtonsForAnAnswer) {
    game->SetLastPlay(Combo(kComboPair, R9));
    me->ShowPlayButtons(false);
    EXPECT_TRUE(me->GetPassButton()->isEnabled());
    EXPECT_TRUE(me->GetHintButton()->isEnabled());
    EXPECT_EQ(nullptr, me->GetNoBiggerTip());
    TapCard(2);
    TapCard(3);
    EXPECT_TRUE(me->GetPlayButton()->isEnabled());  // 10s beat 9s
    // Lowering all cards refreshes the button by itself; no separate update is needed.
    me->LowerAllCards();
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());
    TapCard(4);
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());  // a single does not answer a pair
    // Pass and play send their bodies.
    me->OnPush(nullptr);
    // The 8 is still raised after being sent, so this tap lowers it and leaves the selection
    // empty.
    TapCard(4);
    me->OnPush(nullptr);  // nothing raised: nothing sent
    me->OnPass(nullptr);
    const auto bodies = GameBodies(2);
    ASSERT_EQ(2u, bodies.size());
    // The single went out although its button was disabled: OnPush sends what is raised, and the
    // rules are applied by the button's state.
    EXPECT_EQ((std::vector<uint8_t>{1, 0x51}), bodies[0]);
    EXPECT_EQ(std::vector<uint8_t>{0}, bodies[1]);
}

TEST_F(HandTest, ButtonsWhenIMustPass) {
    // Threes rank above queens here, so no pair in the hand answers. The tip appears, and even the
    // queens leave the play button off.
    game->SetLastPlay(Combo(kComboPair, R3));
    me->ShowPlayButtons(false);
    EXPECT_NE(nullptr, me->GetNoBiggerTip());
    EXPECT_TRUE(me->GetPassButton()->isEnabled());
    TapCard(0);
    TapCard(1);
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());
    // The hint passes for me at once.
    me->OnTip(nullptr);
    EXPECT_EQ(std::vector<uint8_t>{0}, GameBodies(1)[0]);
}

TEST_F(HandTest, BombRoomFourAnswersAPair) {
    // Four 5s. They answer a pair only while the room's flag 0x02 is set; the same raised cards
    // are tested with and without it.
    const uint8_t four[] = {0x20, 0x21, 0x22, 0x23};
    me->AddCards(four, 4);
    game->SetRoomFlags(0x02);
    game->SetLastPlay(Combo(kComboPair, RQ));
    me->ShowPlayButtons(false);
    RaiseByBytes({0x20, 0x21, 0x22, 0x23});
    me->UpdatePushButton();
    EXPECT_TRUE(me->GetPlayButton()->isEnabled());
    game->SetRoomFlags(0);
    // The flag is read at each update, so the button changes without a new selection.
    me->UpdatePushButton();
    EXPECT_FALSE(me->GetPlayButton()->isEnabled());
}

TEST_F(HandTest, HintCyclesSmallerLargerSmaller) {
    game->SetLastPlay(Combo(kComboPair, R8));
    me->ShowPlayButtons(false);
    TapCard(5);  // a stray raised card goes down with the first hint
    const std::vector<bool> tens = {false, false, true, true, false, false, false, false};
    const std::vector<bool> queens = {true, true, false, false, false, false, false, false};
    // The pairs that beat the 8s are the 10s and the queens. The hints go from the smaller to the
    // larger, and the third press starts over.
    me->OnTip(nullptr);
    EXPECT_EQ(tens, Raised());
    EXPECT_TRUE(me->GetPlayButton()->isEnabled());
    me->OnTip(nullptr);
    EXPECT_EQ(queens, Raised());
    me->OnTip(nullptr);
    EXPECT_EQ(tens, Raised());
    EXPECT_EQ(kComboPair, me->GetPreviousHint().type);
}

TEST_F(HandTest, HintStartsAgainAfterANewPlay) {
    game->SetLastPlay(Combo(kComboSingle, R5));
    me->ShowPlayButtons(false);
    // The 4 does not beat a 5, so the first hint is the 6 and the second moves on from the
    // previous hint to the 7.
    me->OnTip(nullptr);
    EXPECT_EQ(0x31, me->GetRaisedCards().at(0));  // the 6
    me->OnTip(nullptr);
    EXPECT_EQ(0x41, me->GetRaisedCards().at(0));  // the 7
    // Another play comes to the table: the next press starts from its smallest answer.
    game->SetLastPlay(Combo(kComboSingle, R7));
    // Forgets the hint given for the earlier play, so the search begins again from the play now on
    // the table.
    me->ResetHint();
    EXPECT_EQ(kComboNone, me->GetPreviousHint().type);
    me->OnTip(nullptr);
    EXPECT_EQ(std::vector<uint8_t>{0x51}, me->GetRaisedCards());  // the 8
}

TEST_F(HandTest, HintCountsOnlyTheHandRow) {
    // Only the queens beat a jack, and both are about to be held in a drag.
    game->SetLastPlay(Combo(kComboSingle, RJ));
    me->ShowPlayButtons(false);
    RaiseByBytes({0x92, 0x91});
    const CCPoint p = At(0);
    const int id = h.touchBegan(p.x, p.y);
    h.touchMoved(id, p.x, kAboveY);
    ASSERT_EQ(2u, me->GetDraggedCards().size());
    me->OnTip(nullptr);  // the queens are held up: nothing in the row beats a jack
    // The touch ends only after the hint, since the hint must run while the queens are out of the
    // row. With no answer left there, it passed for me.
    h.touchCancelled(id, p.x, kAboveY);
    EXPECT_EQ(std::vector<uint8_t>{0}, GameBodies(1)[0]);
}

TEST_F(HandTest, AutoPlayMaskSwallowsTheHandAndItsCancelAsksTheServer) {
    CRobotMaskingLayer* mask = me->GetRobotMask();
    ASSERT_NE(nullptr, mask);
    EXPECT_FALSE(mask->isVisible());
    me->SetAutoPlay(1);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(1, me->IsAutoPlay());
    // Fitted to the hand: from the first card's left edge to the last one's right edge.
    const float first = me->GetHand().front()->getPositionX(), last = me->GetHand().back()->getPositionX();
    // A card is 110 wide and its position is its centre, so its edges lie 55 to either side.
    EXPECT_FLOAT_EQ(first - 55, mask->getPositionX());
    EXPECT_FLOAT_EQ(last + 55 - (first - 55), mask->getContentSize().width);
    EXPECT_FLOAT_EQ(150, mask->getContentSize().height);
    ASSERT_NE(nullptr, mask->GetCancelButton());
    EXPECT_FLOAT_EQ(mask->getContentSize().width / 2, mask->GetCancelButton()->getPositionX());

    TapCard(1);
    EXPECT_EQ(kNone, Raised());
    // The button's position is relative to the mask, so it is turned into a screen point for the
    // tap.
    const CCPoint cancel = mask->convertToWorldSpace(mask->GetCancelButton()->getPosition());
    h.tap(cancel.x, cancel.y);
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(100, sent[0].packet.mainCmd);
    EXPECT_EQ(53, sent[0].packet.subCmd);
    EXPECT_EQ(std::vector<uint8_t>{0}, sent[0].packet.body);
    EXPECT_TRUE(mask->isVisible());  // until the server's 100/19

    // Fewer cards: the mask follows the hand.
    const uint8_t played[] = {0x11};
    // The played 4 leaves the hand, and with seven cards the row has a new left edge that the mask
    // must take over.
    me->ShowPlayed(played, 1, 0, 1, 0);
    EXPECT_FLOAT_EQ(me->GetHand().front()->getPositionX() - 55, mask->getPositionX());

    me->SetAutoPlay(0);
    EXPECT_FALSE(mask->isVisible());
    TapCard(1);
    EXPECT_TRUE(me->GetHand()[1]->IsRaised());
    // Shown again, its button still comes before the mask.
    me->SetAutoPlay(1);
    // The point worked out for the longer hand still hits the button, and a second request goes
    // out.
    h.tap(cancel.x, cancel.y);
    EXPECT_EQ(2u, Sent(2).size());
}

TEST_F(HandTest, HiddenMaskRefusesTouches) {
    CRobotMaskingLayer* mask = me->GetRobotMask();
    ASSERT_NE(nullptr, mask);
    // The touch is handed to the mask directly, without the dispatcher, so the answer comes from
    // the mask alone. View coordinates count y from the top: 700 is near the bottom edge, 100 near
    // the top.
    CCTouch touch;
    touch.setTouchInfo(0, 100, 700);  // view coordinates: low on the screen
    EXPECT_FALSE(mask->ccTouchBegan(&touch, nullptr));
    mask->setVisible(true);
    EXPECT_TRUE(mask->ccTouchBegan(&touch, nullptr));
    touch.setTouchInfo(0, 100, 100);  // high on the screen: outside the mask
    EXPECT_FALSE(mask->ccTouchBegan(&touch, nullptr));
}

// The play, hint and auto-play calls act for my own seat only: the right player gets no mask, and
// no packet goes out in its name.
TEST_F(HandTest, OtherSeatsSendNothing) {
    ASSERT_EQ(1, game->SeatPlayer(Record(1, 8, "right"), 1));
    CZorVanPlayer* right = game->GetPlayer(1);
    right->OnPush(nullptr);
    right->OnTip(nullptr);
    right->SetAutoPlay(1);
    EXPECT_EQ(nullptr, right->GetRobotMask());
    ExpectOnlyTheMarkerPass();
}

TEST_F(HandTest, SnapshotOfMyTurnWithADragAndThePushError) {
    game->SetLastPlay(Combo(kComboPair, RK));
    me->ShowPlayButtons(false);
    TapCard(4);
    RaiseByBytes({0x92, 0x91});
    const CCPoint p = At(0);
    const int id = h.touchBegan(p.x, p.y);
    h.touchMoved(id, p.x, kAboveY);
    // The finger stays down until the picture is taken, so the queens are still in the drag and
    // the error text stands beside them.
    h.touchMoved(id, 600, 420);
    me->ShowPushError();
    h.step(1.0f / 30);
    EXPECT_TRUE(h.snapshot("table_hand_drag.png"));
    // Ends the touch below the play line, so the test closes without a play.
    h.touchEnded(id, 600, 140);
}

TEST_F(HandTest, SnapshotOfTheAutoPlayMask) {
    me->SetAutoPlay(1);
    // One frame has to run after the mask is switched on so that the picture shows the settled
    // table.
    h.step(1.0f / 30);
    EXPECT_TRUE(h.snapshot("table_hand_autoplay.png"));
}
