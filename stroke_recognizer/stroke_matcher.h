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
// 32 for (0, 0). In line: the memo asks it for every run of points.
inline uint32_t QuantizeDirection(int64_t dx, int64_t dy) {
    bool x_negative = dx < 0;
    bool y_negative = dy < 0;
    uint64_t ax = x_negative ? 0 - static_cast<uint64_t>(dx) : static_cast<uint64_t>(dx);
    uint64_t ay = y_negative ? 0 - static_cast<uint64_t>(dy) : static_cast<uint64_t>(dy);
    bool swapped = ay < ax;
    uint64_t minor = swapped ? ay : ax;
    uint64_t major = swapped ? ax : ay;
    uint32_t s = 0;
    if (minor == 0) {
        if (major == 0) {
            return 32;
        }
    } else if (major < uint64_t{1} << 56) {
        // r = 100 * minor / major, rounded down, is at most t exactly when
        // 100 * minor < (t + 1) * major: the table as comparisons.
        uint64_t scaled = 100 * minor;
        s = (scaled >= 10 * major) + (scaled >= 31 * major) + (scaled >= 54 * major) +
            (scaled >= 83 * major);
    } else {
        // The same with a product that can't overflow.
        __extension__ typedef unsigned __int128 Wide;
        Wide scaled = Wide{minor} * 100;
        s = (scaled >= Wide{major} * 10) + (scaled >= Wide{major} * 31) +
            (scaled >= Wide{major} * 54) + (scaled >= Wide{major} * 83);
    }
    uint32_t k = swapped ? 8 - s : s;
    if (y_negative) {
        k = 16 - k;
    }
    if (x_negative) {
        k = 32 - k;
    }
    return k % 32;
}

// QuantizeDirection of eight displacements at once, each coordinate of at
// most 255 either way (between two points of a stroke): the same
// comparisons in 16-bit lanes.
typedef int16_t EightDisplacements __attribute__((vector_size(16)));
inline EightDisplacements QuantizeDirections(EightDisplacements dx, EightDisplacements dy) {
    EightDisplacements zero = {};
    EightDisplacements x_negative = dx < zero;
    EightDisplacements y_negative = dy < zero;
    EightDisplacements ax = x_negative ? -dx : dx;
    EightDisplacements ay = y_negative ? -dy : dy;
    EightDisplacements swapped = ay < ax;
    EightDisplacements minor = swapped ? ay : ax;
    EightDisplacements major = swapped ? ax : ay;
    EightDisplacements scaled = minor * 100;
    // Each comparison that holds is -1.
    EightDisplacements s = -((scaled >= major * 10) + (scaled >= major * 31) +
                             (scaled >= major * 54) + (scaled >= major * 83));
    EightDisplacements k = swapped ? 8 - s : s;
    k = y_negative ? 16 - k : k;
    k = x_negative ? 32 - k : k;
    return major == zero ? zero + 32 : k & 31;
}

// Cost of one piece whose chord has direction (0 to 31) against code: 98 a
// step between them, counted as steps says, and 52.
constexpr uint64_t PieceCost(uint32_t direction, uint32_t code, DirectionSteps steps) {
    uint32_t along = direction > code ? direction - code : code - direction;
    bool around = steps == DirectionSteps::kAroundTurn && along > 16;
    return uint64_t{around ? 32 - along : along} * 98 + 52;
}

// Cost of laying the m direction codes over the n points starting at x, y.
// This is the plain recursive form; ScoreEntry uses the memoised one in
// stroke_memo.h, which gives the same costs.
uint64_t StrokeDistance(const uint8_t *x, const uint8_t *y, uint32_t n, const uint8_t *codes,
                        uint32_t m, uint32_t depth,
                        DirectionSteps steps = DirectionSteps::kAlongCodes);

// The square of one stroke cost as a score adds it up: a cost above 65534
// counts as the ceiling (so every square fits 32 bits).
constexpr uint64_t SquaredCost(uint64_t cost) {
    return cost <= 65534 ? cost * cost : kScoreCeiling;
}

// Adds a square (SquaredCost) to a sum of squares; the sum stops at
// kScoreCeiling. The order of the terms does not change the result.
constexpr uint64_t AddSquare(uint64_t sum, uint64_t square) {
    return kScoreCeiling - square > sum ? sum + square : kScoreCeiling;
}

// Adds the square of one stroke cost to a sum of squares the way a score
// adds them up.
constexpr uint64_t AddSquaredCost(uint64_t sum, uint64_t cost) {
    return AddSquare(sum, SquaredCost(cost));
}

// The stroke part of a score: IntSqrt of the squared costs added up.
uint64_t CombineStrokeCosts(const uint64_t *costs, size_t count);
