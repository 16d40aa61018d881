// The course of a stroke between its ends, as the order-tolerant matcher
// compares a drawn stroke with a template's: where the stroke is a quarter,
// half and three quarters along its length, how much it bends on the way
// (every turn counted, either way) and how far it turns in all (a hook, a
// bow, a loop). Two curves with the same ends and the same first direction
// differ there; a zigzag or an S, whose turns cancel, bends all the same.
// strokedb measures the templates' strokes and strokematch the drawn ones
// with the same function, both in the 0-255 box of the character.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of one stroke's course: the x and y of each of its course points
// (a quarter, half and three quarters along it), its bending (a byte),
// then its turning (a signed byte).
constexpr int kCoursePoints = 3;
constexpr int kCourseBytes = 2 * kCoursePoints + 2;
// The turning is counted in this many steps to a full turn, clockwise on
// the page (y growing downward) positive, and held within +-127 steps; the
// bending in the same steps, held to 255.
constexpr int32_t kTurningSteps = 64;
// The bending leaves out this many steps of every turn between two chords:
// a pen's jitter and a slow bow turn each chord a little, a corner or the
// curve of a hook or a loop by far more.
constexpr double kBendingSlack = 2;

struct CoursePoint {
    double x;
    double y;
};

// The course of the stroke through points[0..count), in box units, into
// out (kCourseBytes): a stroke of one point, or of no length, is its own
// course point at every place and does not turn.
void MeasureCourse(const CoursePoint *points, size_t count, uint8_t *out);

// The bending byte of a course, in steps.
inline int32_t CourseBending(const uint8_t *course) {
    return course[kCourseBytes - 2];
}

// The turning byte of a course as a signed number of steps.
inline int32_t CourseTurning(const uint8_t *course) {
    return static_cast<int8_t>(course[kCourseBytes - 1]);
}
