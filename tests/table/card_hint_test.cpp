/*
 * Checks what repeated presses of the hint button offer. A small helper holds the play to beat,
 * the hand and the last hint. Each press analyses the hand, asks NextHint for the following
 * combination and turns it into cards with PickComboCards. Feeding the last hint back in is what
 * makes the answers climb and then start again from the smallest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/table/CardTestUtil.h"
#include "table/cards/CardRules.h"
#include "table/seat/HintCycle.h"

using namespace cardtest;

namespace {

// The seat's hint button over a fixed hand: each press asks the seat's hint order for the next
// combination and picks its cards.
class HintCycle {
public:
    HintCycle(const CardCombo& last, std::vector<uint8_t> hand, int bomb)
        : m_last(last), m_hand(std::move(hand)), m_bomb(bomb) {}

    // The cards the press raises; empty when the hint passes.
    std::vector<uint8_t> Press() {
        const CardAnalysis analysis = AnalyseCards(0, m_hand.data(), static_cast<uint8_t>(m_hand.size()));
        const CardCombo hint = NextHint(m_previous, m_last, analysis, m_bomb);
        // Type 0 means that the hand has no answer. The remembered hint is left alone and the
        // caller gets an empty list.
        if (hint.type == 0) {
            return {};
        }
        // Stored before the cards are picked, since the next press continues from this
        // combination.
        m_previous = hint;
        // Twenty bytes hold the largest hand, so even a play of the whole hand fits.
        uint8_t out[20];
        const size_t n = PickComboCards(m_hand.data(), m_hand.size(), m_previous, out, sizeof out);
        return std::vector<uint8_t>(out, out + n);
    }

private:
    CardCombo m_last;
    std::vector<uint8_t> m_hand;
    int m_bomb;
    CardCombo m_previous;
};

}  // namespace

TEST(Hint, TwoAnswersCycleSmallerLargerSmaller) {
    const std::vector<uint8_t> hand = {Card(RA, 0), Card(R7, 1), Card(R7, 2), Card(RJ, 0), Card(RJ, 3)};
    HintCycle hint(Combo(2, R5), hand, 0);
    const std::vector<uint8_t> sevens = {Card(R7, 1), Card(R7, 2)};
    const std::vector<uint8_t> jacks = {Card(RJ, 0), Card(RJ, 3)};
    EXPECT_EQ(hint.Press(), sevens);
    EXPECT_EQ(hint.Press(), jacks);
    // Nothing in the hand beats the jacks with a pair, so the search starts over from the pair of
    // 5s and finds the 7s again. The lone ace is never offered.
    EXPECT_EQ(hint.Press(), sevens);
}

TEST(Hint, LargerGroupsSupplySmallerPlays) {
    // Single against a 4: the 6 out of the pair, then the 9 out of the three.
    const std::vector<uint8_t> hand = {Card(R9, 0), Card(R6, 0), Card(R9, 1), Card(R6, 1), Card(R9, 2)};
    HintCycle hint(Combo(1, R4), hand, 0);
    EXPECT_EQ(hint.Press(), std::vector<uint8_t>{Card(R6, 0)});
    EXPECT_EQ(hint.Press(), std::vector<uint8_t>{Card(R9, 0)});
    EXPECT_EQ(hint.Press(), std::vector<uint8_t>{Card(R6, 0)});
}

TEST(Hint, BombRoomOffersTheSameTypeThenTheFour) {
    const std::vector<uint8_t> hand = Cards({R6, R6, R6, R6, RA, RA});
    // The aces come first although the 6s stand earlier in the hand: an answer of the same type
    // goes before a bomb. After the four the cycle returns to the aces.
    HintCycle hint(Combo(2, RK), hand, 1);
    const std::vector<uint8_t> aces = Cards({RA, RA});
    const std::vector<uint8_t> four = Cards({R6, R6, R6, R6});
    EXPECT_EQ(hint.Press(), aces);
    EXPECT_EQ(hint.Press(), four);
    EXPECT_EQ(hint.Press(), aces);
}

TEST(Hint, RunsStepUpToTheKing) {
    const std::vector<uint8_t> hand = Cards({R9, R10, RJ, RQ, RK, RA});
    HintCycle hint(Combo(5, R6, R8), hand, 0);
    EXPECT_EQ(hint.Press(), Cards({R9, R10, RJ}));
    EXPECT_EQ(hint.Press(), Cards({R10, RJ, RQ}));
    EXPECT_EQ(hint.Press(), Cards({RJ, RQ, RK}));
    // After jack, queen, king the next window would need the ace, which hints do not use in runs,
    // so the cycle returns to 9, 10, jack.
    EXPECT_EQ(hint.Press(), Cards({R9, R10, RJ}));
}

TEST(Hint, NothingToBeatPasses) {
    // No pair is higher than the 3s, and the bomb flag does not help a hand without a four.
    HintCycle hint(Combo(2, R3), Cards({R5, R5, RA}), 1);
    EXPECT_TRUE(hint.Press().empty());
}
