// Matching of one dictionary entry against the drawn strokes.
//
// An entry is two code bytes (the character's Shift JIS code), then one
// stroke description per stroke, then optionally '|' and constraint clauses.
// A description is an uppercase letter of the direction alphabet followed by
// lowercase ones; each letter stands for one or two direction codes (0 to 31,
// 0 = up, 8 = right, 16 = down, 24 = left on the screen).
#pragma once

#include <cstddef>
#include <cstdint>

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

// The direction alphabet: a description begins with an uppercase letter
// and goes on with lowercase ones; A B C D F G H I stand for one direction
// code each, J K L M for two.
constexpr bool IsUpperLetter(uint8_t c) {
    return c >= 'A' && c <= 'M' && c != 'E';
}
constexpr bool IsLowerLetter(uint8_t c) {
    return c >= 'a' && c <= 'm' && c != 'e';
}

// Codes of a letter of the direction alphabet (either case) into codes[0..1];
// returns how many (1 or 2), or 0 for a byte that is not such a letter.
int LetterCodes(uint8_t letter, uint8_t codes[2]);

// Expands the description that starts at text (its first letter, then the
// lowercase letters after it): its first `room` codes go to codes, *total
// receives how many codes it has in all. Returns the address after its last
// letter.
const uint8_t *ExpandDescription(const uint8_t *text, uint8_t *codes, uint32_t room,
                                 uint32_t *total);

// Adds the square of one stroke cost to a sum of squares the way a score
// adds them up: a cost above 65534 counts as the ceiling, and the sum stops
// at kScoreCeiling. The order of the terms does not change the result.
constexpr uint64_t AddSquaredCost(uint64_t sum, uint64_t cost) {
    uint64_t term = cost <= 65534 ? cost * cost : kScoreCeiling;
    return kScoreCeiling - term > sum ? sum + term : kScoreCeiling;
}

// The stroke part of a score: IntSqrt of the squared costs added up.
uint64_t CombineStrokeCosts(const uint64_t *costs, size_t count);
