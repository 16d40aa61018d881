// Constraint clauses of a dictionary entry: after '|', clauses such as
// "x2-i1" (the x of the first point of stroke 2 should be at least the x of
// the last point of stroke 1) lower the score by their margin when they hold
// and raise it by their shortfall, or by 9999999 when marked '!', when they
// fail.
#pragma once

#include <cstdint>

#include "stroke_records.h"

constexpr Score kStrictPenalty = 9999999;

// Applies the clause text at text to *score; returns the address of the byte
// that ended the text (0x00 or 0x80 and above).
const uint8_t *ApplyClauses(const StrokeScorer *scorer, const uint8_t *text, Score *score);

// Measure letter (x y i j a b l) of drawn stroke k, counted from 1; 0 for a
// stroke that does not exist or a byte that is not a measure letter.
uint64_t StrokeMeasure(const StrokeScorer *scorer, uint8_t letter, uint32_t k);
