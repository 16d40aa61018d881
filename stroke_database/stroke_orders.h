// The other ways people commonly draw a character: two crossing strokes in
// the other order, or two strokes drawn in one movement where the pen can
// flow from the end of one to the start of the next.
#pragma once

#include <vector>

#include "stroke_shape.h"

struct OrderLimits {
    double join_gap = 15;  // units of the 0-255 box between one end and the next start
};

// True when the two outlines cross each other away from their ends.
bool StrokesCross(const Outline &a, const Outline &b);

// The strokes of a character drawn with neighbours i and i + 1 swapped, for
// every pair that crosses, or for every pair at all.
std::vector<std::vector<Outline>> SwappedOrders(const std::vector<Outline> &strokes,
                                                bool every_pair);

struct JoinedOrder {
    std::vector<Outline> strokes;
    size_t joined;  // index of the stroke made of two
};

// The strokes of a character drawn with neighbours i and i + 1 as one
// stroke, for every pair whose gap is within the limit.
std::vector<JoinedOrder> JoinedStrokes(const std::vector<Outline> &strokes,
                                       const OrderLimits &limits);
