// Order-tolerant matching: a drawing is compared with each character's
// templates stroke for stroke in whatever order pairs them best.
//
// The cost of drawn stroke i against template stroke j is the stroke cost
// of the default matcher (capped) plus twice the distance between their
// start points and between their end points, both drawing and template
// scaled by their bounding box. The pairing with the least sum is found by
// the Hungarian method; each pair of template strokes drawn the other way
// round adds a fixed cost, and the template's clauses, read on the strokes
// in the paired order, move the sum by a bounded amount.
//
// Only a few templates are paired in full: those of the characters that the
// default matcher ranks best, and those with the lowest lower bound, a bound
// that needs no stroke cost. The rest are never near the top.
#pragma once

#include <cstdint>

#include "stroke_records.h"
#include "stroke_templates.h"

struct OrderMatchLimits {
    uint32_t default_candidates = 15;  // characters taken from the default ranking
    uint32_t bound_candidates = 10;    // templates taken by the lower bound
    uint32_t joined_candidates = 5;    // templates of one stroke more, by their bound
};

constexpr uint64_t kStrokeCostCap = 4000;
constexpr uint64_t kPlaceWeight = 2;
constexpr uint64_t kInversionCost = 200;
constexpr int64_t kClauseClip = 300;
// Two template strokes drawn in one: the cost added, the largest gap from
// the first's end to the second's start (0-255 box), and the least gap that
// the pen's way between them shows as a piece of its own.
constexpr uint64_t kJoinCost = 300;
constexpr uint64_t kJoinGap = 80;
constexpr uint64_t kJoinShownGap = 24;

// Ranks the templates of set for the n drawn strokes: those of n strokes,
// and those of n + 1 with two strokes drawn in one; section is the database
// section of n strokes, or null. Writes at most kPickLimit picks into picks,
// best first, each naming its template's entry; with distinct, one per
// character code. Returns how many, or -1 when memory ran out.
int OrderMatch(const TemplateSet *set, const uint8_t *section, const InputStroke *strokes,
               int32_t n, bool distinct, const OrderMatchLimits &limits, PickSlot *picks);

// The cost of the n drawn strokes against one template: the least-cost
// pairing plus the inversion and clause terms. scorer supplies the stroke
// costs; ends holds the drawing's scaled start and end points (4 bytes a
// stroke, as in the template file).
Score TemplateCost(StrokeScorer *scorer, const uint8_t *ends, const StrokeTemplate &t);

// The cost of the n drawn strokes against a template of n + 1 strokes of
// which two neighbours, whose gap the pen can cross, were drawn in one
// movement: the least over those pairs of the pairing with the pair
// merged (their codes and the pen's way between them, from the first's
// start to the second's end), plus kJoinCost; kScoreCeiling when no pair
// qualifies. The template's clauses, which count n + 1 strokes, are not
// read.
Score JoinedTemplateCost(StrokeScorer *scorer, const uint8_t *ends, const StrokeTemplate &t);

// Scales the start and end points of the strokes by their common bounding
// box into ends (4 bytes a stroke), as the template file holds them.
void ScaledEnds(const InputStroke *strokes, int32_t n, uint8_t *ends);

// Least-cost assignment of an n x n matrix (row-major, n <= 32): fills
// column_of[row] and returns the sum.
int64_t MinimumAssignment(const int64_t *cost, int32_t n, int32_t *column_of);
