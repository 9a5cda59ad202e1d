/*
 * Checks the helpers that turn amounts, row counts, times and date windows into what the synthesis
 * page shows, using plain values and no scene.
 */
#include <gtest/gtest.h>

#include "commerce/synthesis/SynthesisTexts.h"
#include "data/synthesis/SynthesisInfo.h"

TEST(SynthesisTexts, CountsBelowAndAboveAMillion) {
    EXPECT_EQ("999999", synthesis::OwnedText(999999));
    // 1200000 / 10000 = 120, followed by the UTF-8 bytes of 万.
    EXPECT_EQ("120\xe4\xb8\x87", synthesis::OwnedText(1200000));
    EXPECT_EQ("/250\xe4\xb8\x87", synthesis::NeededText(2500000));
    EXPECT_EQ("/5", synthesis::NeededText(5));
}

TEST(SynthesisTexts, ScrollRanges) {
    EXPECT_FLOAT_EQ(66, synthesis::RecipeScrollRange(5));
    EXPECT_FLOAT_EQ(331, synthesis::RecipeScrollRange(7));
    EXPECT_FLOAT_EQ(46.5f, synthesis::LogScrollRange(7));
    // 94 * 8 - 658 + 46.5 = 140.5, so the eighth row adds exactly 94 to the range of seven.
    EXPECT_FLOAT_EQ(94 * 8 - 658 + 46.5f, synthesis::LogScrollRange(8));
    EXPECT_FLOAT_EQ(17.5f, synthesis::ConditionScrollRange(6));
    EXPECT_FLOAT_EQ(52.5f, synthesis::ConditionScrollRange(7));
}

TEST(SynthesisTexts, DatesAtUtcPlusEight) {
    // 5 March 2014 00:30 at UTC+8 is 4 March 16:30 UTC.
    EXPECT_EQ("2014.03.05", synthesis::LogDate(1393950600));
    // This is midnight UTC, so 08:00 of the same day at UTC+8.
    EXPECT_EQ("2014.12.25", synthesis::LogDate(1419465600));
}

TEST(SynthesisTexts, WindowIncludesItsBounds) {
    SynthesisInfo r;
    r.start = 100;
    r.end = 200;
    EXPECT_FALSE(synthesis::IsOpen(r, 99));
    EXPECT_TRUE(synthesis::IsOpen(r, 100));
    EXPECT_TRUE(synthesis::IsOpen(r, 200));
    EXPECT_FALSE(synthesis::IsOpen(r, 201));
}
