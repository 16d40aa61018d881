/*
 * Copies at most kMaxPoints points into a zeroed InputStroke; further points are dropped, and each
 * coordinate is narrowed to one byte.
 */
#include "test_strokes.h"

InputStroke Stroke(const std::vector<std::pair<int, int>> &points) {
    InputStroke stroke = {};
    size_t count = points.size() < size_t{kMaxPoints} ? points.size() : size_t{kMaxPoints};
    stroke.point_count = static_cast<int32_t>(count);
    for (size_t k = 0; k < count; k++) {
        stroke.x[k] = static_cast<uint8_t>(points[k].first);
        stroke.y[k] = static_cast<uint8_t>(points[k].second);
    }
    return stroke;
}
