/*
 * Checks how a combination, known only by type and ranks, is turned back into cards of a hand.
 * PickComboCards walks the ranks from lowest to highest and takes as many cards of each as the
 * type needs, in hand order. If one card is missing or the output is too small, it returns 0 and
 * not a partial pick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/table/CardTestUtil.h"
#include "table/cards/CardRules.h"

using namespace cardtest;

namespace {

struct PickCase {
    const char* name;
    std::vector<uint8_t> hand;
    CardCombo combo;
    std::vector<uint8_t> picked;  // empty: nothing picked
};

std::vector<PickCase> PickCases() {
    // Suits differ within a rank so that the expected lists show which cards were taken and in
    // what order. From a three of 6s, a pair takes the first two in the hand.
    const uint8_t s6a = Card(R6, 3), s6b = Card(R6, 1), s6c = Card(R6, 0);
    const uint8_t s5a = Card(R5, 2), s5b = Card(R5, 0), s7 = Card(R7, 1), s4 = Card(R4, 0);
    return {
        {"first two of a three, in hand order", {s6a, s4, s6b, s6c}, Combo(2, R6), {s6a, s6b}},
        {"single", {s4, s6a, s6b}, Combo(1, R6), {s6a}},
        {"four", Cards({R9, R9, R9, R9, RK}), Combo(4, R9), Cards({R9, R9, R9, R9})},
        {"group missing a card", {s6a, s6b, s4}, Combo(3, R6), {}},
        {"run, rank by rank", {s7, s5a, s6a, s5b}, Combo(5, R5, R7), {s5a, s6a, s7}},
        {"run of pairs",
         {s7, s5a, s6a, s5b, s6b, Card(R7, 3)},
         Combo(6, R5, R7),
         {s5a, s5b, s6a, s6b, s7, Card(R7, 3)}},
        {"run missing a rank", {s5a, s7, s4}, Combo(5, R5, R7), {}},
        {"run of pairs missing a card", {s5a, s5b, s6a, s7, Card(R7, 3)}, Combo(6, R5, R7), {}},
        {"type 0", {s5a, s6a, s7}, Combo(0, 0), {}},
        {"unknown type", {s5a, s6a, s7}, Combo(9, R5, R7), {}},
        {"no-card bytes never picked", {0xE0, 0xE1, 0xFF}, Combo(2, 14), {}},
        {"no-card bytes skipped", {0xE6, s6a, 0xFF, s6b}, Combo(2, R6), {s6a, s6b}},
        {"empty hand", {}, Combo(1, R4), {}},
    };
}

}  // namespace

TEST(PickComboCards, Cases) {
    for (const PickCase& c : PickCases()) {
        SCOPED_TRACE(c.name);
        uint8_t out[16] = {};
        const size_t n = PickComboCards(c.hand.data(), c.hand.size(), c.combo, out, sizeof out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.picked);
    }
}

TEST(PickComboCards, NeverWritesPastTheOutput) {
    // The lord's twenty cards can hold a run of pairs of ten ranks: twenty bytes.
    std::vector<uint8_t> hand;
    // 4 to king is ten ranks, two cards each, which makes twenty bytes in the same order in which
    // a run is picked.
    for (int rank = R4; rank <= RK; ++rank) {
        hand.push_back(Card(rank, 0));
        hand.push_back(Card(rank, 1));
    }
    const CardCombo run = ClassifyCards(0, hand);
    ASSERT_EQ(run.type, kComboPairRun);

    uint8_t out[24];
    // The filler value makes a stray write visible: the byte just after the stated 16 must still
    // hold it.
    std::fill(std::begin(out), std::end(out), 0xAA);
    EXPECT_EQ(PickComboCards(hand.data(), hand.size(), run, out, 16), 0u);
    EXPECT_EQ(out[16], 0xAA);
    // A capacity of exactly twenty is enough, so the limit is inclusive.
    EXPECT_EQ(PickComboCards(hand.data(), hand.size(), run, out, hand.size()), 20u);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 20), hand);
}
