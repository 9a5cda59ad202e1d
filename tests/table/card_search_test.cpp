/*
 * Checks the search for the smallest answer in a hand to the last play. Each case analyses the
 * hand, passes the counts to FindBiggerCombo and compares the type and bounds of the result, with
 * type 0 for no answer. Every answer found is then put through CanBeat, so search and comparison
 * must agree. The remaining tests cover runs at the ace and hand bounds outside the rank table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/table/CardTestUtil.h"
#include "table/cards/CardRules.h"

using namespace cardtest;

namespace {

struct SearchCase {
    const char* name;
    CardCombo last;
    std::vector<uint8_t> hand;
    int bomb;
    CardCombo expected;  // chair ignored
};

// Type 0 serves both as the expected result when nothing is found and as a last play that gives
// nothing to beat.
const CardCombo kNone = Combo(0, 0);

// A run is searched as a window of the same length that moves up one rank at a time. Against 4 to
// 6 with 5 6 8 9 10 in hand, the windows 5-7, 6-8 and 7-9 each lack a rank, and 8-10 fits. A
// window may take cards out of larger groups, but it stops at the king. A run of 10 to queen can
// thus be answered by jack to king and by nothing higher.
std::vector<SearchCase> SearchCases() {
    // In bomb rooms the same type is tried first and the lowest four is the fallback. With 6s and
    // jacks both complete, a run is answered by the 6s, while a four of 9s needs the jacks. Last
    // plays with an unknown type, a rank outside the table or reversed bounds find nothing, even
    // when the hand holds a four.
    return {
        // Groups.
        {"single ace over a king", Combo(1, RK), Cards({R5, R5, RA}), 0, Combo(1, RA)},
        {"single out of a pair", Combo(1, R4), Cards({R6, R6}), 0, Combo(1, R6)},
        {"pair out of a three", Combo(2, R4), Cards({R6, R6, R6, R9}), 0, Combo(2, R6)},
        {"three out of a four", Combo(3, R5), Cards({R7, R7, R7, R7}), 0, Combo(3, R7)},
        {"higher four", Combo(4, R5), Cards({R6, R9, R9, R9, R9}), 0, Combo(4, R9)},
        {"nothing higher", Combo(1, R3), Cards({R4, RA, R2}), 0, kNone},
        {"a lower pair does not answer", Combo(2, R9), Cards({R8, R8, R10}), 0, kNone},
        {"no four against a pair outside bomb rooms", Combo(2, RK), Cards({R5, R5, R5, R5, R6}), 0, kNone},
        {"empty hand", Combo(1, R4), {}, 0, kNone},
        {"hand with a no-card byte", Combo(1, R4), {Card(RA, 0), 0xE0}, 0, kNone},
        // Runs.
        {"window jumps past a gap", Combo(5, R4, R6), Cards({R5, R6, R8, R9, R10}), 0, Combo(5, R8, R10)},
        {"next run up", Combo(5, R4, R6), Cards({R5, R6, R7}), 0, Combo(5, R5, R7)},
        {"run keeps its length", Combo(5, R4, R8), Cards({R5, R6, R7, R8, R9, R10, RJ}), 0, Combo(5, R5, R9)},
        {"run out of larger groups", Combo(5, R4, R6), Cards({R5, R5, R6, R6, R6, R7}), 0, Combo(5, R5, R7)},
        {"windows below the hand are skipped", Combo(5, R4, R6), Cards({R9, R10, RJ}), 0, Combo(5, R9, RJ)},
        {"run up to the king", Combo(5, R10, RQ), Cards({RJ, RQ, RK, RA}), 0, Combo(5, RJ, RK)},
        {"never through the ace", Combo(5, R10, RQ), Cards({RQ, RK, RA, R2}), 0, kNone},
        {"nothing after a run ending at the king", Combo(5, RJ, RK), Cards({RQ, RK, RA, R2, R3}), 0, kNone},
        {"nothing after a run past the king", Combo(5, RQ, RA), Cards({RK, RA, R2, R3}), 0, kNone},
        {"window above the hand", Combo(5, R4, R6), Cards({R5, R6}), 0, kNone},
        {"run of pairs", Combo(6, R5, R7), Cards({R6, R6, R7, R7, R8, R8}), 0, Combo(6, R6, R8)},
        {"run of pairs short of one pair", Combo(6, R5, R7), Cards({R6, R6, R7, R8, R8}), 0, kNone},
        {"run of threes", Combo(7, R4, R6), Cards({R8, R8, R8, R9, R9, R9, R10, R10, R10}), 0, Combo(7, R8, R10)},
        {"run of fours", Combo(8, R4, R6), Cards({R5, R5, R5, R5, R6, R6, R6, R6, R7, R7, R7, R7}), 0,
         Combo(8, R5, R7)},
        // Bomb rooms.
        {"bomb room prefers the same type", Combo(2, RK), Cards({RA, RA, R6, R6, R6, R6}), 1, Combo(2, RA)},
        {"bomb room falls back to a four", Combo(2, RK), Cards({R5, R5, R5, R5, R6}), 1, Combo(4, R5)},
        {"bomb room takes the lowest four", Combo(5, R4, R6), Cards({RJ, RJ, RJ, RJ, R6, R6, R6, R6}), 1, Combo(4, R6)},
        {"four against a run of fours", Combo(8, R4, R6), Cards({R5, R5, R5, R5, R9}), 1, Combo(4, R5)},
        {"against a four only a higher four", Combo(4, R9), Cards({R5, R5, R5, R5}), 1, kNone},
        {"higher four against a four", Combo(4, R9), Cards({R5, R5, R5, R5, RJ, RJ, RJ, RJ}), 1, Combo(4, RJ)},
        {"bomb room without a four", Combo(2, RK), Cards({R5, R5, R5}), 1, kNone},
        // Nothing to beat, and records that are no play.
        {"last play of type 0", kNone, Cards({R5, R6, R7}), 0, kNone},
        {"last play of type 0 in a bomb room", kNone, Cards({R5, R5, R5, R5}), 1, kNone},
        {"unknown type", Combo(9, R4), Cards({R5, R5, R5, R5}), 1, kNone},
        {"single of rank code 0", Combo(1, 0), Cards({R5}), 0, kNone},
        {"single of rank code 14", Combo(1, 14), Cards({R5}), 1, kNone},
        {"run upside down", Combo(5, R8, R6), Cards({R9, R10, RJ}), 0, kNone},
        {"run of rank code 200", Combo(5, 200, 202), Cards({R9, R10, RJ}), 0, kNone},
    };
}

}  // namespace

TEST(FindBiggerCombo, Cases) {
    for (const SearchCase& c : SearchCases()) {
        SCOPED_TRACE(c.name);
        const CardAnalysis hand = AnalyseCards(2, c.hand.data(), static_cast<uint8_t>(c.hand.size()));
        const CardCombo found = FindBiggerCombo(c.last, hand, c.bomb);
        // The chair comes from the analysed hand and not from the last play, and it is set even
        // when there is no answer.
        EXPECT_EQ(found.chair, 2);
        EXPECT_EQ(found.type, c.expected.type);
        EXPECT_EQ(found.lowest, c.expected.lowest);
        EXPECT_EQ(found.highest, c.expected.highest);
        // Every proposal really beats the last play.
        if (found.type != 0) {
            // Checked only for a real answer, because type 0 is not a play and beats nothing.
            EXPECT_EQ(CanBeat(c.last, found, c.bomb), 1);
        }
    }
}

TEST(FindBiggerCombo, QueenKingAceIsARunButNeverProposed) {
    // Classification accepts this run when a player lays it down. The search leaves it out: above
    // 10 to queen it tries only jack to king, and the hand has no jack.
    const auto qka = Cards({RQ, RK, RA});
    EXPECT_EQ(ClassifyCards(0, qka).type, kComboRun);
    const CardAnalysis hand = AnalyseCards(0, qka.data(), 3);
    EXPECT_EQ(FindBiggerCombo(Combo(5, R10, RQ), hand, 0).type, 0);
    // The bomb flag changes nothing here, since the hand has no four to fall back on.
    EXPECT_EQ(FindBiggerCombo(Combo(5, R4, R6), hand, 1).type, 0);
}

TEST(FindBiggerCombo, HandBoundsOutsideTheRankTableAreClamped) {
    CardAnalysis hand;
    hand.chair = 1;
    hand.count = 3;
    // The analysis is filled in by hand because AnalyseCards would not give a highest rank of 255.
    // Without a clamp the search would index perRank far past its end.
    hand.lowest = 0;
    hand.highest = 255;
    hand.perRank[R7] = 4;
    EXPECT_EQ(FindBiggerCombo(Combo(1, R4), hand, 0).lowest, R7);
    // No single is higher than a 3, so the answer has to come from the bomb fallback, which scans
    // the ranks within the same clamped bounds.
    const CardCombo four = FindBiggerCombo(Combo(1, R3), hand, 1);
    EXPECT_EQ(four.type, kComboFour);
    EXPECT_EQ(four.lowest, R7);
    // Four face-down cards are no bomb.
    CardAnalysis backs;
    backs.count = 4;
    // Rank 0 counts face-down cards, so the scan for a four has to begin above it.
    backs.perRank[0] = 4;
    EXPECT_EQ(FindBiggerCombo(Combo(2, R4), backs, 1).type, 0);
}
