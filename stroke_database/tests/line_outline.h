// A straight stroke for the tests: 11 points evenly from (x0, y0) to (x1, y1).
#pragma once

#include "stroke_shape.h"

inline Outline Line(double x0, double y0, double x1, double y1) {
    Outline out;
    for (int k = 0; k <= 10; ++k)
        out.push_back({x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10});
    return out;
}
