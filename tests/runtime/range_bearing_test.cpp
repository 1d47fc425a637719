/*
 * Checks Math_RangeBearingTest. It returns the distance to a point when the point is closer than
 * the maximum and its heading lies in a window of headings, and it writes that heading. Otherwise
 * it returns 0x7FFFFFFF and leaves the heading untouched. The window here starts at 250 and holds
 * 12 headings, so it wraps past 255 to cover 250 through 5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/gfx/math.h"

namespace {
TEST(RangeBearing, AcceptsHeadingsInsideTheWindowAcrossTheTurn) {
    const MathPoint from{1 << 20, 1 << 20};
    std::set<int> accepted;
    // The loop goes once around a circle of radius 2^18 in 4096 steps. y is subtracted, so angle 0
    // points toward negative y.
    for (int angle = 0; angle < 4096; ++angle) {
        const double turn = angle * 6.283185307179586 / 4096;
        const int32_t x = from.x + static_cast<int32_t>(std::sin(turn) * (1 << 18));
        const int32_t y = from.y - static_cast<int32_t>(std::cos(turn) * (1 << 18));
        const MathPoint to{x, y};
        // The expected heading is worked out at 1/16 scale, with the target passed before the
        // origin.
        const uint8_t expected = Math_HeadingTo(x / 16, y / 16, from.x / 16, from.y / 16);
        uint8_t found = 0;
        // The radius 2^18 is below the maximum 2^19, so only the heading window can reject a
        // point.
        const int32_t d = Math_RangeBearingTest(from, 1 << 19, 250, 12, to, &found);
        if (d == 0x7FFFFFFF) continue;
        EXPECT_EQ(d, Math_Distance(from.x, from.y, to.x, to.y)) << angle;
        EXPECT_EQ(found, expected) << angle;
        accepted.insert(found);
    }
    const std::set<int> window = {250, 251, 252, 253, 254, 255, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(accepted, window);
}

TEST(RangeBearing, FailsAtTheMaximumDistanceAndLeavesTheHeading) {
    const MathPoint from{0, 0};
    const MathPoint to{0, -1000};
    uint8_t heading = 77;
    // A distance equal to the maximum (1000) is rejected, so the limit is strict. At 1001 the same
    // point passes with heading 0.
    EXPECT_EQ(Math_RangeBearingTest(from, 1000, 0, 1, to, &heading), 0x7FFFFFFF);
    EXPECT_EQ(heading, 77);
    EXPECT_EQ(Math_RangeBearingTest(from, 1001, 0, 1, to, &heading), 1000);
    EXPECT_EQ(heading, 0);
}
}  // namespace
