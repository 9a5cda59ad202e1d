/*
 * Checks how a rank code or card byte turns into what is drawn: a face number, a short text and
 * the name of a sprite frame. Rank codes follow playing strength, so the ace, 2 and 3 must be
 * mapped back to 1, 2 and 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/table/CardTestUtil.h"
#include "table/cards/CardFace.h"

using namespace cardtest;

TEST(CardFace, EveryRank) {
    const struct {
        int rank;
        int face;
        const char* text;
    } cases[] = {
        {R4, 4, "4"},  {R5, 5, "5"},  {R6, 6, "6"},  {R7, 7, "7"}, {R8, 8, "8"}, {R9, 9, "9"}, {R10, 10, "10"},
        {RJ, 11, "J"}, {RQ, 12, "Q"}, {RK, 13, "K"}, {RA, 1, "A"}, {R2, 2, "2"}, {R3, 3, "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetCardFaceNumber(c.rank), c.face) << "rank " << c.rank;
        EXPECT_STREQ(GetRankFaceText(c.rank), c.text) << "rank " << c.rank;
    }
}

TEST(CardFace, CodesOutsideTheRanksHaveNoFace) {
    // 0 is the face-down code, and 14 and 15 are the no-card codes. The text is an empty string
    // and not null, so callers can use it directly.
    for (int rank : {0, 14, 15, -1, 255}) {
        EXPECT_EQ(GetCardFaceNumber(rank), 0) << rank;
        EXPECT_STREQ(GetRankFaceText(rank), "") << rank;
    }
}

TEST(CardFace, FrameNames) {
    const struct {
        uint8_t card;
        const char* name;
    } cases[] = {
        {Card(RA, 2), "PokerCard_201.png"},
        {Card(R10, 1), "PokerCard_110.png"},
        {Card(RK, 0), "PokerCard_013.png"},
        {Card(R3, 3), "PokerCard_303.png"},
        {Card(R4, 0), "PokerCard_004.png"},
        {0x00, "PokerCard_0.png"},
        {0x03, "PokerCard_0.png"},  // a back whatever its suit bits
        {0xE0, ""},
        {0xFF, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetCardFrameName(c.card), c.name) << "card " << int(c.card);
    }
}
