#include <gtest/gtest.h>

#include <cmath>

#include "ui/scroll/ScrollRelease.h"

namespace {

using scrollrelease::Plan;
using scrollrelease::PlanRelease;

TEST(ScrollRelease, SnapsToTheNearestItemHalvesAwayFromZero) {
    struct Case {
        float offset, expected;
    } cases[] = {{130, 100}, {150, 200}, {-130, -100}, {-170, -200}, {100, 100}, {-100, -100},
                 {0, 0},     {49, 0},    {50, 100},    {-150, -200}, {-49, 0},   {260, 300}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.expected, scrollrelease::SnapToItem(c.offset, 100)) << c.offset;
    EXPECT_FLOAT_EQ(130, scrollrelease::SnapToItem(130, 0));  // no item size: no snapping
}

TEST(ScrollRelease, TurnsPagesByAQuarterOrByThreeQuartersGoingBack) {
    struct Case {
        float offset, lastDelta, expected;
    } cases[] = {
        {-30, -4, -100}, {-20, -4, 0},  // a quarter hidden turns the page
        {-60, 4, 0},     {-80, 4, -100},  // the finger moved back: three quarters needed
        {10, -4, 0},     {-100, -4, -100}, {-130, -4, -200}, {-220, 4, -200},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.expected, scrollrelease::SnapToPage(c.offset, 100, c.lastDelta))
            << c.offset << " " << c.lastDelta;
    }
}

TEST(ScrollRelease, TheThrowAddsTheSquareOfTheLastStep) {
    EXPECT_FLOAT_EQ(25, PlanRelease(0, 5, 1000, -1000, 1).offset);
    EXPECT_FLOAT_EQ(-25, PlanRelease(0, -5, 1000, -1000, 1).offset);
    const Plan plan = PlanRelease(45, 5, 500, 0, 100);  // 70 snaps to 100
    EXPECT_FLOAT_EQ(100, plan.offset);
    EXPECT_EQ(1, plan.index);
    EXPECT_FALSE(plan.clamped);
    EXPECT_FLOAT_EQ(0.6f, plan.firstDuration);
    EXPECT_FLOAT_EQ(0, plan.secondDuration);
}

TEST(ScrollRelease, AClampGlidesToTheBoundThenMovesOnWithinTheBounceTime) {
    struct Case {
        float before, lastDelta, maximum, minimum;
        float bound, offset, total;
    } cases[] = {
        {480, 10, 500, 0, 500, 500, 0.4f},     // 20 from the maximum
        {420, 10, 500, 0, 500, 500, 0.7f},     // 80 from it
        {440, 10, 450, 0, 450, 500, 0.4f},     // the bound snaps on beyond itself
        // The minimum side, which once divided by zero or ran its first step backwards in time.
        {50, -10, 500, 0, 0, 0, 0.4f},         // exactly half an item above it
        {20, -10, 500, 0, 0, 0, 0.4f},
        {80, -10, 500, 0, 0, 0, 0.7f},
        {0, -10, 500, 0, 0, 0, 0.4f},          // already at it
        {-420, -10, 0, -500, -500, -500, 0.7f},
    };
    for (const Case& c : cases) {
        const Plan plan = PlanRelease(c.before, c.lastDelta, c.maximum, c.minimum, 100);
        SCOPED_TRACE(c.before);
        EXPECT_TRUE(plan.clamped);
        EXPECT_FLOAT_EQ(c.bound, plan.bound);
        EXPECT_FLOAT_EQ(c.offset, plan.offset);
        EXPECT_TRUE(std::isfinite(plan.firstDuration) && std::isfinite(plan.secondDuration));
        EXPECT_GE(plan.firstDuration, 0);
        EXPECT_GT(plan.secondDuration, 0);
        EXPECT_NEAR(c.total, plan.firstDuration + plan.secondDuration, 1e-5);
    }
    // Both sides alike: the same distance to the bound takes the same time.
    const Plan top = PlanRelease(470, 10, 500, 0, 100);
    const Plan bottom = PlanRelease(30, -10, 500, 0, 100);
    EXPECT_FLOAT_EQ(top.secondDuration, bottom.secondDuration);
    EXPECT_FLOAT_EQ(top.firstDuration, bottom.firstDuration);
}

TEST(ScrollRelease, NoItemSizeStillGivesFiniteGlides) {
    const Plan plan = PlanRelease(90, 10, 100, 0, 0);
    EXPECT_FLOAT_EQ(100, plan.offset);
    EXPECT_EQ(0, plan.index);
    EXPECT_TRUE(std::isfinite(plan.firstDuration) && std::isfinite(plan.secondDuration));
    EXPECT_GE(plan.firstDuration, 0);
    EXPECT_GE(plan.secondDuration, 0);
}

} // namespace
