// Order-tolerant matching: a drawing is compared with each character's
// templates stroke for stroke in whatever order pairs them best.
//
// The cost of drawn stroke i against template stroke j is the stroke cost
// of the default matcher (capped, and less for a short template stroke;
// its pieces count the steps between directions around the turn,
// kOrderMatchSteps)
// plus kPlaceWeight times the distance between their start points and
// between their end points, plus the difference of their courses, both
// drawing and template scaled by their bounding box. The pairing with the least sum is found by
// the Hungarian method; each pair of template strokes drawn the other way
// round adds a fixed cost, and the template's clauses, read on the strokes
// in the paired order (a drawing larger than a kana of KanjiVG's also at
// the sizes of its kana, small kana and marks), move the sum by a bounded
// amount.
//
// Only a few templates are paired in full: those of the characters that the
// default matcher ranks best, and those with the lowest lower bound, a bound
// that needs no stroke cost. The rest are never near the top.
#pragma once

#include <cstdint>

#include "least_assignment.h"
#include "merged_strokes.h"
#include "scaled_strokes.h"
#include "section_index.h"
#include "stroke_records.h"
#include "stroke_templates.h"

struct OrderMatchLimits {
    uint32_t default_candidates = 15;  // characters taken from the default ranking
    uint32_t bound_candidates = 10;    // templates taken by the lower bound
    uint32_t joined_candidates = 5;    // templates of one stroke more, by their bound
    uint32_t split_candidates = 5;     // templates of one stroke fewer, by their bound
    uint32_t twice_candidates = 3;     // of two strokes more and of two fewer, each
    // The most templates of each of those other sections whose finer bound
    // is worked out, in the order of their coarse bounds.
    uint32_t fine_bounds = 48;
    // Templates read with merged drawn strokes or with two joins are paired
    // only while they can come within this of the best cost so far: far
    // from it they only fill the list.
    uint64_t merged_margin = 400;
    // Of each of those sections, then also this many (at most 16) of the
    // templates whose characters the dictionary says are drawn with the
    // drawing's stroke count (StrokeTemplate::drawn_counts), by their finer
    // bound (the bound of all templates seldom reaches them), paired only
    // while they can come within merged_margin of the best cost so far.
    uint32_t miscounted_candidates = 2;
};

// How the scorers of the order-tolerant matcher count the steps between a
// drawn piece's direction and a code: around the turn. A hook drawn just
// left of straight up (code 31) is one step from an upward code, as one
// drawn just right of it is; counted along the codes, as the database's own
// ranking does, it would be 31 steps away.
constexpr DirectionSteps kOrderMatchSteps = DirectionSteps::kAroundTurn;
constexpr uint64_t kStrokeCostCap = 4000;
// Where a stroke lies weighs this much against its shape: a short stroke's
// direction (a dot, a tick, a dash) and a curve's first direction vary from
// hand to hand more than its place; 3 reads held-back forms and joins
// better than 2 and costs no kanji of the textbook forms.
constexpr uint64_t kPlaceWeight = 3;
// A drawn stroke's course against a template stroke's (stroke_course.h):
// kCourseWeight for every two units of distance between their points along
// the stroke, kTurningWeight for each step their turnings differ, and
// kBendingWeight for each step their bendings differ by more than
// kBendingTolerance. Two curves with the same ends and the same first
// direction (し and く, ね and れ) differ there; the weights read the kana
// drawn in other ways better and cost no kanji. The bending tells a curve
// that winds (そ, ひ, ろ) from one that bows where the points along them
// come near (て, レ, く); a hand bows a straight stroke by a few steps, so
// those are free.
constexpr uint64_t kCourseWeight = 3;
constexpr uint64_t kTurningWeight = 2;
constexpr uint64_t kBendingWeight = 4;
constexpr int32_t kBendingTolerance = 8;
// A hand bows a winding curve (ね, の, ゑ) across its chord as a whole, which
// moves its points along it by far more than its shape changes, and pulls
// a loop open. Against a template stroke whose ends lie kShortChord or more
// apart: when it bends kWindingSteps or more (half a turn), the distance of
// the points along the strokes is also read with their common bow taken
// out (the least-squares offset of the middle point, the quarter points
// moving 0.72 of it); when it turns kWindingSteps or more, a drawn stroke
// that turns at least that much less in the same sense and bends less is
// also read as the template with a loop opened (turnings and bendings
// compared a full turn apart, kOpenedLoopCost added: what the turning of
// the half turn that it differs by at least would cost); the lower reading
// counts. A straight stroke or
// a shallow curve keeps its points: its bow is its shape (て, し, く); so
// does a small loop (the round mark), which has no chord to bow across.
constexpr int32_t kWindingSteps = kTurningSteps / 2;
constexpr int32_t kOpenedLoopCost = static_cast<int32_t>(kTurningWeight) * kWindingSteps;
// A short stroke's direction (a dot, a tick, a dash) says less than its
// place: the stroke cost against a template stroke whose ends lie less
// than kShortChord apart (the larger displacement, 0-255 box) counts at
// that fraction of kShareUnit, at least kShortestShare.
constexpr uint64_t kShortChord = 160;
constexpr uint64_t kShareUnit = 64;
constexpr uint64_t kShortestShare = 24;
constexpr uint64_t kInversionCost = 200;
constexpr int64_t kClauseClip = 300;
// The clauses were chosen on the characters as KanjiVG draws them on the
// pad, where a kana spans about kFrameKanaSide of its 255 units, a small
// kana about kFrameSmallKanaSide and a mark that is a kana's stroke
// (ゝ, ヽ) about kFrameMarkSide (the medians of each kind). A hand draws
// each as large as its box, which breaks the clauses that weigh a stroke's
// length against a place though the shape is right; so when the clauses add
// to the cost of a drawing larger than a kana, they are also read on it
// scaled down to each of those sizes about the pad's middle, and the lowest
// clause term counts. A drawing no larger than a kana is read as drawn
// alone: what its size says (a small kana drawn small) still counts.
constexpr int32_t kFrameKanaSide = 176;
constexpr int32_t kFrameSmallKanaSide = 138;
constexpr int32_t kFrameMarkSide = 80;
constexpr int32_t kFrameSides[] = {kFrameKanaSide, kFrameSmallKanaSide, kFrameMarkSide};
// Two template strokes drawn in one: the cost added, the gap from the
// first's end to the second's start (0-255 box) beyond which a pair is far,
// and the least gap that the pen's way between them shows as a piece of its
// own. Across a gap beyond kJoinGap the joined stroke's course is compared
// too: the long way of the pen shapes it. Across a shorter gap only the drawn
// stroke's bending beyond the joined course's counts, kJoinBendingWeight a
// step past kBendingTolerance: a curve that winds more than the two
// strokes and their joint (る, ゐ) is not read as a pair whose ends only
// come near.
constexpr uint64_t kJoinCost = 300;
constexpr uint64_t kJoinBendingWeight = 8;
constexpr uint64_t kJoinGap = 80;
// A far pair other than the template's nearest (which a hand joins first,
// however far apart) is joined only where a drawn stroke fits its joined
// stroke best of all far pairs, and that stroke then stands for both
// template strokes and the pen's long way between them: its cost against
// the joined stroke counts this many times, once for each, so that a stroke
// that fits the pair only loosely is not read as the pair while the rest of
// the template fits.
constexpr int64_t kFarJoinWeight = 2;
constexpr uint64_t kJoinShownGap = 24;
// Two joins are tried at the pairs of gaps with the least sum, this many at
// most.
constexpr int32_t kMostTwoJoins = 16;
// One template stroke drawn as two (the pen lifted at a corner and put down
// where it stopped; merged_strokes.h): the cost added for each, and for
// each unit of the gap between the parts (0-255 box), so that strokes that
// only come near each other are rarely read as one.
constexpr uint64_t kSplitCost = 200;
constexpr uint64_t kSplitGapWeight = 15;

