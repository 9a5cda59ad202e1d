/*
 * Checks how raw card bytes become a combination. AnalyseCards counts the cards per rank and finds
 * the bounds, and ClassifyCards names the type with its lowest and highest rank, or type 0 when
 * the cards form no play. The last two tests cover what follows from a type: its two-byte code and
 * whether it counts as a doubling play. Ranks are ordered from 4 up through king, ace and 2 to 3,
 * the highest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/table/CardTestUtil.h"
#include "table/cards/CardRules.h"

using namespace cardtest;

namespace {

struct ClassifyCase {
    const char* name;
    std::vector<uint8_t> cards;
    int type;
    int lowest;
    int highest;
};

// The rank sits in the high four bits of a byte and the suit in the low ones. 0xE3 therefore has
// rank 14, which is no card, and 0x02 has rank 0, a card lying face down. Either kind spoils the
// whole set, wherever it stands. Runs need at least three neighbouring ranks with the same count
// of one to four each, so 5 5 6 6 7 fails on its last rank.
std::vector<ClassifyCase> ClassifyCases() {
    return {
        {"empty", {}, 0, 0, 0},
        {"no card alone", {0xE0}, 0, 0, 0},
        {"no card after a pair", {Card(R7, 0), Card(R7, 1), 0xFF}, 0, 0, 0},
        {"no card first", {0xE3, Card(R7, 0)}, 0, 0, 0},
        {"face down alone", {0x00}, 0, 0, 0},
        {"two face down", {0x00, 0x00}, 0, 0, 0},
        {"face down with suit bits", {0x02}, 0, 0, 0},
        {"face down beside two ranks", {0x00, Card(R4, 0), Card(R5, 0)}, 0, 0, 0},
        {"face down in a pair", {0x00, Card(R9, 0), Card(R9, 1)}, 0, 0, 0},
        {"single", Cards({R7}), 1, R7, R7},
        {"single 3", Cards({R3}), 1, R3, R3},
        {"pair", Cards({R9, R9}), 2, R9, R9},
        {"three", Cards({R5, R5, R5}), 3, R5, R5},
        {"four", Cards({RK, RK, RK, RK}), 4, RK, RK},
        {"five of a rank", Cards({R6, R6, R6, R6, R6}), 0, 0, 0},
        {"two neighbouring singles", Cards({R8, R9}), 0, 0, 0},
        {"two neighbouring pairs", Cards({R5, R5, R6, R6}), 0, 0, 0},
        {"two separate singles", Cards({R4, R6}), 0, 0, 0},
        {"run of three", Cards({R4, R5, R6}), 5, R4, R6},
        {"run out of order", Cards({R6, R4, R5}), 5, R4, R6},
        {"run through the ace", Cards({RQ, RK, RA}), 5, RQ, RA},
        {"run of every rank", Cards({R4, R5, R6, R7, R8, R9, R10, RJ, RQ, RK, RA, R2, R3}), 5, R4, R3},
        {"run with a gap", Cards({R4, R5, R7}), 0, 0, 0},
        {"run of pairs", Cards({R5, R5, R6, R6, R7, R7}), 6, R5, R7},
        {"mixed counts", Cards({R5, R5, R6, R6, R7}), 0, 0, 0},
        {"mixed counts at the bottom", Cards({R5, R6, R6, R7, R7}), 0, 0, 0},
        {"run of threes", Cards({R8, R8, R8, R9, R9, R9, R10, R10, R10}), 7, R8, R10},
        {"run of fours", Cards({R4, R4, R4, R4, R5, R5, R5, R5, R6, R6, R6, R6}), 8, R4, R6},
        {"run of fives", Cards({R4, R4, R4, R4, R4, R5, R5, R5, R5, R5, R6, R6, R6, R6, R6}), 0, 0, 0},
    };
}

}  // namespace

TEST(ClassifyCards, CasesFromByteArrays) {
    // The loop keeps the returned vector alive until it ends, so the reference to each case stays
    // valid.
    for (const ClassifyCase& c : ClassifyCases()) {
        SCOPED_TRACE(c.name);
        const CardCombo combo = ClassifyCards(2, c.cards.data(), static_cast<uint8_t>(c.cards.size()));
        // The chair is handed through even when the cards form no play.
        EXPECT_EQ(combo.chair, 2);
        EXPECT_EQ(combo.type, c.type);
        EXPECT_EQ(combo.lowest, c.lowest);
        EXPECT_EQ(combo.highest, c.highest);
        // The vector form gives the same answer.
        const CardCombo fromVector = ClassifyCards(2, c.cards);
        EXPECT_EQ(fromVector.type, c.type);
        EXPECT_EQ(fromVector.lowest, c.lowest);
        EXPECT_EQ(fromVector.highest, c.highest);
    }
}

TEST(ClassifyCards, VectorLengthIsTakenModulo256) {
    // 257 cards count as one: the first card alone.
    std::vector<uint8_t> cards(257, Card(R8, 0));
    const CardCombo combo = ClassifyCards(1, cards);
    EXPECT_EQ(combo.type, kComboSingle);
    EXPECT_EQ(combo.lowest, R8);
}

TEST(AnalyseCards, CountsRanksAndBounds) {
    // The face-down byte counts as a card of rank 0. It brings the count to 4 and pulls the lowest
    // rank down to 0, while the 3 is the highest although its face number is small.
    const std::vector<uint8_t> cards = {Card(R7, 2), Card(R3, 0), Card(R7, 1), 0x00};
    const CardAnalysis a = AnalyseCards(1, cards.data(), 4);
    EXPECT_EQ(a.chair, 1);
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.lowest, 0);
    EXPECT_EQ(a.highest, R3);
    EXPECT_EQ(a.perRank[R7], 2);
    EXPECT_EQ(a.perRank[R3], 1);
    EXPECT_EQ(a.perRank[0], 1);
}

TEST(AnalyseCards, NoCardMakesTheSetEmpty) {
    // The 7 and the face-down card come before the no-card byte, yet the counts end up empty:
    // meeting that byte discards what was gathered so far.
    const std::vector<uint8_t> cards = {Card(R7, 2), 0x00, 0xE0, Card(R9, 0)};
    const CardAnalysis a = AnalyseCards(0, cards.data(), 4);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.lowest, 0);
    EXPECT_EQ(a.highest, 0);
    EXPECT_EQ(a.perRank[0], 0);
    EXPECT_EQ(a.perRank[R9], 0);  // the scan stopped at the no-card byte
}

TEST(ComboTypeCode, EveryType) {
    const struct {
        int type;
        uint16_t code;
    } cases[] = {
        {0, 0},      {1, 0x0100}, {2, 0x0200}, {3, 0x0300}, {4, 0x0400}, {5, 0x0101},
        {6, 0x0201}, {7, 0x0301}, {8, 0x0401}, {9, 0},      {-1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComboTypeCode(c.type), c.code) << "type " << c.type;
    }
}

TEST(IsSpecialCombo, DoublingPlays) {
    const struct {
        CardCombo combo;
        int special;
    } cases[] = {
        {Combo(0, 0), 0},      {Combo(1, R3), 0},     {Combo(2, RA), 0},     {Combo(2, R2), 1},
        {Combo(2, R3), 1},     {Combo(3, R3), 0},     {Combo(4, R4), 1},     {Combo(5, R4, R8), 0},
        {Combo(6, R4, R6), 1}, {Combo(7, R4, R6), 1}, {Combo(8, R4, R6), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSpecialCombo(c.combo), c.special) << "type " << c.combo.type << " lowest " << int(c.combo.lowest);
    }
}
