/*
 * Moves a drawing into a common 0-255 frame in two forms that share one bounding box. The end
 * points go through integer arithmetic straight to bytes, while the course points stay unrounded
 * doubles until MeasureCourse reduces them. ScaleStrokes fills both, and its n must not exceed
 * kMaxStrokes, the room in ScaledStrokes.
 */
#include "scaled_strokes.h"

DrawingBox BoxOf(const InputStroke *strokes, int32_t n) {
    int32_t low_x = 255, low_y = 255, high_x = 0, high_y = 0;
    for (int32_t i = 0; i < n; i++) {
        for (int32_t k = 0; k < strokes[i].point_count; k++) {
            int32_t x = strokes[i].x[k];
            int32_t y = strokes[i].y[k];
            low_x = x < low_x ? x : low_x;
            high_x = x > high_x ? x : high_x;
            low_y = y < low_y ? y : low_y;
            high_y = y > high_y ? y : high_y;
        }
    }
    // With no points at all the inverted starting values remain, high below low, and the extent
    // becomes 0 instead of -255.
    int32_t width = high_x >= low_x ? high_x - low_x : 0;
    int32_t height = high_y >= low_y ? high_y - low_y : 0;
    int32_t side = width > height ? width : height;
    return DrawingBox{low_x, low_y, width, height, side == 0 ? 1 : side};
}

uint8_t ScaledCoordinate(int32_t v, int32_t low, int32_t extent, int32_t side, int32_t span) {
    // Doubling keeps the box's middle a whole number. With extent 50, side 100 and span 255, v =
    // low gives (25500 - 12750) / 200 = 63 and v = low + 50 gives 191, fractions dropped.
    int32_t offset = (2 * (v - low) - extent) * span;
    return static_cast<uint8_t>((255 * side + offset) / (2 * side));
}

void ScaledEnds(const InputStroke *strokes, int32_t n, uint8_t *ends) {
    DrawingBox box = BoxOf(strokes, n);
    auto scale = [&box](int32_t v, int32_t low, int32_t extent) {
        return ScaledCoordinate(v, low, extent, box.side, 255);
    };
    for (int32_t i = 0; i < n; i++) {
        const InputStroke &s = strokes[i];
        // A one-point stroke has its start as its end too.
        int32_t last = s.point_count > 0 ? s.point_count - 1 : 0;
        ends[4 * i] = scale(s.x[0], box.low_x, box.width);
        ends[4 * i + 1] = scale(s.y[0], box.low_y, box.height);
        ends[4 * i + 2] = scale(s.x[last], box.low_x, box.width);
        ends[4 * i + 3] = scale(s.y[last], box.low_y, box.height);
    }
}

void ScaledCourse(const InputStroke &stroke, const DrawingBox &box, uint8_t *course) {
    CoursePoint points[kMaxPoints];
    double factor = 255.0 / (2 * box.side);
    for (int32_t k = 0; k < stroke.point_count; k++) {
        points[k] = {((stroke.x[k] - box.low_x) * 2 + box.side - box.width) * factor,
                     ((stroke.y[k] - box.low_y) * 2 + box.side - box.height) * factor};
    }
    MeasureCourse(points, static_cast<size_t>(stroke.point_count), course);
}

void ScaleStrokes(const InputStroke *strokes, int32_t n, ScaledStrokes *out) {
    ScaledEnds(strokes, n, out->ends);
    DrawingBox box = BoxOf(strokes, n);
    for (int32_t i = 0; i < n; i++) {
        ScaledCourse(strokes[i], box, out->course + kCourseBytes * i);
    }
}
