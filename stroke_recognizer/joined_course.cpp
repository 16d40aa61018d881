#include "joined_course.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kPathPoints = 2 * (kCoursePoints + 2);

struct Point {
    float x, y;
};

// The direction from a to b, in steps of which kTurningSteps make a turn.
float Heading(Point a, Point b) {
    constexpr float kStepsPerRadian = kTurningSteps / (2 * 3.14159265f);
    return std::atan2(b.y - a.y, b.x - a.x) * kStepsPerRadian;
}

// How far the direction turns from heading `from` to heading `to`, within
// half a turn either way (steps).
float Turn(float from, float to) {
    float turn = to - from;
    return turn - kTurningSteps * std::round(turn / kTurningSteps);
}

// What a turn adds to the bending (stroke_course.h): its size less the
// slack.
float Bent(float turn) {
    return std::max(0.0f, std::fabs(turn) - static_cast<float>(kBendingSlack));
}

Point At(const uint8_t *xy) {
    return {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
}

bool Apart(Point a, Point b) {
    return a.x != b.x || a.y != b.y;
}

uint8_t BoxByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

void JoinedCourse(const uint8_t *first, const uint8_t *first_course, const uint8_t *second,
                  const uint8_t *second_course, uint8_t *out) {
    Point path[kPathPoints];
    int32_t count = 0;
    for (int32_t part = 0; part < 2; part++) {
        const uint8_t *ends = part == 0 ? first : second;
        const uint8_t *course = part == 0 ? first_course : second_course;
        path[count++] = At(ends);
        for (int32_t q = 0; q < kCoursePoints; q++) {
            path[count++] = At(course + 2 * q);
        }
        path[count++] = At(ends + 2);
    }
    float piece[kPathPoints - 1];
    float length = 0;
    for (int32_t k = 0; k + 1 < kPathPoints; k++) {
        piece[k] = std::hypot(path[k + 1].x - path[k].x, path[k + 1].y - path[k].y);
        length += piece[k];
    }
    // The course points a quarter, half and three quarters along the path.
    int32_t k = 0;
    float before = 0;  // the length of the pieces before piece k
    for (int32_t q = 0; q < kCoursePoints; q++) {
        float at = length * static_cast<float>(q + 1) / (kCoursePoints + 1);
        while (k + 2 < kPathPoints && before + piece[k] < at) {
            before += piece[k++];
        }
        float f = piece[k] > 0 ? std::clamp((at - before) / piece[k], 0.0f, 1.0f) : 0.0f;
        out[2 * q] = BoxByte(path[k].x + f * (path[k + 1].x - path[k].x));
        out[2 * q + 1] = BoxByte(path[k].y + f * (path[k + 1].y - path[k].y));
    }
    // The first's last direction and the second's first, each from its
    // course point next to the joint (or its far end where they coincide).
    Point end = path[kCoursePoints + 1], start = path[kCoursePoints + 2];
    Point last = Apart(path[kCoursePoints], end) ? path[kCoursePoints] : path[0];
    Point next =
        Apart(path[kCoursePoints + 3], start) ? path[kCoursePoints + 3] : path[kPathPoints - 1];
    float leaving = Heading(last, end), entering = Heading(start, next);
    float joint = Turn(leaving, entering);
    float bent = Bent(joint);
    if (Apart(end, start)) {
        float way = Heading(end, start);
        float off = Turn(leaving, way), on = Turn(way, entering);
        joint = off + on;
        bent = Bent(off) + Bent(on);
    }
    long bending = CourseBending(first_course) + CourseBending(second_course) + std::lround(bent);
    out[kCourseBytes - 2] = static_cast<uint8_t>(std::min(bending, 255L));
    long steps = CourseTurning(first_course) + CourseTurning(second_course) + std::lround(joint);
    out[kCourseBytes - 1] =
        static_cast<uint8_t>(static_cast<int8_t>(std::clamp(steps, -127L, 127L)));
}
