/*
 * Derives variant stroke lists from a character's outlines, leaving the input unchanged.
 * SwappedOrders exchanges one neighbouring pair per variant, asking StrokesCross which pairs
 * qualify unless every pair is wanted; JoinedStrokes merges one pair per variant. Changes are
 * never combined within a variant.
 */
#include "stroke_orders.h"

#include <cmath>

namespace {

std::vector<double> ArcPositions(const Outline &s) {
    std::vector<double> along{0};
    for (size_t i = 1; i < s.size(); ++i)
        along.push_back(along.back() + std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y));
    return along;
}

// Positive or negative by the side of the line o-a on which b lies, and 0 when b is on that line.
double Cross(PathPoint o, PathPoint a, PathPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

bool StrokesCross(const Outline &a, const Outline &b) {
    if (a.size() < 2 || b.size() < 2)
        return false;
    std::vector<double> along_a = ArcPositions(a), along_b = ArcPositions(b);
    double length_a = along_a.back(), length_b = along_b.back();
    if (length_a <= 0 || length_b <= 0)
        return false;
    // Where both are away from their ends by a tenth of their length, a
    // crossing is one; near an end it is a touch.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            double d1 = Cross(a[i], a[i + 1], b[j]), d2 = Cross(a[i], a[i + 1], b[j + 1]);
            double d3 = Cross(b[j], b[j + 1], a[i]), d4 = Cross(b[j], b[j + 1], a[i + 1]);
            // Segments cross only when each has its ends on both sides of the other; this also
            // keeps the divisors below from being 0.
            if ((d1 > 0) == (d2 > 0) || (d3 > 0) == (d4 > 0) || d1 == d2 || d3 == d4)
                continue;
            // Fractions along each segment where they meet: d3 = 30 and d4 = -10 put it at t =
            // 0.75 of a's segment.
            double t = d3 / (d3 - d4), u = d1 / (d1 - d2);
            double at_a = (along_a[i] + t * (along_a[i + 1] - along_a[i])) / length_a;
            double at_b = (along_b[j] + u * (along_b[j + 1] - along_b[j])) / length_b;
            if (at_a > 0.1 && at_a < 0.9 && at_b > 0.1 && at_b < 0.9)
                return true;
        }
    }
    return false;
}

std::vector<std::vector<Outline>> SwappedOrders(const std::vector<Outline> &strokes,
                                                bool every_pair) {
    std::vector<std::vector<Outline>> out;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < strokes.size(); ++i) {
        if (!every_pair && !StrokesCross(strokes[i], strokes[i + 1]))
            continue;
        auto swapped = strokes;
        std::swap(swapped[i], swapped[i + 1]);
        out.push_back(std::move(swapped));
    }
    return out;
}

std::vector<JoinedOrder> JoinedStrokes(const std::vector<Outline> &strokes,
                                       const OrderLimits &limits) {
    std::vector<JoinedOrder> out;
    for (size_t i = 0; i + 1 < strokes.size(); ++i) {
        const Outline &a = strokes[i], &b = strokes[i + 1];
        if (a.empty() || b.empty() ||
            std::hypot(b.front().x - a.back().x, b.front().y - a.back().y) > limits.join_gap)
            continue;
        auto joined = strokes;
        // Both a and b refer to the untouched input, so growing and erasing in the copy can't
        // invalidate them. The gap between the strokes becomes a straight segment.
        joined[i].insert(joined[i].end(), b.begin(), b.end());
        joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        out.push_back({std::move(joined), i});
    }
    return out;
}
