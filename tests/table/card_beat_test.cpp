/*
 * Checks whether one play beats another, with and without the bomb rule. A table of last play, new
 * play and bomb flag runs through CanBeat, and a second test feeds it combinations classified from
 * card bytes. Without bombs a play wins only with the same type, the same run length and a higher
 * rank. With the flag at 1, a four also beats every other type in the table.
 */
#include <gtest/gtest.h>

#include "tests/table/CardTestUtil.h"
#include "table/cards/CardRules.h"

using namespace cardtest;

namespace {

struct BeatCase {
    const char* name;
    CardCombo last;
    CardCombo play;
    // Passed on unchanged, so a row can hold a value other than 0 and 1.
    int bomb;
    int beats;
};

// Run length comes from the two bounds: 4 to 6 is three ranks and 5 to 8 is four, so the second
// does not answer the first even though it starts higher. The pair of kings against a four of 4s
// appears with flag 0 and with flag 2, and loses nothing in either.
const BeatCase kBeatCases[] = {
    {"higher pair", Combo(2, R8), Combo(2, R9), 0, 1},
    {"equal pair", Combo(2, R9), Combo(2, R9), 0, 0},
    {"lower pair", Combo(2, R9), Combo(2, R8), 0, 0},
    {"higher single in a bomb room", Combo(1, RK), Combo(1, RA), 1, 1},
    {"higher run of the same length", Combo(5, R4, R6), Combo(5, R5, R7), 0, 1},
    {"run of three against a run of four", Combo(5, R4, R7), Combo(5, R8, R10), 0, 0},
    {"run of four against a run of three", Combo(5, R4, R6), Combo(5, R5, R8), 0, 0},
    {"longer run in a bomb room", Combo(5, R4, R6), Combo(5, R5, R8), 1, 0},
    {"higher run of pairs", Combo(6, R5, R7), Combo(6, R6, R8), 0, 1},
    {"four against a pair outside bomb rooms", Combo(2, RK), Combo(4, R4), 0, 0},
    {"pair against a single", Combo(1, R4), Combo(2, R5), 0, 0},
    {"four against a pair", Combo(2, R3), Combo(4, R4), 1, 1},
    {"four against a run of pairs", Combo(6, R5, R7), Combo(4, R4), 1, 1},
    {"four against a run of fours", Combo(8, R9, RJ), Combo(4, R4), 1, 1},
    {"run of fours against a four", Combo(4, R4), Combo(8, R9, RJ), 1, 0},
    {"pair against a four", Combo(4, R4), Combo(2, R3), 1, 0},
    {"higher four against a four", Combo(4, R7), Combo(4, R8), 1, 1},
    {"lower four against a four", Combo(4, R8), Combo(4, R7), 1, 0},
    {"single against a pair in a bomb room", Combo(2, R4), Combo(1, R3), 1, 0},
    // The flag is compared with 1: the raw room-flags bit is not a bomb room.
    {"unnormalised bomb flag", Combo(2, RK), Combo(4, R4), 2, 0},
    {"nothing is not a play", Combo(0, 0), Combo(0, 0), 0, 0},
    {"nothing in a bomb room", Combo(2, R5), Combo(0, 0), 1, 0},
};

}  // namespace

TEST(CanBeat, Cases) {
    for (const BeatCase& c : kBeatCases) {
        EXPECT_EQ(CanBeat(c.last, c.play, c.bomb), c.beats) << c.name;
    }
}

TEST(CanBeat, ClassifiedPlays) {
    // A pair of 9s beats a pair of 8s, straight from the card bytes.
    const auto eights = Cards({R8, R8});
    const auto nines = Cards({R9, R9});
    // The chairs differ on purpose: who played has no part in the comparison.
    EXPECT_EQ(CanBeat(ClassifyCards(0, eights), ClassifyCards(1, nines), 0), 1);
    EXPECT_EQ(CanBeat(ClassifyCards(1, nines), ClassifyCards(0, eights), 0), 0);
}
