// Drawn strokes written out in tests as their points.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "stroke_records.h"

// The stroke through the points (x, y), at most kMaxPoints of them.
InputStroke Stroke(const std::vector<std::pair<int, int>> &points);
