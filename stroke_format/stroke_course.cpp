#include "stroke_course.h"

#include <algorithm>
#include <cmath>

namespace {

// The turning is read between chords of about this length (box units), of
// which a stroke has 2 to kMostChords: a pen's jitter of a few units turns
// a short chord this way and that, a long one hardly.
constexpr double kChordLength = 16;
constexpr int kMostChords = 16;

// The points at the lengths at[0..wanted) along the stroke (each 0 to its
// length) into found, in one pass over its pieces: each length is walked
// down piece by piece, as if alone.
void PointsAlong(const CoursePoint *points, size_t count, const double *at, int wanted,
                 CoursePoint *found) {
    double left[kMostChords + kCoursePoints];
    bool placed[kMostChords + kCoursePoints] = {};
    std::copy(at, at + wanted, left);
    for (size_t k = 1; k < count; k++) {
        double dx = points[k].x - points[k - 1].x;
        double dy = points[k].y - points[k - 1].y;
        double piece = std::hypot(dx, dy);
        for (int t = 0; t < wanted; t++) {
            if (placed[t]) {
                continue;
            }
            if (piece > 0 && left[t] <= piece) {
                double f = left[t] / piece;
                found[t] = {points[k - 1].x + f * dx, points[k - 1].y + f * dy};
                placed[t] = true;
            } else {
                left[t] -= piece;
            }
        }
    }
    for (int t = 0; t < wanted; t++) {
        found[t] = placed[t] ? found[t] : points[count - 1];
    }
}

uint8_t BoxByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

void MeasureCourse(const CoursePoint *points, size_t count, uint8_t *out) {
    double length = 0;
    for (size_t k = 1; k < count; k++) {
        length += std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
    }
    if (count == 0 || length <= 0) {
        CoursePoint only = count > 0 ? points[0] : CoursePoint{0, 0};
        for (int k = 0; k < kCoursePoints; k++) {
            out[2 * k] = BoxByte(only.x);
            out[2 * k + 1] = BoxByte(only.y);
        }
        out[kCourseBytes - 2] = 0;
        out[kCourseBytes - 1] = 0;
        return;
    }
    // The course points, then the ends of the chords.
    int chords = std::clamp(static_cast<int>(std::lround(length / kChordLength)), 2, kMostChords);
    double at[kCoursePoints + kMostChords];
    for (int k = 0; k < kCoursePoints; k++) {
        at[k] = length * (k + 1) / (kCoursePoints + 1);
    }
    for (int k = 1; k <= chords; k++) {
        at[kCoursePoints + k - 1] = length * k / chords;
    }
    CoursePoint along[kCoursePoints + kMostChords];
    PointsAlong(points, count, at, kCoursePoints + chords, along);
    for (int k = 0; k < kCoursePoints; k++) {
        out[2 * k] = BoxByte(along[k].x);
        out[2 * k + 1] = BoxByte(along[k].y);
    }
    const double slack = kBendingSlack * 2 * M_PI / kTurningSteps;
    double turning = 0;
    double bending = 0;
    double last_angle = 0;
    bool first = true;
    CoursePoint from = points[0];
    for (int k = 1; k <= chords; k++) {
        CoursePoint to = along[kCoursePoints + k - 1];
        if (to.x == from.x && to.y == from.y) {
            continue;  // a chord of no length has no direction
        }
        double angle = std::atan2(to.y - from.y, to.x - from.x);
        if (!first) {
            double turn = angle - last_angle;
            turn -= 2 * M_PI * std::round(turn / (2 * M_PI));
            turning += turn;
            bending += std::max(0.0, std::fabs(turn) - slack);
        }
        last_angle = angle;
        first = false;
        from = to;
    }
    long bent = std::lround(bending * kTurningSteps / (2 * M_PI));
    out[kCourseBytes - 2] = static_cast<uint8_t>(std::min(bent, 255L));
    long steps = std::lround(turning * kTurningSteps / (2 * M_PI));
    out[kCourseBytes - 1] =
        static_cast<uint8_t>(static_cast<int8_t>(std::clamp(steps, -127L, 127L)));
}
