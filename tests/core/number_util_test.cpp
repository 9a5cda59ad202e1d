/*
 * Pins the tolerance of FloatEqual and ties the random helpers to rand(), reseeding with the same
 * value so that each expected number can be computed first and then compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/util/NumberUtil.h"

namespace {

TEST(FloatEqual, ToleranceIsOneHundredth) {
    EXPECT_EQ(FloatEqual(0.5f, 0.5f), 1);
    EXPECT_EQ(FloatEqual(0.5f, 0.509f), 1);
    EXPECT_EQ(FloatEqual(0.5f, 0.52f), 0);
    EXPECT_EQ(FloatEqual(-0.3f, 0.3f), 0);
}

TEST(RandomInt, FollowsTheSeededGenerator) {
    srand(1234);
    int expected[20];
    // The upper bound is excluded: RandomInt(3, 7) has four outcomes, 3 to 6.
    for (int& e : expected) e = 3 + rand() % 4;
    srand(1234);
    for (int e : expected) {
        int v = RandomInt(3, 7);
        EXPECT_EQ(v, e);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
    }
}

TEST(RandomFloat, StaysInsideTheRange) {
    srand(99);
    for (int i = 0; i < 1000; ++i) {
        float v = RandomFloat(2.0f, 4.0f);
        EXPECT_GE(v, 2.0f);
        EXPECT_LE(v, 4.0f);
    }
    srand(7);
    int r = rand();
    srand(7);
    // The divisor is 2 to the 31st, one more than the largest 31-bit rand() result.
    EXPECT_FLOAT_EQ(RandomFloat(0.0f, 1.0f), static_cast<float>(r / 2147483648.0));
}

} // namespace
