#include "order_matcher.h"

#include <cstdlib>

#include "distinct_picks.h"
#include "offered_codes.h"
#include "stroke_clauses.h"
#include "stroke_matcher.h"
#include "stroke_memo.h"
#include "stroke_scorer.h"

namespace {

constexpr int64_t kInfinite = int64_t{1} << 60;
constexpr uint64_t kLeastStrokeCost = 52;  // no piece costs less
// Added to every total so that the clause term can't take it below zero.
constexpr uint64_t kClauseFloor = kClauseClip;

// The distance between two points, within 3 % of the straight line: the
// larger displacement plus a part of the smaller (alpha max plus beta min),
// never less than the larger. Needs no root, so that the lower bound can
// use it on every template.
inline int32_t Distance(int32_t dx, int32_t dy) {
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    int32_t larger = dx > dy ? dx : dy;
    int32_t smaller = dx > dy ? dy : dx;
    int32_t blend = (115 * larger + 62 * smaller) >> 7;
    return blend > larger ? blend : larger;
}

// The place part of the cost of a drawn stroke against a template stroke,
// from their start and end points (4 bytes each).
inline int32_t PlaceCost(const uint8_t *drawn, const uint8_t *tmpl) {
    return static_cast<int32_t>(kPlaceWeight) * (Distance(drawn[0] - tmpl[0], drawn[1] - tmpl[1]) +
                                                 Distance(drawn[2] - tmpl[2], drawn[3] - tmpl[3]));
}

// A lower bound of TemplateCost: every drawn stroke pays at least its
// cheapest place and the least stroke cost, and so does every template
// stroke; the clause term can take off at most what kClauseFloor added.
// Gives up with `limit` as soon as the bound is sure to reach it.
uint64_t CostBound(const uint8_t *ends, int32_t n, const uint8_t *points, uint64_t limit) {
    int32_t column_least[kMaxStrokes];
    for (int32_t j = 0; j < n; j++) {
        column_least[j] = INT32_MAX;
    }
    uint64_t rows = kLeastStrokeCost * static_cast<uint64_t>(n);
    for (int32_t i = 0; i < n; i++) {
        const uint8_t *drawn = ends + 4 * i;
        int32_t least = INT32_MAX;
        for (int32_t j = 0; j < n; j++) {
            int32_t c = PlaceCost(drawn, points + 4 * j);
            least = c < least ? c : least;
            column_least[j] = c < column_least[j] ? c : column_least[j];
        }
        rows += static_cast<uint64_t>(least);
        if (rows >= limit) {
            return limit;
        }
    }
    uint64_t columns = kLeastStrokeCost * static_cast<uint64_t>(n);
    for (int32_t j = 0; j < n; j++) {
        columns += static_cast<uint64_t>(column_least[j]);
    }
    return rows > columns ? rows : columns;
}

// A lower bound of JoinedTemplateCost for a template of n + 1 strokes:
// every drawn stroke pays at least its cheapest place among the template's
// strokes and the strokes made of two neighbours (the first's start, the
// second's end), and the least stroke cost; every join costs kJoinCost.
uint64_t JoinedCostBound(const uint8_t *ends, int32_t n, const uint8_t *points, uint64_t limit) {
    uint64_t rows = kLeastStrokeCost * static_cast<uint64_t>(n) + kJoinCost;
    for (int32_t i = 0; i < n && rows < limit; i++) {
        const uint8_t *drawn = ends + 4 * i;
        int32_t from_start[kMaxStrokes];
        int32_t from_end[kMaxStrokes];
        for (int32_t j = 0; j <= n; j++) {
            from_start[j] = Distance(drawn[0] - points[4 * j], drawn[1] - points[4 * j + 1]);
            from_end[j] = Distance(drawn[2] - points[4 * j + 2], drawn[3] - points[4 * j + 3]);
        }
        int32_t least = from_start[n] + from_end[n];
        for (int32_t j = 0; j < n; j++) {
            int32_t single = from_start[j] + from_end[j];
            int32_t merged = from_start[j] + from_end[j + 1];
            least = single < least ? single : least;
            least = merged < least ? merged : least;
        }
        rows += kPlaceWeight * static_cast<uint64_t>(least);
    }
    return rows < limit ? rows : limit;
}

// The least cost of n strokes whose 2n distances sum to x displacements
// along[0] and y displacements along[1] at least: a distance is at least its
// larger displacement, and more than 0.6914 of the sum of both less one
// (115 M + 62 m >= 88.5 (M + m) as M >= m, rounded down), so the sum of the
// distances is at least along[0], along[1] and 0.6914 (along[0] + along[1]) - 2n.
uint64_t SortedPlaceBound(const int32_t along[2], int32_t n) {
    int32_t larger = along[0] > along[1] ? along[0] : along[1];
    int32_t blend = ((177 * (along[0] + along[1])) >> 8) - 2 * n;
    larger = blend > larger ? blend : larger;
    return kLeastStrokeCost * static_cast<uint64_t>(n) +
           kPlaceWeight * static_cast<uint64_t>(larger);
}

// A coarse lower bound of JoinedCostBound in linear time. The starts of the
// merged strokes are n of the template's n + 1 starts (all but the second
// of the pair), their ends n of its ends; and the least sum of
// displacements pairing n sorted values with n of n + 1 sorted values
// leaves one out and pairs the rest in order; SortedPlaceBound does the
// rest. drawn holds n sorted values of each kind, tmpl n + 1.
uint64_t SortedJoinedBound(const uint8_t *drawn, const uint8_t *tmpl, int32_t n) {
    int32_t along[2] = {0, 0};
    for (int32_t c = 0; c < 4; c++) {
        const uint8_t *d = drawn + c * n;
        const uint8_t *t = tmpl + c * (n + 1);
        // after[k]: the sum from k on, paired with the template's next value.
        int32_t after[kMaxStrokes + 1];
        after[n] = 0;
        for (int32_t k = n - 1; k >= 0; k--) {
            int32_t v = d[k] - t[k + 1];
            after[k] = after[k + 1] + (v < 0 ? -v : v);
        }
        int32_t before = 0;
        int32_t least = after[0];
        for (int32_t k = 0; k < n; k++) {
            int32_t v = d[k] - t[k];
            before += v < 0 ? -v : v;
            int32_t sum = before + after[k + 1];
            least = sum < least ? sum : least;
        }
        along[c % 2] += least;
    }
    return SortedPlaceBound(along, n) + kJoinCost;
}

// A coarse lower bound of CostBound in linear time. The least sum of x
// displacements over all pairings of two sets of points pairs them in
// sorted order; so for the xs of the starts and of the ends, and for the
// ys; SortedPlaceBound does the rest. drawn and tmpl hold the sorted
// coordinates (StrokeTemplate::sorted).
uint64_t SortedBound(const uint8_t *drawn, const uint8_t *tmpl, int32_t n) {
    int32_t along[2] = {0, 0};  // x, y
    for (int32_t c = 0; c < 4; c++) {
        int32_t sum = 0;
        for (int32_t k = 0; k < n; k++) {
            int32_t d = drawn[c * n + k] - tmpl[c * n + k];
            sum += d < 0 ? -d : d;
        }
        along[c % 2] += sum;
    }
    return SortedPlaceBound(along, n);
}

bool SameCode(const uint8_t *a, const uint8_t *b) {
    return a[0] == b[0] && a[1] == b[1];
}

bool Listed(const PickSlot *list, uint32_t count, const uint8_t *entry) {
    for (uint32_t k = 0; k < count; k++) {
        if (SameCode(list[k].entry, entry)) {
            return true;
        }
    }
    return false;
}

// The clause term of template entry for the drawn strokes in paired order
// (drawn stroke drawn_of[k] in place k): what the clauses would add to or
// take from a score, clipped to +-kClauseClip.
int64_t ClauseTerm(const InputStroke *strokes, int32_t n, const int32_t *drawn_of,
                   const uint8_t *clauses) {
    // The clauses measure only the first and the last point of a stroke.
    static InputStroke ordered[kMaxStrokes];
    for (int32_t k = 0; k < n; k++) {
        const InputStroke &s = strokes[drawn_of[k]];
        int32_t last = s.point_count - 1;
        ordered[k].point_count = last > 0 ? 2 : 1;
        ordered[k].x[0] = s.x[0];
        ordered[k].y[0] = s.y[0];
        ordered[k].x[ordered[k].point_count - 1] = s.x[last];
        ordered[k].y[ordered[k].point_count - 1] = s.y[last];
    }
    StrokeScorer view = {};
    view.strokes = ordered;
    view.stroke_count = n;
    const Score base = 1 << 24;
    Score score = base;
    ApplyClauses(&view, clauses, &score);
    int64_t term = static_cast<int64_t>(score) - static_cast<int64_t>(base);
    return term > kClauseClip ? kClauseClip : term < -kClauseClip ? -kClauseClip : term;
}

struct Candidate {
    uint64_t bound;
    uint32_t index;  // in the template section
};

int CompareCandidates(const void *a, const void *b) {
    const Candidate *x = static_cast<const Candidate *>(a);
    const Candidate *y = static_cast<const Candidate *>(b);
    if (x->bound != y->bound) {
        return x->bound < y->bound ? -1 : 1;
    }
    return x->index < y->index ? -1 : x->index > y->index ? 1 : 0;
}

// Puts (bound, index) into the list of the `limit` lowest bounds.
void KeepLowest(Candidate *list, uint32_t *count, uint32_t limit, Candidate c) {
    uint32_t at = *count;
    while (at > 0 && list[at - 1].bound > c.bound) {
        at--;
    }
    if (at >= limit) {
        return;
    }
    if (*count < limit) {
        ++*count;
    }
    for (uint32_t k = *count - 1; k > at; k--) {
        list[k] = list[k - 1];
    }
    list[at] = c;
}

// The pick list of the ranking: ascending cost, ties in the order of
// arrival, with distinct at most one template of each character; a template
// whose code is not two-byte Shift JIS is never offered.
void InsertPick(PickSlot *picks, uint32_t *count, PickSlot pick, bool distinct) {
    if (!MayOffer(pick.entry)) {
        return;
    }
    if (distinct) {
        InsertDistinctPick(picks, count, kPickLimit, pick);
        return;
    }
    uint32_t at = *count;
    while (at > 0 && picks[at - 1].score > pick.score) {
        at--;
    }
    if (at < kPickLimit) {
        *count += *count < kPickLimit;
        for (uint32_t j = *count - 1; j > at; j--) {
            picks[j] = picks[j - 1];
        }
        picks[at] = pick;
    }
}

// What no template can beat once the list is full: its last cost.
uint64_t Reach(const PickSlot *picks, uint32_t count) {
    return count == kPickLimit ? picks[kPickLimit - 1].score : ~uint64_t{0};
}

// Pairs the listed templates in full in the order of their bounds, until no
// bound can reach the pick list any more.
void PairInOrder(StrokeScorer *scorer, const uint8_t *ends, const TemplateSection *templates,
                 Candidate *list, uint32_t listed, bool distinct, PickSlot *picks,
                 uint32_t *count) {
    qsort(list, listed, sizeof(Candidate), CompareCandidates);
    for (uint32_t k = 0; k < listed && list[k].bound < Reach(picks, *count); k++) {
        const StrokeTemplate &t = templates->templates[list[k].index];
        InsertPick(picks, count, PickSlot{TemplateCost(scorer, ends, t), t.entry}, distinct);
    }
}

// The (at most) keep templates of section with the lowest bounds below
// reach, in ascending order of bound, into out; templates of the listed
// characters are left out. Best first: the coarse bounds of all templates
// (in coarse), then the finer ones in ascending order of the coarse, until a
// coarse bound can't beat the keep-th finer one. joined: the section holds
// templates of n + 1 strokes, bounded as two strokes drawn in one.
uint32_t LowestBounds(const TemplateSection *section, bool joined, const uint8_t *ends,
                      const uint8_t *sorted, int32_t n, const PickSlot *listed,
                      uint32_t listed_count, uint64_t reach, uint32_t keep, Candidate *coarse,
                      Candidate *out) {
    uint32_t count = 0;
    for (uint32_t k = 0; k < section->count; k++) {
        const StrokeTemplate &t = section->templates[k];
        if (Listed(listed, listed_count, t.entry)) {
            continue;
        }
        uint64_t bound =
            joined ? SortedJoinedBound(sorted, t.sorted, n) : SortedBound(sorted, t.sorted, n);
        if (bound < reach) {
            coarse[count++] = Candidate{bound, k};
        }
    }
    qsort(coarse, count, sizeof(Candidate), CompareCandidates);
    uint32_t kept = 0;
    for (uint32_t k = 0; k < count; k++) {
        uint64_t limit = kept == keep && out[kept - 1].bound < reach ? out[kept - 1].bound : reach;
        if (coarse[k].bound >= limit) {
            break;
        }
        const uint8_t *points = section->templates[coarse[k].index].points;
        uint64_t bound =
            joined ? JoinedCostBound(ends, n, points, limit) : CostBound(ends, n, points, limit);
        if (bound < limit) {
            KeepLowest(out, &kept, keep, Candidate{bound, coarse[k].index});
        }
    }
    return kept;
}

}  // namespace

