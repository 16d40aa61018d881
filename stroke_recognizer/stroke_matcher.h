// Matching of one dictionary entry against the drawn strokes.
//
// The entry (dictionary_entry.h) is read in place, its descriptions through
// the direction alphabet (description_alphabet.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "description_alphabet.h"
#include "stroke_records.h"

// Largest cost StrokeDistance gives a single piece that has no usable chord.
constexpr uint64_t kNoChordCost = 240400;
// Cost of each code of a description that can't be laid over the points.
constexpr uint64_t kNoCutCost = 480800;

// Scores the entry at entry into *score; returns where the next entry
// begins (or the section's terminating zero byte).
const uint8_t *ScoreEntry(StrokeScorer *scorer, const uint8_t *entry, Score *score);

// Direction code 0 to 31 of the displacement (dx, dy), dy counted upwards;
// 32 for (0, 0).
uint32_t QuantizeDirection(int64_t dx, int64_t dy);

// Cost of laying the m direction codes over the n points starting at x, y.
// This is the plain recursive form; ScoreEntry uses the memoised one in
// stroke_memo.h, which gives the same costs.
uint64_t StrokeDistance(const uint8_t *x, const uint8_t *y, uint32_t n, const uint8_t *codes,
                        uint32_t m, uint32_t depth);

// Adds the square of one stroke cost to a sum of squares the way a score
// adds them up: a cost above 65534 counts as the ceiling, and the sum stops
// at kScoreCeiling. The order of the terms does not change the result.
constexpr uint64_t AddSquaredCost(uint64_t sum, uint64_t cost) {
    uint64_t term = cost <= 65534 ? cost * cost : kScoreCeiling;
    return kScoreCeiling - term > sum ? sum + term : kScoreCeiling;
}

// The stroke part of a score: IntSqrt of the squared costs added up.
uint64_t CombineStrokeCosts(const uint64_t *costs, size_t count);
