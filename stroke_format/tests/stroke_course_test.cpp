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

TEST(StrokeCourse, PointsAlongTheLengthAndTheTurning) {
    struct Case {
        const char *what;
        std::vector<CoursePoint> points;
        std::vector<uint8_t> course;  // the points along it; the turning apart
        int turning;
    };
    const Case cases[] = {
        // Points along it are spaced by length, not by the points given.
        {"a straight line", {{0, 100}, {10, 100}, {200, 100}}, {50, 100, 100, 100, 150, 100}, 0},
        {"an L, down then right", {{0, 0}, {0, 100}, {100, 100}}, {0, 50, 0, 100, 50, 100}, -16},
        {"a 7, right then down", {{0, 0}, {100, 0}, {100, 100}}, {50, 0, 100, 0, 100, 50}, 16},
        // A loop turns a full turn more than its chord shows: a circle of
        // 16 chords 15/16 of one, from its first chord to its last.
        {"a circle clockwise", Arc(128, 128, 100, 0, 2 * M_PI), {128, 228, 28, 128, 128, 28}, 60},
        {"a circle the other way",
         Arc(128, 128, 100, 0, -2 * M_PI),
         {128, 28, 28, 128, 128, 228},
         -60},
        {"three turns, held to the byte", Arc(128, 128, 100, 0, 6 * M_PI), {}, 127},
        {"one point", {{30, 40}}, {30, 40, 30, 40, 30, 40}, 0},
        {"no length", {{30, 40}, {30, 40}}, {30, 40, 30, 40, 30, 40}, 0},
        {"nothing", {}, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> course = Course(c.points);
        EXPECT_NEAR(CourseTurning(course.data()), c.turning, 1) << c.what;
        for (size_t k = 0; k < c.course.size(); k++) {
            EXPECT_NEAR(course[k], c.course[k], 1) << c.what << ", byte " << k;
        }
    }
}

TEST(StrokeCourse, JitterHardlyTurnsAStroke) {
    // A line drawn with a pen that wanders by 2 units either way at every
    // point: its chords are long enough that it turns by a few steps, far
    // from the 16 of a corner.
    std::vector<CoursePoint> points;
    for (int k = 0; k <= 40; k++) {
        points.push_back({20.0 + 5 * k, 100.0 + (k % 2 == 0 ? 2 : -2)});
    }
    EXPECT_LE(std::abs(CourseTurning(Course(points).data())), 3);
}

}  // namespace