int64_t MinimumAssignment(const int64_t *cost, int32_t n, int32_t *column_of) {
    // Shortest augmenting paths with potentials, 1-based as the method is
    // usually written; row_of[j] is the row that column j serves.
    int64_t u[kMaxStrokes + 1] = {};
    int64_t v[kMaxStrokes + 1] = {};
    int32_t row_of[kMaxStrokes + 1] = {};
    int32_t way[kMaxStrokes + 1] = {};
    for (int32_t i = 1; i <= n; i++) {
        row_of[0] = i;
        int32_t j0 = 0;
        int64_t least[kMaxStrokes + 1];
        bool used[kMaxStrokes + 1];
        for (int32_t j = 0; j <= n; j++) {
            least[j] = kInfinite;
            used[j] = false;
        }
        do {
            used[j0] = true;
            int32_t i0 = row_of[j0];
            int64_t delta = kInfinite;
            int32_t j1 = 0;
            for (int32_t j = 1; j <= n; j++) {
                if (used[j]) {
                    continue;
                }
                int64_t reduced = cost[(i0 - 1) * n + (j - 1)] - u[i0] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = j0;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    j1 = j;
                }
            }
            for (int32_t j = 0; j <= n; j++) {
                if (used[j]) {
                    u[row_of[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            j0 = j1;
        } while (row_of[j0] != 0);
        do {
            int32_t j1 = way[j0];
            row_of[j0] = row_of[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    int64_t sum = 0;
    for (int32_t j = 1; j <= n; j++) {
        column_of[row_of[j] - 1] = j - 1;
        sum += cost[(row_of[j] - 1) * n + (j - 1)];
    }
    return sum;
}

void ScaledEnds(const InputStroke *strokes, int32_t n, uint8_t *ends) {
    int32_t low_x = 255, low_y = 255, high_x = 0, high_y = 0;
    for (int32_t i = 0; i < n; i++) {
        for (int32_t k = 0; k < strokes[i].point_count; k++) {
            int32_t x = strokes[i].x[k];
            int32_t y = strokes[i].y[k];
            low_x = x < low_x ? x : low_x;
            high_x = x > high_x ? x : high_x;
            low_y = y < low_y ? y : low_y;
            high_y = y > high_y ? y : high_y;
        }
    }
    int32_t width = high_x >= low_x ? high_x - low_x : 0;
    int32_t height = high_y >= low_y ? high_y - low_y : 0;
    int32_t side = width > height ? width : height;
    if (side == 0) {
        side = 1;
    }
    // The longer side spans 0-255, the shorter one is centred.
    auto scale = [side](int32_t v, int32_t low, int32_t extent) {
        return static_cast<uint8_t>(((v - low) * 2 + side - extent) * 255 / (2 * side));
    };
    for (int32_t i = 0; i < n; i++) {
        const InputStroke &s = strokes[i];
        int32_t last = s.point_count > 0 ? s.point_count - 1 : 0;
        ends[4 * i] = scale(s.x[0], low_x, width);
        ends[4 * i + 1] = scale(s.y[0], low_y, height);
        ends[4 * i + 2] = scale(s.x[last], low_x, width);
        ends[4 * i + 3] = scale(s.y[last], low_y, height);
    }
}

namespace {

uint64_t CappedStrokeCost(StrokeScorer *scorer, int32_t i, const uint8_t *codes, uint32_t m) {
    uint64_t c = StrokeCost(scorer, i, scorer->strokes[i], codes, m);
    return c < kStrokeCostCap ? c : kStrokeCostCap;
}

// The least-cost pairing of the n x n cost matrix plus its inversions;
// drawn_of[k] receives the drawn stroke paired with column k.
uint64_t PairedCost(const int64_t *cost, int32_t n, int32_t *drawn_of) {
    int32_t column_of[kMaxStrokes];
    int64_t sum = MinimumAssignment(cost, n, column_of);
    for (int32_t i = 0; i < n; i++) {
        drawn_of[column_of[i]] = i;
    }
    uint64_t inversions = 0;
    for (int32_t a = 0; a < n; a++) {
        for (int32_t b = a + 1; b < n; b++) {
            inversions += drawn_of[a] > drawn_of[b];
        }
    }
    return static_cast<uint64_t>(sum) + kInversionCost * inversions;
}

// The codes of a stroke drawn through two template strokes: the first's,
// the pen's way from its end to the next start when that is long enough to
// show, the second's; neighbours of one direction merge, as in a
// description.
uint32_t JoinedCodes(const uint8_t *first, uint32_t first_count, const uint8_t *second,
                     uint32_t second_count, const uint8_t *from, const uint8_t *to,
                     uint8_t *codes) {
    uint8_t all[2 * kMaxDescriptionCodes + 1];
    uint32_t count = 0;
    for (uint32_t k = 0; k < first_count; k++) {
        all[count++] = first[k];
    }
    int32_t dx = to[0] - from[2];
    int32_t dy = to[1] - from[3];
    if (Distance(dx, dy) >= static_cast<int32_t>(kJoinShownGap)) {
        uint32_t q = QuantizeDirection(dx, -dy);
        all[count++] = static_cast<uint8_t>((q + 2) / 4 * 4 % 32);
    }
    for (uint32_t k = 0; k < second_count; k++) {
        all[count++] = second[k];
    }
    uint32_t kept = 0;
    for (uint32_t k = 0; k < count && kept < kMaxDescriptionCodes; k++) {
        if (kept == 0 || codes[kept - 1] != all[k]) {
            codes[kept++] = all[k];
        }
    }
    return kept;
}

}  // namespace

Score TemplateCost(StrokeScorer *scorer, const uint8_t *ends, const StrokeTemplate &t) {
    int32_t n = scorer->stroke_count;
    static int64_t cost[kMaxStrokes * kMaxStrokes];
    const uint8_t *p = t.entry + 2;
    for (int32_t j = 0; j < n; j++) {
        uint8_t codes[kMaxDescriptionCodes];
        uint32_t m;
        p = ExpandDescription(p, codes, kMaxDescriptionCodes, &m);
        for (int32_t i = 0; i < n; i++) {
            cost[i * n + j] = static_cast<int64_t>(CappedStrokeCost(scorer, i, codes, m)) +
                              PlaceCost(ends + 4 * i, t.points + 4 * j);
        }
    }
    int32_t drawn_of[kMaxStrokes];
    uint64_t paired = PairedCost(cost, n, drawn_of);
    int64_t clauses = *p == '|' ? ClauseTerm(scorer->strokes, n, drawn_of, p + 1) : 0;
    return paired + kClauseFloor + static_cast<Score>(clauses);
}

Score JoinedTemplateCost(StrokeScorer *scorer, const uint8_t *ends, const StrokeTemplate &t) {
    int32_t n = scorer->stroke_count;
    int32_t m = n + 1;
    if (m > kMaxStrokes) {
        return kScoreCeiling;
    }
    static uint8_t codes[kMaxStrokes][kMaxDescriptionCodes];
    uint32_t code_count[kMaxStrokes];
    const uint8_t *p = t.entry + 2;
    for (int32_t j = 0; j < m; j++) {
        p = ExpandDescription(p, codes[j], kMaxDescriptionCodes, &code_count[j]);
        if (code_count[j] > kMaxDescriptionCodes) {
            code_count[j] = kMaxDescriptionCodes;
        }
    }
    // Stroke costs against the template's own strokes, worked out once.
    static int64_t single[kMaxStrokes * kMaxStrokes];
    static bool known[kMaxStrokes * kMaxStrokes];
    for (int32_t k = 0; k < n * m; k++) {
        known[k] = false;
    }
    auto single_cost = [&](int32_t i, int32_t j) {
        int32_t at = i * m + j;
        if (!known[at]) {
            single[at] =
                static_cast<int64_t>(CappedStrokeCost(scorer, i, codes[j], code_count[j])) +
                PlaceCost(ends + 4 * i, t.points + 4 * j);
            known[at] = true;
        }
        return single[at];
    };
    Score best = kScoreCeiling;
    static int64_t cost[kMaxStrokes * kMaxStrokes];
    for (int32_t j = 0; j < n; j++) {
        const uint8_t *from = t.points + 4 * j;
        const uint8_t *to = t.points + 4 * (j + 1);
        if (Distance(to[0] - from[2], to[1] - from[3]) > static_cast<int32_t>(kJoinGap)) {
            continue;
        }
        uint8_t joined[kMaxDescriptionCodes];
        uint32_t joined_count =
            JoinedCodes(codes[j], code_count[j], codes[j + 1], code_count[j + 1], from, to, joined);
        uint8_t place[4] = {from[0], from[1], to[2], to[3]};
        for (int32_t i = 0; i < n; i++) {
            for (int32_t k = 0; k < n; k++) {
                cost[i * n + k] =
                    k < j ? single_cost(i, k)
                    : k > j
                        ? single_cost(i, k + 1)
                        : static_cast<int64_t>(CappedStrokeCost(scorer, i, joined, joined_count)) +
                              PlaceCost(ends + 4 * i, place);
            }
        }
        int32_t drawn_of[kMaxStrokes];
        Score total = PairedCost(cost, n, drawn_of) + kClauseFloor + kJoinCost;
        best = total < best ? total : best;
    }
    return best;
}

int OrderMatch(const TemplateSet *set, const uint8_t *section, const InputStroke *strokes,
               int32_t n, bool distinct, const OrderMatchLimits &limits, PickSlot *picks) {
    const TemplateSection *templates = &set->sections[n];
    const TemplateSection *joined = n < kMaxStrokes ? &set->sections[n + 1] : nullptr;
    static const uint8_t kNoEntries[1] = {0};
    StrokeScorer *scorer = StrokeScorerNew(section != nullptr ? section : kNoEntries, strokes, n);
    uint32_t wanted = limits.default_candidates;
    uint32_t room = limits.bound_candidates > limits.joined_candidates ? limits.bound_candidates
                                                                       : limits.joined_candidates;
    PickSlot *best = static_cast<PickSlot *>(malloc((wanted + 1) * sizeof(PickSlot)));
    Candidate *bounded = static_cast<Candidate *>(malloc((room + 1) * sizeof(Candidate)));
    uint32_t most = templates->count;
    if (joined != nullptr && joined->count > most) {
        most = joined->count;
    }
    Candidate *chosen = static_cast<Candidate *>(malloc((most + 1) * sizeof(Candidate)));
    if (scorer == nullptr || best == nullptr || bounded == nullptr || chosen == nullptr) {
        StrokeScorerFree(scorer);
        free(best);
        free(bounded);
        free(chosen);
        return -1;
    }
    // The characters the default matcher ranks best.
    uint32_t best_count = 0;
    for (const uint8_t *p = scorer->entries; *p != 0;) {
        const uint8_t *entry = p;
        Score s;
        p = ScoreEntry(scorer, entry, &s);
        InsertDistinctPick(best, &best_count, wanted, PickSlot{s, entry});
    }
    // Their templates first; then, of the others, those with the lowest
    // bounds that can still reach the list.
    uint8_t ends[4 * kMaxStrokes];
    ScaledEnds(strokes, n, ends);
    uint8_t sorted[4 * kMaxStrokes];
    for (int32_t c = 0; c < 4; c++) {
        SortedCoordinates(ends + c, 4, n, sorted + c * n);
    }
    uint32_t chosen_count = 0;
    for (uint32_t k = 0; k < templates->count; k++) {
        const StrokeTemplate &t = templates->templates[k];
        if (Listed(best, best_count, t.entry)) {
            chosen[chosen_count++] = Candidate{CostBound(ends, n, t.points, ~uint64_t{0}), k};
        }
    }
    uint32_t count = 0;
    PairInOrder(scorer, ends, templates, chosen, chosen_count, distinct, picks, &count);
    uint32_t bounded_count =
        LowestBounds(templates, false, ends, sorted, n, best, best_count, Reach(picks, count),
                     limits.bound_candidates, chosen, bounded);
    PairInOrder(scorer, ends, templates, bounded, bounded_count, distinct, picks, &count);
    // Two strokes drawn in one: the templates of n + 1 strokes of the lowest
    // bounds that can still reach the list.
    if (joined != nullptr) {
        bounded_count = LowestBounds(joined, true, ends, sorted, n, nullptr, 0, Reach(picks, count),
                                     limits.joined_candidates, chosen, bounded);
        for (uint32_t k = 0; k < bounded_count && bounded[k].bound < Reach(picks, count); k++) {
            const StrokeTemplate &t = joined->templates[bounded[k].index];
            Score cost = JoinedTemplateCost(scorer, ends, t);
            if (cost < kScoreCeiling) {
                InsertPick(picks, &count, PickSlot{cost, t.entry}, distinct);
            }
        }
    }
    StrokeScorerFree(scorer);
    free(best);
    free(bounded);
    free(chosen);
    return static_cast<int>(count);
}
