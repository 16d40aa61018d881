// Constraint clauses of a dictionary entry: after '|', clauses such as
// "x2-i1" (the x of the first point of stroke 2 should be at least the x of
// the last point of stroke 1) lower the score by their margin when they hold
// and raise it by their shortfall, or by 9999999 when marked '!', when they
// fail.
#pragma once

#include <cstdint>

#include "stroke_records.h"

constexpr Score kStrictPenalty = 9999999;

// One clause as the reader finds it: measure letter and stroke number of
// each side (a side without a letter has letter 0), and whether it is strict.
struct Clause {
    uint8_t letter[2];
    uint8_t number[2];  // digits read modulo 256
    bool strict;
};

// Reads the clause text at text and hands each clause, in order, to
// visit(context, clause); returns the address of the byte that ended the
// text (0x00 or 0x80 and above).
const uint8_t *ReadClauses(const uint8_t *text, void (*visit)(void *, const Clause &),
                           void *context);

// One clause step on a score, with the measures a and b of its two sides:
// lowered by the margin a - b while a >= b, raised by the shortfall (or the
// strict penalty) otherwise. Monotone: a higher score never gives a lower.
constexpr Score ApplyClause(Score score, uint64_t a, uint64_t b, bool strict) {
    if (a < b) {
        uint64_t raise = strict ? kStrictPenalty : b - a;
        return score < kScoreCeiling - raise ? score + raise : kScoreCeiling;
    }
    uint64_t margin = a - b;
    return score > margin ? score - margin : 0;
}

// Applies the clause text at text to *score; returns the address of the byte
// that ended the text (0x00 or 0x80 and above).
const uint8_t *ApplyClauses(const StrokeScorer *scorer, const uint8_t *text, Score *score);

// Measure letter (x y i j a b l) of drawn stroke k, counted from 1; 0 for a
// stroke that does not exist or a byte that is not a measure letter.
uint64_t StrokeMeasure(const StrokeScorer *scorer, uint8_t letter, uint32_t k);
