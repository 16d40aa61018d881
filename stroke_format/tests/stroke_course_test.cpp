#include "stroke_course.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<uint8_t> Course(const std::vector<CoursePoint> &points) {
    std::vector<uint8_t> out(kCourseBytes);
    MeasureCourse(points.data(), points.size(), out.data());
    return out;
}

// The points of an arc about (cx, cy) from angle `from` to `to` (radians,
// y growing downward).
std::vector<CoursePoint> Arc(double cx, double cy, double r, double from, double to) {
    std::vector<CoursePoint> points;
    for (int k = 0; k <= 64; k++) {
        double a = from + (to - from) * k / 64;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// Two half circles of radius 50 drawn one after the other, the second the
// other way round: an S from (128, 28) down to (128, 228).
std::vector<CoursePoint> S() {
    std::vector<CoursePoint> points = Arc(128, 78, 50, -M_PI / 2, M_PI / 2);
    std::vector<CoursePoint> lower = Arc(128, 178, 50, -M_PI / 2, -3 * M_PI / 2);
    points.insert(points.end(), lower.begin() + 1, lower.end());
    return points;
}

TEST(StrokeCourse, PointsAlongTheLengthTheBendingAndTheTurning) {
    struct Case {
        const char *what;
        std::vector<CoursePoint> points;
        std::vector<uint8_t> course;  // the points along it; bending and turning apart
        int bending, turning;
    };
    const Case cases[] = {
        // Points along it are spaced by length, not by the points given.
        {"a straight line", {{0, 100}, {10, 100}, {200, 100}}, {50, 100, 100, 100, 150, 100}, 0, 0},
        // A corner bends as far as it turns, less the slack of the chords
        // that meet there.
        {"an L, down then right",
         {{0, 0}, {0, 100}, {100, 100}},
         {0, 50, 0, 100, 50, 100},
         12,
         -16},
        {"a 7, right then down", {{0, 0}, {100, 0}, {100, 100}}, {50, 0, 100, 0, 100, 50}, 12, 16},
        // A loop turns a full turn more than its chord shows: a circle of
        // 16 chords 15/16 of one, from its first chord to its last. Its
        // even curve bends by the half of each turn that the slack leaves.
        {"a circle clockwise",
         Arc(128, 128, 100, 0, 2 * M_PI),
         {128, 228, 28, 128, 128, 28},
         30,
         60},
        {"a circle the other way",
         Arc(128, 128, 100, 0, -2 * M_PI),
         {128, 28, 28, 128, 128, 228},
         30,
         -60},
        {"three turns, held to the byte", Arc(128, 128, 100, 0, 6 * M_PI), {}, 150, 127},
        // Turns that cancel: no turning, but bending all the same.
        {"a Z", {{20, 60}, {220, 60}, {20, 200}, {220, 200}}, {181, 60, 120, 130, 59, 200}, 47, 0},
        {"an S", S(), {178, 78, 128, 128, 78, 178}, 28, 0},
        {"one point", {{30, 40}}, {30, 40, 30, 40, 30, 40}, 0, 0},
        {"no length", {{30, 40}, {30, 40}}, {30, 40, 30, 40, 30, 40}, 0, 0},
        {"nothing", {}, {0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> course = Course(c.points);
        EXPECT_NEAR(CourseBending(course.data()), c.bending, 1) << c.what;
        EXPECT_NEAR(CourseTurning(course.data()), c.turning, 1) << c.what;
        for (size_t k = 0; k < c.course.size(); k++) {
            EXPECT_NEAR(course[k], c.course[k], 1) << c.what << ", byte " << k;
        }
    }
}

TEST(StrokeCourse, JitterHardlyTurnsAStroke) {
    // A line drawn with a pen that wanders by 2 units either way at every
    // point: its chords are long enough that it turns and bends by a few
    // steps, far from the 16 of a corner.
    std::vector<CoursePoint> points;
    for (int k = 0; k <= 40; k++) {
        points.push_back({20.0 + 5 * k, 100.0 + (k % 2 == 0 ? 2 : -2)});
    }
    std::vector<uint8_t> course = Course(points);
    EXPECT_LE(std::abs(CourseTurning(course.data())), 3);
    // Its bending, every turn counted, is held below that of a corner by
    // the slack.
    EXPECT_LE(CourseBending(course.data()), 10);
}

}  // namespace
