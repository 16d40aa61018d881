/*
 * Checks the integer square root at chosen values and around the perfect squares below its ceiling
 * of 65535, and that an error message reaches standard error alone.
 */
#include <gtest/gtest.h>

#include "stroke_records.h"

TEST(IntSqrt, WorkedValues) {
    struct Case {
        uint64_t v;
        uint64_t root;
    };
    // 52 * 52 is 2704, so 2703 still gives 51; 65535 * 65535 is 4294836225, and larger values stay
    // at 65535.
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {3, 1},
        {4, 2},
        {5, 2},
        {8, 2},
        {9, 3},
        {2703, 51},
        {2704, 52},
        {4294836224u, 65534},
        {4294836225u, 65535},
        {4294836226u, 65535},
        {UINT64_MAX, 65535},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IntSqrt(c.v), c.root) << c.v;
    }
}

// Every root's first and last value: the floor is right on each side of
// every boundary.
TEST(IntSqrt, FloorOfTheRootEverywhereBelowTheCeiling) {
    // Starting at 1 keeps r * r - 1 from wrapping; r * r + 2 * r is one below the next square.
    for (uint64_t r = 1; r < 65535; r++) {
        ASSERT_EQ(IntSqrt(r * r), r);
        ASSERT_EQ(IntSqrt(r * r - 1), r - 1);
        ASSERT_EQ(IntSqrt(r * r + 2 * r), r);
    }
}

TEST(ReportError, OneLineOnStandardErrorOnly) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ReportError("Not enough memory.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough memory.\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
