// The compiler's drawings scored by the recognizer's own functions (stroke
// costs, measures and constraint clauses), so that the compiler sees how
// drawings of one character score against the entries of its neighbours
// exactly as strokematch would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct DrawnStroke {
    std::vector<uint8_t> x;
    std::vector<uint8_t> y;
};
// The recognizer takes at most 32 strokes of at most 256 points; strokes
// and points past those are not seen by StrokeMeasure and ApplyClauses.
using Drawing = std::vector<DrawnStroke>;

// Cost of a drawn stroke against a sequence of direction codes: the
// recognizer's StrokeDistance.
uint64_t DrawnStrokeCost(const DrawnStroke &stroke, const std::vector<uint8_t> &codes);

// One measure of a drawn stroke ('x', 'y', 'i', 'j', 'a', 'b', 'l'), stroke
// numbers counted from 1; 0 for a stroke that isn't there or has no points.
uint64_t StrokeMeasure(const Drawing &drawing, char letter, uint32_t stroke);

// Applies clause text to a score with the recognizer's clause reader.
uint64_t ApplyClauses(const Drawing &drawing, std::string_view clauses, uint64_t score);