// Ranks the templates of set for the n drawn strokes: those of n strokes,
// those of n + 1 and n + 2 with two strokes drawn in one once or twice, and
// those of n - 1 and n - 2 with one stroke drawn as two (or as three) once
// or twice; section is the database
// section of n strokes, or null. Writes at most kPickLimit picks into picks,
// best first, each naming its template's entry; with distinct, one per
// character code. Returns how many, or -1 when memory ran out. index, the
// compiled form of section when not null, finds the characters the default
// matcher ranks best sooner.
int OrderMatch(const TemplateSet *set, const uint8_t *section, const InputStroke *strokes,
               int32_t n, bool distinct, const OrderMatchLimits &limits, PickSlot *picks,
               const SectionIndex *index = nullptr);

// The cost of the n drawn strokes against one template: the least-cost
// pairing plus the inversion and clause terms. scorer supplies the stroke
// costs (made with kOrderMatchSteps, as OrderMatch makes its own); drawn
// holds the drawing's scaled start and end points and the courses of its
// strokes, as the template file holds a template's.
// A cost that reaches limit may be given as kScoreCeiling (here and in the
// two below): the ranking needs no cost that can't enter its list.
Score TemplateCost(StrokeScorer *scorer, const ScaledStrokes &drawn, const StrokeTemplate &t,
                   Score limit = kScoreCeiling);

// The cost of the n drawn strokes against a template of n + joins strokes
// (joins 1 or 2) of which neighbours whose gap is at most kJoinGap, or the
// nearest neighbours, or with one join the far pair that a drawn stroke fits
// best (kFarJoinWeight), were drawn in one movement, two near or nearest
// pairs apart from each other with two joins (at most kMostTwoJoins of
// those, the nearest): the
// least over those choices of the pairing with each pair merged (their
// codes and the pen's way between them, from the first's start to the
// second's end; beyond kJoinGap also its course, joined_course.h, and
// within it the drawn stroke's bending beyond the joined course's), plus
// kJoinCost a join; kScoreCeiling when no choice qualifies. The template's
// clauses, which count its own strokes, are not read.
Score JoinedTemplateCost(StrokeScorer *scorer, const ScaledStrokes &drawn, const StrokeTemplate &t,
                         int32_t joins, Score limit = kScoreCeiling);

// The cost of the n drawn strokes against a template of n - merges strokes
// (merges 1 or 2), read with neighbouring drawn strokes that meet merged
// (MergedReadings): the least over the readings of TemplateCost on the
// reading, clauses included, plus kSplitCost a merge and kSplitGapWeight
// for each unit of the merged parts' gaps; kScoreCeiling when
// there is no reading. merge_scorer scores merged.strokes.
Score MergedTemplateCost(StrokeScorer *scorer, StrokeScorer *merge_scorer,
                         const MergedStrokes &merged, const ScaledStrokes &drawn, int32_t merges,
                         const StrokeTemplate &t, Score limit = kScoreCeiling);
