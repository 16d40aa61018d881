// A model of the recognizer's scoring (direction costs of the stroke
// descriptions and the constraint clauses), which the compiler uses to see
// how drawings of one character score against the entries of its
// neighbours.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct DrawnStroke {
    std::vector<uint8_t> x;
    std::vector<uint8_t> y;
};
using Drawing = std::vector<DrawnStroke>;

constexpr uint64_t kScoreCeiling = 4294836225;  // 65535 * 65535
constexpr uint64_t kStrictPenalty = 9999999;

// Direction code 0-31 of a displacement (0 up, 8 right, 16 down, 24 left
// with y growing downward; dy is counted upward); 32 for no displacement.
uint32_t QuantizeDirection(int64_t dx, int64_t dy);

// Cost of drawing points x[0..n) against a sequence of m direction codes.
uint64_t StrokeDistance(const uint8_t *x, const uint8_t *y, uint32_t n, const uint8_t *codes,
                        uint32_t m, uint32_t depth);

uint64_t IntSqrt(uint64_t v);

// Direction codes of one stroke description ("Fb" gives 8, 16).
std::vector<uint8_t> DescriptionCodes(std::string_view description);

// The stroke part of a score: the root of the sum of squared stroke costs,
// each clipped at 65535.
uint64_t CombineStrokeCosts(const uint64_t *costs, size_t count);

// One measure of a drawn stroke ('x', 'y', 'i', 'j', 'a', 'b', 'l'),
// stroke numbers counted from 1; 0 for a stroke that isn't there.
uint64_t StrokeMeasure(const Drawing &drawing, char letter, uint32_t stroke);

// Applies clause text to a score, as the recognizer does.
uint64_t ApplyClauses(const Drawing &drawing, std::string_view clauses, uint64_t score);
