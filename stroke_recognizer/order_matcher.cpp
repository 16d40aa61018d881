#include "order_matcher.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "distinct_picks.h"
#include "drawn_counts.h"
#include "joined_course.h"
#include "look_alikes.h"
#include "merged_strokes.h"
#include "offered_codes.h"
#include "section_index.h"
#include "stroke_clauses.h"
#include "stroke_matcher.h"
#include "stroke_memo.h"
#include "stroke_scorer.h"

namespace {

constexpr int64_t kInfinite = int64_t{1} << 60;
constexpr uint64_t kLeastPieceCost = 52;  // no piece of a stroke costs less
// No stroke part of a cost is less: the least piece at the least share.
constexpr uint64_t kLeastStrokeCost = kLeastPieceCost * kShortestShare / kShareUnit;
// OrderMatchLimits::miscounted_candidates is held to this.
constexpr uint32_t kMostMiscounted = 16;
// A joined pair's stroke costs are worked out only as the pairing comes to
// them (AssignmentFromBelow) when the drawn strokes have this many points
// on average: a stroke cost grows with the points, the extra steps of the
// pairing do not, and below it working out the whole column costs less.
constexpr int64_t kLazyJoinPoints = 12;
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

// The offsets o[0..kCoursePoints) of the points along a drawn stroke from a
// template stroke's, in one coordinate, with their bow taken out, into
// left, each held within a box's side either way: the bow is the
// least-squares offset of the middle point when the quarter points move
// 23/32 of it (the sine of an eighth of a turn). On numbers or on lanes
// (kept below 2^15 for offsets below 256).
template <typename T>
inline void Unbow(const T *o, T *left) {
    static_assert(kCoursePoints == 3, "a bow is read at the quarter, half and three quarters");
    T bow = (o[0] * 23 + o[1] * 32 + o[2] * 23) >> 6;
    T quarter = (bow * 23) >> 5;
    T high = T{} + 255, low = T{} - 255;
    for (int32_t q = 0; q < kCoursePoints; q++) {
        T l = o[q] - (q == 1 ? bow : quarter);
        l = l > high ? high : l;
        left[q] = l < low ? low : l;
    }
}

// The distance of the points along a drawn stroke from a template stroke's
// (their courses); with bowed (WindingOf), the lower of that and the distance
// with their bow taken out.
inline int32_t AlongDistance(const uint8_t *drawn, const uint8_t *tmpl, bool bowed) {
    int32_t ox[kCoursePoints], oy[kCoursePoints];
    int32_t along = 0;
    for (int32_t q = 0; q < kCoursePoints; q++) {
        ox[q] = drawn[2 * q] - tmpl[2 * q];
        oy[q] = drawn[2 * q + 1] - tmpl[2 * q + 1];
        along += Distance(ox[q], oy[q]);
    }
    if (!bowed) {
        return along;
    }
    int32_t left_x[kCoursePoints], left_y[kCoursePoints];
    Unbow(ox, left_x);
    Unbow(oy, left_y);
    int32_t unbowed = 0;
    for (int32_t q = 0; q < kCoursePoints; q++) {
        unbowed += Distance(left_x[q], left_y[q]);
    }
    return unbowed < along ? unbowed : along;
}

// How a template stroke's course is read against the drawn strokes'
// (WindingOf): whether the bow is taken out of its points along it, and
// the sense in which it winds a loop that a hand may pull open (1
// clockwise, -1 the other way, 0 none).
struct Winding {
    bool bowed;
    int32_t loop_sense;
};

// The turning and bending part of the cost of a drawn stroke against a
// template stroke, from the differences of their turnings (turned, drawn
// less template) and bendings (bent), with the template's loop_sense
// (Winding): kTurningWeight a step of turning, kBendingWeight a step of
// bending beyond kBendingTolerance; or, where the drawn stroke winds at
// least half a turn less in the loop's sense and bends less, the lower of
// that and the reading with the loop opened (both a full turn apart, plus
// kOpenedLoopCost). On numbers or on lanes (below 2^15).
template <typename T>
inline void WindingCost(const T &turned, const T &bent, int32_t loop_sense, T *out) {
    const T none = T{}, tolerance = T{} + static_cast<int16_t>(kBendingTolerance);
    const T turn_weight = T{} + static_cast<int16_t>(kTurningWeight);
    const T bend_weight = T{} + static_cast<int16_t>(kBendingWeight);
    T turns = turned > none ? turned : -turned;
    T bends = (bent > none ? bent : -bent) - tolerance;
    bends = bends > none ? bends : none;
    T cost = turns * turn_weight + bends * bend_weight;
    if (loop_sense != 0) {
        const T full = T{} + static_cast<int16_t>(kTurningSteps);
        const T half = T{} + static_cast<int16_t>(kWindingSteps);
        T opened_turn = loop_sense > 0 ? turned + full : turned - full;
        T opened_bend = bent + full;
        opened_turn = opened_turn > none ? opened_turn : -opened_turn;
        opened_bend = (opened_bend > none ? opened_bend : -opened_bend) - tolerance;
        opened_bend = opened_bend > none ? opened_bend : none;
        T opened = T{} + static_cast<int16_t>(kOpenedLoopCost);
        opened += opened_turn * turn_weight + opened_bend * bend_weight;
        T lower = opened < cost ? opened : cost;
        cost = ((loop_sense > 0 ? turned <= -half : turned >= half) & (bent < none)) ? lower : cost;
    }
    *out = cost;
}

// The course part of the cost of a drawn stroke against a template stroke,
// from their courses (kCourseBytes each), read as winding says.
inline int32_t CourseCost(const uint8_t *drawn, const uint8_t *tmpl, const Winding &winding) {
    int32_t along = AlongDistance(drawn, tmpl, winding.bowed);
    int32_t turns;
    WindingCost(CourseTurning(drawn) - CourseTurning(tmpl),
                CourseBending(drawn) - CourseBending(tmpl), winding.loop_sense, &turns);
    return static_cast<int32_t>(kCourseWeight) * along / 2 + turns;
}

// The course part of the cost of a drawn stroke read as two template
// strokes joined across a short gap: what its bending (drawn_bending)
// exceeds the joined course's (joined_bending) by beyond
// kBendingTolerance, kJoinBendingWeight a step. A hand that joins two
// strokes bends the pen at the joint as the joined course does, or less
// where it rounds the corner; a curve that winds further (a loop, a bow
// along its whole length) is no pair of strokes whose ends merely meet.
inline int32_t JoinedBendingCost(int32_t drawn_bending, int32_t joined_bending) {
    int32_t beyond = drawn_bending - joined_bending - kBendingTolerance;
    return beyond > 0 ? static_cast<int32_t>(kJoinBendingWeight) * beyond : 0;
}

// The least-cost assignment takes costs within kLargestAssignmentCost: the
// largest cost of a pair is the capped stroke cost, the place of two points
// at the corners of the box and courses as far apart.
constexpr int32_t kLongestDistance = (115 * 255 + 62 * 255) >> 7;
static_assert(kStrokeCostCap + kPlaceWeight * 2 * kLongestDistance +
                      kCourseWeight * kCoursePoints * kLongestDistance / 2 + kTurningWeight * 255 +
                      kBendingWeight * 255 <
                  kLargestAssignmentCost,
              "a pair's cost fits the assignment");
static_assert(kJoinBendingWeight * 255 <= kCourseWeight * kCoursePoints * kLongestDistance / 2 +
                                              kTurningWeight * 255 + kBendingWeight * 255,
              "a joined stroke's bending costs no more than a whole course can");

// The share (of kShareUnit) of a template stroke's stroke cost, from its
// ends (4 bytes): all of it from kShortChord on, less for a shorter one.
inline int64_t StrokeShare(const uint8_t *tmpl) {
    int32_t dx = tmpl[2] - tmpl[0];
    int32_t dy = tmpl[3] - tmpl[1];
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    int64_t chord = dx > dy ? dx : dy;
    int64_t share = static_cast<int64_t>(kShareUnit) * chord / static_cast<int64_t>(kShortChord);
    return share > static_cast<int64_t>(kShareUnit)       ? kShareUnit
           : share < static_cast<int64_t>(kShortestShare) ? kShortestShare
                                                          : share;
}

// How the course of a template stroke (its ends place, its course course)
// is read: a stroke whose ends lie far enough apart that its direction
// counts in full has its bow taken out when it bends kWindingSteps or more,
// and may have a loop opened when it turns kWindingSteps or more either
// way; a shorter one is read as it is (a small loop, such as the round
// mark, has no chord to bow across, and two ticks are no loop opened).
inline Winding WindingOf(const uint8_t *place, const uint8_t *course) {
    if (StrokeShare(place) != static_cast<int64_t>(kShareUnit)) {
        return Winding{false, 0};
    }
    int32_t turning = CourseTurning(course);
    return Winding{CourseBending(course) >= kWindingSteps, turning >= kWindingSteps    ? 1
                                                           : turning <= -kWindingSteps ? -1
                                                                                       : 0};
}

// A stroke cost, capped, at a share (of at most kShareUnit; worked out in
// 32 bits, which the vectorizer reads four or eight at a time).
static_assert(kStrokeCostCap * kShareUnit < (uint64_t{1} << 32), "a shared cost fits 32 bits");
inline int64_t SharedStrokeCost(uint64_t cost, int64_t share) {
    uint32_t capped = static_cast<uint32_t>(cost < kStrokeCostCap ? cost : kStrokeCostCap);
    return capped * static_cast<uint32_t>(share) / static_cast<uint32_t>(kShareUnit);
}

// Sixteen 16-bit values (signed, as the processor's instructions compare
// them): one vector with AVX2, two without.
typedef int16_t Lanes __attribute__((vector_size(32)));
constexpr int32_t kLanes = 16;
constexpr int32_t kLaneBlocks = kMaxStrokes / kLanes;

// The scaled start and end points of a drawing's strokes, one array a
// coordinate in blocks of kLanes strokes, so that the bounds below read
// every drawn stroke against one template stroke at a time in vectors.
// The lanes past the last stroke are INT16_MAX in padding, zero elsewhere.
struct EndColumns {
    int32_t blocks;
    Lanes start_x[kLaneBlocks], start_y[kLaneBlocks], end_x[kLaneBlocks], end_y[kLaneBlocks];
    Lanes padding[kLaneBlocks];
};

void FillEndColumns(const uint8_t *ends, int32_t n, EndColumns *out) {
    out->blocks = (n + kLanes - 1) / kLanes;
    for (int32_t b = 0; b < out->blocks; b++) {
        for (int32_t k = 0; k < kLanes; k++) {
            int32_t i = b * kLanes + k;
            bool held = i < n;
            out->start_x[b][k] = held ? ends[4 * i] : 0;
            out->start_y[b][k] = held ? ends[4 * i + 1] : 0;
            out->end_x[b][k] = held ? ends[4 * i + 2] : 0;
            out->end_y[b][k] = held ? ends[4 * i + 3] : 0;
            out->padding[b][k] = held ? 0 : INT16_MAX;
        }
    }
}

// Distance on every lane, of displacements below 256: (115 M + 62 m) >> 7
// taken as ((115 M >> 1) + 31 m) >> 6, the same number, stays below 2^15.
inline void LaneDistance(const Lanes &a, const Lanes &b, const Lanes &c, const Lanes &d,
                         Lanes *distance) {
    // The larger of the two differences, which the processor takes in one
    // instruction.
    Lanes ab = a - b, ba = b - a, cd = c - d, dc = d - c;
    Lanes x = ab > ba ? ab : ba;
    Lanes y = cd > dc ? cd : dc;
    Lanes larger = x > y ? x : y;
    Lanes smaller = x > y ? y : x;
    Lanes blend = (((larger * 115) >> 1) + smaller * 31) >> 6;
    *distance = blend > larger ? blend : larger;
}

// The same ends of m strokes as EndColumns, from their coordinates one
// after the other (StrokeTemplate::coordinates, readable kLanes bytes past
// the last): the lanes past the last stroke hold what follows, which the
// padding covers.
inline void LoadEndColumns(const uint8_t *coordinates, int32_t m, EndColumns *out) {
    typedef uint8_t Bytes __attribute__((vector_size(kLanes)));
    const Lanes lane = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Lanes *columns[4] = {out->start_x, out->start_y, out->end_x, out->end_y};
    out->blocks = (m + kLanes - 1) / kLanes;
    for (int32_t b = 0; b < out->blocks; b++) {
        for (int32_t c = 0; c < 4; c++) {
            Bytes bytes;
            memcpy(&bytes, coordinates + c * m + b * kLanes, sizeof bytes);
            columns[c][b] = __builtin_convertvector(bytes, Lanes);
        }
        out->padding[b] =
            lane < static_cast<int16_t>(m - b * kLanes) ? Lanes{} : Lanes{} + INT16_MAX;
    }
}

// The ends of one stroke (4 bytes), each on every lane.
struct PointLanes {
    Lanes start_x, start_y, end_x, end_y;
};

inline void LanesOf(const uint8_t *ends, PointLanes *out) {
    *out = PointLanes{Lanes{} + ends[0], Lanes{} + ends[1], Lanes{} + ends[2], Lanes{} + ends[3]};
}

// The distances of the start points (start) and of the end points (end) of
// block b of many strokes to those of one stroke.
inline void EndDistances(const EndColumns &many, int32_t b, const PointLanes &one, Lanes *start,
                         Lanes *end) {
    LaneDistance(many.start_x[b], one.start_x, many.start_y[b], one.start_y, start);
    LaneDistance(many.end_x[b], one.end_x, many.end_y[b], one.end_y, end);
}

uint64_t LaneSum(const Lanes *blocks, int32_t n) {
    int16_t values[kMaxStrokes];
    memcpy(values, blocks, sizeof(Lanes) * static_cast<size_t>((n + kLanes - 1) / kLanes));
    uint64_t sum = 0;
    for (int32_t i = 0; i < n; i++) {
        sum += static_cast<uint64_t>(values[i]);
    }
    return sum;
}

// The sum of the lanes, halving them until one is left (the sum must stay
// below 2^15).
inline int16_t LaneTotal(const Lanes &v) {
    typedef int16_t Eight __attribute__((vector_size(16)));
    Eight low = __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7);
    Eight high = __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15);
    Eight total = low + high;
    total += __builtin_shufflevector(total, total, 4, 5, 6, 7, 0, 1, 2, 3);
    total += __builtin_shufflevector(total, total, 2, 3, 0, 1, 6, 7, 4, 5);
    total += __builtin_shufflevector(total, total, 1, 0, 3, 2, 5, 4, 7, 6);
    return total[0];
}

// The least of the lanes, halving them until one is left.
inline int16_t LaneLeast(const Lanes &v) {
    typedef int16_t Eight __attribute__((vector_size(16)));
    Eight low = __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7);
    Eight high = __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15);
    Eight least = low < high ? low : high;
    Eight turned = __builtin_shufflevector(least, least, 4, 5, 6, 7, 0, 1, 2, 3);
    least = least < turned ? least : turned;
    turned = __builtin_shufflevector(least, least, 2, 3, 0, 1, 6, 7, 4, 5);
    least = least < turned ? least : turned;
    turned = __builtin_shufflevector(least, least, 1, 0, 3, 2, 5, 4, 7, 6);
    least = least < turned ? least : turned;
    return least[0];
}

// The courses of a drawing's strokes in blocks of kLanes strokes, as
// EndColumns holds their ends: the points along each, its bending and its
// turning.
struct CourseColumns {
    Lanes x[kCoursePoints][kLaneBlocks], y[kCoursePoints][kLaneBlocks];
    Lanes bending[kLaneBlocks];
    Lanes turning[kLaneBlocks];
};

void FillCourseColumns(const uint8_t *course, int32_t n, CourseColumns *out) {
    for (int32_t b = 0; b < (n + kLanes - 1) / kLanes; b++) {
        for (int32_t k = 0; k < kLanes; k++) {
            int32_t i = b * kLanes + k;
            const uint8_t *c = course + kCourseBytes * (i < n ? i : 0);
            for (int32_t q = 0; q < kCoursePoints; q++) {
                out->x[q][b][k] = c[2 * q];
                out->y[q][b][k] = c[2 * q + 1];
            }
            out->bending[b][k] = static_cast<int16_t>(CourseBending(c));
            out->turning[b][k] = static_cast<int16_t>(CourseTurning(c));
        }
    }
}

// The drawn strokes as the cost columns read them (their ends and their
// courses), worked out once for all the templates.
struct DrawnColumns {
    EndColumns ends;
    CourseColumns courses;
};

void FillDrawnColumns(const ScaledStrokes &drawn, int32_t n, DrawnColumns *out) {
    FillEndColumns(drawn.ends, n, &out->ends);
    FillCourseColumns(drawn.course, n, &out->courses);
}

// CourseCost of each of the n drawn strokes against one template stroke's
// course (kCourseBytes), read as winding says, into out: the same
// numbers, kLanes at a time (all below 2^15).
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void CourseCosts(const CourseColumns &drawn, int32_t n, const uint8_t *tmpl,
                 const Winding &winding, int16_t *out) {
    Lanes blocks[kLaneBlocks];
    Lanes turning = Lanes{} + static_cast<int16_t>(CourseTurning(tmpl));
    Lanes bending = Lanes{} + static_cast<int16_t>(CourseBending(tmpl));
    for (int32_t b = 0; b < (n + kLanes - 1) / kLanes; b++) {
        Lanes along = Lanes{};
        Lanes ox[kCoursePoints], oy[kCoursePoints];
        for (int32_t q = 0; q < kCoursePoints; q++) {
            ox[q] = drawn.x[q][b] - tmpl[2 * q];
            oy[q] = drawn.y[q][b] - tmpl[2 * q + 1];
            Lanes distance;
            LaneDistance(ox[q], Lanes{}, oy[q], Lanes{}, &distance);
            along += distance;
        }
        if (winding.bowed) {
            Lanes left_x[kCoursePoints], left_y[kCoursePoints];
            Unbow(ox, left_x);
            Unbow(oy, left_y);
            Lanes unbowed = Lanes{};
            for (int32_t q = 0; q < kCoursePoints; q++) {
                Lanes distance;
                LaneDistance(left_x[q], Lanes{}, left_y[q], Lanes{}, &distance);
                unbowed += distance;
            }
            along = unbowed < along ? unbowed : along;
        }
        Lanes turns;
        WindingCost(drawn.turning[b] - turning, drawn.bending[b] - bending, winding.loop_sense,
                    &turns);
        blocks[b] = ((along * static_cast<int16_t>(kCourseWeight)) >> 1) + turns;
    }
    memcpy(out, blocks, sizeof(int16_t) * static_cast<size_t>(n));
}

// PlaceCost of each of the n drawn strokes against one template stroke (4
// bytes), into place.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void PlaceCosts(const EndColumns &drawn, int32_t n, const uint8_t *tmpl, int16_t *place) {
    Lanes blocks[kLaneBlocks];
    PointLanes one;
    LanesOf(tmpl, &one);
    for (int32_t b = 0; b < drawn.blocks; b++) {
        Lanes start, end;
        EndDistances(drawn, b, one, &start, &end);
        blocks[b] = (start + end) * static_cast<int16_t>(kPlaceWeight);
    }
    memcpy(place, blocks, sizeof(int16_t) * static_cast<size_t>(n));
}

// StrokeShare of the strokes of block b of tmpl on every lane, into
// shares.
inline void LaneShares(const EndColumns &tmpl, int32_t b, Lanes *shares) {
    Lanes dx = tmpl.end_x[b] - tmpl.start_x[b];
    Lanes dy = tmpl.end_y[b] - tmpl.start_y[b];
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    Lanes chord = dx > dy ? dx : dy;
    Lanes share = chord * static_cast<int16_t>(kShareUnit) / static_cast<int16_t>(kShortChord);
    Lanes most = Lanes{} + static_cast<int16_t>(kShareUnit);
    Lanes least = Lanes{} + static_cast<int16_t>(kShortestShare);
    share = share > most ? most : share;
    *shares = share < least ? least : share;
}

// The place distances of a pair add up within 2^15 over every stroke.
static_assert(2 * kLongestDistance * kMaxStrokes < INT16_MAX, "distance sums fit the lanes");

// The least stroke parts of the strokes of a template (tmpl): at each
// one's share, added up (columns), and at the least share (row).
struct StrokeFloors {
    uint64_t columns;
    uint64_t row;
};

inline StrokeFloors LeastStrokeParts(const EndColumns &tmpl) {
    Lanes floors = {};
    Lanes least_share = Lanes{} + static_cast<int16_t>(kShareUnit);
    for (int32_t b = 0; b < tmpl.blocks; b++) {
        Lanes share;
        LaneShares(tmpl, b, &share);
        Lanes held = tmpl.padding[b] == 0;
        floors += held & (share * static_cast<int16_t>(kLeastPieceCost) /
                          static_cast<int16_t>(kShareUnit));
        least_share = held != 0 && share < least_share ? share : least_share;
    }
    return StrokeFloors{
        static_cast<uint64_t>(LaneTotal(floors)),
        kLeastPieceCost * static_cast<uint64_t>(LaneLeast(least_share)) / kShareUnit};
}

// A lower bound of TemplateCost: every drawn stroke pays at least its
// cheapest place and the least stroke cost at the least share of the
// template's strokes, and every template stroke its cheapest place and the
// least stroke cost at its own share; the clause term can take off at most
// what kClauseFloor added. The template's strokes (coordinates, as
// StrokeTemplate holds them) are read on the lanes, against one drawn
// stroke (drawn) at a time.
// Gives up with `limit` as soon as the bound is sure to reach it.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
uint64_t
CostBound(const PointLanes *drawn, int32_t n, const uint8_t *coordinates, uint64_t limit) {
    EndColumns tmpl;
    LoadEndColumns(coordinates, n, &tmpl);
    StrokeFloors floors = LeastStrokeParts(tmpl);
    Lanes column_least[kLaneBlocks];
    for (int32_t b = 0; b < tmpl.blocks; b++) {
        column_least[b] = Lanes{} + INT16_MAX;
    }
    uint64_t rows = floors.row * static_cast<uint64_t>(n);
    for (int32_t i = 0; i < n && rows < limit; i++) {
        Lanes least = Lanes{} + INT16_MAX;
        for (int32_t b = 0; b < tmpl.blocks; b++) {
            Lanes start, end;
            EndDistances(tmpl, b, drawn[i], &start, &end);
            Lanes c = (start + end) | tmpl.padding[b];
            least = c < least ? c : least;
            column_least[b] = c < column_least[b] ? c : column_least[b];
        }
        rows += kPlaceWeight * static_cast<uint64_t>(LaneLeast(least));
    }
    if (rows >= limit) {
        return limit;
    }
    Lanes places = {};
    for (int32_t b = 0; b < tmpl.blocks; b++) {
        places += column_least[b] & (tmpl.padding[b] == 0);
    }
    uint64_t columns = floors.columns + kPlaceWeight * static_cast<uint64_t>(LaneTotal(places));
    uint64_t bound = rows > columns ? rows : columns;
    return bound < limit ? bound : limit;
}

// What CostBound of a reading of the drawing (its strokes some drawn, some
// merged) against one template of m strokes needs, worked out once for
// all the readings: the place distance of every drawn and every merged
// stroke to each template stroke (start and end added, as CostBound adds
// them) as a vector over the template's strokes (INT16_MAX past the last),
// each stroke's least, and the least stroke costs of the template's
// strokes at their shares (columns) and at the least share (rows).
struct ReadingDistances {
    int32_t m;
    Lanes drawn[kMaxStrokes][kLaneBlocks];
    Lanes merged[kMaxStrokes][kLaneBlocks];
    int16_t drawn_least[kMaxStrokes];
    int16_t merged_least[kMaxStrokes];
    uint64_t column_floor;
    uint64_t row_floor;
};

// Fills out for the template's m strokes (coordinates, as StrokeTemplate
// holds them) from the ends of the n drawn strokes and of the count merged
// ones, each on every lane.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillReadingDistances(const PointLanes *drawn, int32_t n, const PointLanes *merged,
                          int32_t count, const uint8_t *coordinates, int32_t m,
                          ReadingDistances *out) {
    EndColumns tmpl;
    LoadEndColumns(coordinates, m, &tmpl);
    StrokeFloors floors = LeastStrokeParts(tmpl);
    out->m = m;
    out->column_floor = floors.columns;
    out->row_floor = floors.row;
    auto fill = [&](const PointLanes &one, Lanes *row, int16_t *least) {
        *least = INT16_MAX;
        for (int32_t b = 0; b < tmpl.blocks; b++) {
            Lanes start, end;
            EndDistances(tmpl, b, one, &start, &end);
            row[b] = (start + end) | tmpl.padding[b];
            int16_t block_least = LaneLeast(row[b]);
            *least = block_least < *least ? block_least : *least;
        }
    };
    for (int32_t i = 0; i < n; i++) {
        fill(drawn[i], out->drawn[i], &out->drawn_least[i]);
    }
    for (int32_t q = 0; q < count; q++) {
        fill(merged[q], out->merged[q], &out->merged_least[q]);
    }
}

// CostBound of the reading against the template of distances, exactly (it
// never gives up).
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
uint64_t
ReadingBound(const ReadingDistances &distances, const MergedReading &reading) {
    int32_t blocks = (distances.m + kLanes - 1) / kLanes;
    Lanes least[kLaneBlocks];
    for (int32_t b = 0; b < blocks; b++) {
        least[b] = Lanes{} + INT16_MAX;
    }
    uint64_t rows = 0;
    for (int32_t k = 0; k < reading.count; k++) {
        const MergedReading::Part &part = reading.parts[k];
        bool drawn = part.merged < 0;
        const Lanes *row = drawn ? distances.drawn[part.drawn] : distances.merged[part.merged];
        for (int32_t b = 0; b < blocks; b++) {
            least[b] = row[b] < least[b] ? row[b] : least[b];
        }
        rows += static_cast<uint64_t>(drawn ? distances.drawn_least[part.drawn]
                                            : distances.merged_least[part.merged]);
    }
    uint64_t columns = distances.column_floor + kPlaceWeight * LaneSum(least, distances.m);
    rows = distances.row_floor * static_cast<uint64_t>(reading.count) + kPlaceWeight * rows;
    return rows > columns ? rows : columns;
}

// What the joins or merges of a reading of n drawn strokes as m cost.
uint64_t MergeCost(int32_t n, int32_t m) {
    return m > n ? kJoinCost * static_cast<uint64_t>(m - n)
                 : kSplitCost * static_cast<uint64_t>(n - m);
}

// What the gaps between the merged parts of a reading add.
uint64_t GapCost(const MergedReading &reading) {
    return kSplitGapWeight * static_cast<uint64_t>(reading.gaps);
}

// A lower bound of JoinedTemplateCost for a template of m = n + joins
// strokes: every drawn stroke pays at least its cheapest place among the
// template's strokes and the strokes made of two neighbours (the first's
// start, the second's end), and the least stroke cost; every join costs
// kJoinCost. The template's strokes (coordinates, as StrokeTemplate holds
// them) are read on the lanes, against one drawn stroke (drawn) at a time.
// Gives up with `limit` as soon as the bound is sure to reach it.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
uint64_t
JoinedCostBound(const PointLanes *drawn, int32_t n, int32_t joins, const uint8_t *coordinates,
                uint64_t limit) {
    EndColumns tmpl;
    LoadEndColumns(coordinates, n + joins, &tmpl);
    uint64_t rows = kLeastStrokeCost * static_cast<uint64_t>(n) + MergeCost(n, n + joins);
    for (int32_t i = 0; i < n && rows < limit; i++) {
        Lanes least = Lanes{} + INT16_MAX;
        Lanes before_block = Lanes{} + INT16_MAX / 2;  // far: stroke 0 has none before it
        for (int32_t b = 0; b < tmpl.blocks; b++) {
            // Stroke j alone, and strokes j - 1 and j merged.
            Lanes start, end;
            EndDistances(tmpl, b, drawn[i], &start, &end);
            Lanes start_before =
                __builtin_shufflevector(before_block, start, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                        25, 26, 27, 28, 29, 30);
            Lanes single = start + end;
            Lanes merged = start_before + end;
            Lanes best = (single < merged ? single : merged) | tmpl.padding[b];
            least = best < least ? best : least;
            before_block = start;
        }
        rows += kPlaceWeight * static_cast<uint64_t>(LaneLeast(least));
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

// The least sum of |few[a] - many[s(a)]| over the increasing maps s from
// the p sorted values of few into the p + kSpare sorted values of many, on
// every lane: in sorted order an optimal pairing leaves kSpare values of
// many out and pairs the rest in order, found by counting the values left
// out so far, into least. The sums stay below 2^15 (at most 32 values
// below 256).
template <int32_t kSpare>
inline void SkippingSums(const Lanes *few, int32_t p, const Lanes *many, Lanes *least) {
    Lanes best[kSpare + 1] = {};  // best[s]: s values of many left out
    for (int32_t a = 0; a < p; a++) {
        Lanes before = best[0];
        for (int32_t s = 0; s <= kSpare; s++) {
            before = best[s] < before ? best[s] : before;
            Lanes v = few[a] - many[a + s];
            best[s] = before + (v < 0 ? -v : v);
        }
    }
    *least = best[0];
    for (int32_t s = 1; s <= kSpare; s++) {
        *least = best[s] < *least ? best[s] : *least;
    }
}

// A coarse lower bound, in linear time, of the pairing of n drawn strokes
// with each template of a block of kLanes (TemplateSection::sorted_lanes)
// of m = n +- spare strokes (spare 0 to 2), into bounds. With spare 0 it
// bounds
// CostBound: the least sum of x displacements over all pairings of two sets
// of points pairs them in sorted order; so for the xs of the starts and of
// the ends, and for the ys; SortedPlaceBound does the rest. Otherwise the
// strokes of the larger side are merged (joins of template strokes when m
// > n, merges of drawn strokes when m < n); a merged stroke starts where
// its first part starts and ends where its last ends, so the starts and
// the ends of the merged side are min(n, m) of its own: SkippingSums pairs
// them, then SortedPlaceBound. drawn holds n sorted values of each kind,
// each on every lane.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void SortedBounds(const Lanes *drawn, int32_t n, const uint8_t *block, int32_t m, int32_t spare,
                  uint64_t *bounds) {
    static_assert(kLanes == kTemplateLanes, "a block of templates fills the lanes");
    // SkippingSums of the side of fewer values over the other.
    auto skipping = [&](const Lanes *few, int32_t p, const Lanes *many, Lanes *sum) {
        if (spare == 0) {
            SkippingSums<0>(few, p, many, sum);
        } else if (spare == 1) {
            SkippingSums<1>(few, p, many, sum);
        } else {
            SkippingSums<2>(few, p, many, sum);
        }
    };
    Lanes along[2] = {};
    for (int32_t c = 0; c < 4; c++) {
        Lanes tmpl[kMaxStrokes];
        for (int32_t k = 0; k < m; k++) {
            typedef uint8_t Bytes __attribute__((vector_size(kLanes)));
            Bytes bytes;
            memcpy(&bytes, block + (c * m + k) * kLanes, sizeof bytes);
            tmpl[k] = __builtin_convertvector(bytes, Lanes);
        }
        Lanes sum;
        if (m >= n) {
            skipping(drawn + c * n, n, tmpl, &sum);
        } else {
            skipping(tmpl, m, drawn + c * n, &sum);
        }
        along[c % 2] += sum;
    }
    for (int32_t t = 0; t < kLanes; t++) {
        const int32_t sums[2] = {along[0][t], along[1][t]};
        bounds[t] = SortedPlaceBound(sums, n < m ? n : m);
    }
}

// SortedBounds of a single template against n strokes, drawn and tmpl
// holding their sorted coordinates (StrokeTemplate::sorted).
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

// A set of characters, by the two bytes of their codes: a template's
// character is looked up in one step.
struct CodeSet {
    uint64_t words[(1 << 16) / 64];
};

uint32_t CodeOf(const uint8_t *entry) {
    return uint32_t{entry[0]} << 8 | entry[1];
}

bool Holds(const CodeSet &set, const uint8_t *entry) {
    uint32_t code = CodeOf(entry);
    return (set.words[code / 64] >> (code % 64) & 1) != 0;
}

// Puts the characters of the count picks of list into set (in), or takes
// them out.
void MarkCodes(CodeSet *set, const PickSlot *list, uint32_t count, bool in) {
    for (uint32_t k = 0; k < count; k++) {
        uint32_t code = CodeOf(list[k].entry);
        uint64_t bit = uint64_t{1} << (code % 64);
        set->words[code / 64] = in ? set->words[code / 64] | bit : set->words[code / 64] & ~bit;
    }
}

// The clause term of clauses on the n strokes (their first and last
// points): what the clauses would add to or take from a score, clipped to
// +-kClauseClip.
int64_t ClippedClauseTerm(const InputStroke *strokes, int32_t n, const uint8_t *clauses) {
    StrokeScorer view = {};
    view.strokes = strokes;
    view.stroke_count = n;
    const Score base = 1 << 24;
    Score score = base;
    ApplyClauses(&view, clauses, &score);
    int64_t term = static_cast<int64_t>(score) - static_cast<int64_t>(base);
    return term > kClauseClip ? kClauseClip : term < -kClauseClip ? -kClauseClip : term;
}

// The bounding box of the strokes rows[0..n).
DrawingBox BoxOfRows(const InputStroke *const *rows, int32_t n) {
    int32_t low_x = 255, low_y = 255, high_x = 0, high_y = 0;
    for (int32_t i = 0; i < n; i++) {
        DrawingBox b = BoxOf(rows[i], 1);
        low_x = std::min(low_x, b.low_x);
        low_y = std::min(low_y, b.low_y);
        high_x = std::max(high_x, b.low_x + b.width);
        high_y = std::max(high_y, b.low_y + b.height);
    }
    int32_t side = std::max(high_x - low_x, high_y - low_y);
    return DrawingBox{low_x, low_y, high_x - low_x, high_y - low_y, side > 0 ? side : 1};
}

// The clause term of template entry for the strokes (rows[i] the i-th in
// drawing order) in paired order (row drawn_of[k] in place k), clipped to
// +-kClauseClip: as drawn, or when that adds to the cost of a drawing
// larger than kFrameKanaSide, the lowest of that and the terms at each of
// kFrameSides.
int64_t ClauseTerm(const InputStroke *const *rows, int32_t n, const int32_t *drawn_of,
                   const uint8_t *clauses) {
    // The clauses measure only the first and the last point of a stroke.
    static InputStroke ordered[kMaxStrokes];
    for (int32_t k = 0; k < n; k++) {
        const InputStroke &s = *rows[drawn_of[k]];
        int32_t last = s.point_count - 1;
        ordered[k].point_count = last > 0 ? 2 : 1;
        ordered[k].x[0] = s.x[0];
        ordered[k].y[0] = s.y[0];
        ordered[k].x[ordered[k].point_count - 1] = s.x[last];
        ordered[k].y[ordered[k].point_count - 1] = s.y[last];
    }
    int64_t term = ClippedClauseTerm(ordered, n, clauses);
    if (term <= 0) {
        return term;
    }
    DrawingBox box = BoxOfRows(rows, n);
    if (box.side <= kFrameKanaSide) {
        return term;
    }
    static InputStroke framed[kMaxStrokes];
    for (int32_t frame : kFrameSides) {
        for (int32_t k = 0; k < n; k++) {
            framed[k].point_count = ordered[k].point_count;
            for (int32_t q = 0; q < ordered[k].point_count; q++) {
                framed[k].x[q] =
                    ScaledCoordinate(ordered[k].x[q], box.low_x, box.width, box.side, frame);
                framed[k].y[q] =
                    ScaledCoordinate(ordered[k].y[q], box.low_y, box.height, box.side, frame);
            }
        }
        term = std::min(term, ClippedClauseTerm(framed, n, clauses));
    }
    return term;
}

struct Candidate {
    uint64_t bound;
    uint32_t index;  // in the template section
};

bool Precedes(const Candidate &x, const Candidate &y) {
    return x.bound != y.bound ? x.bound < y.bound : x.index < y.index;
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

// The drawing as the matcher reads it against the templates of every
// section it tries: its strokes' scaled ends (also sorted, as
// StrokeTemplate::sorted), and its readings with one and two strokes fewer
// with their scaled ends.
struct DrawingView {
    StrokeScorer *scorer;
    StrokeScorer *merge_scorer;  // scores merged.strokes; null when none
    int32_t n;
    ScaledStrokes scaled;
    PointLanes drawn_ends[kMaxStrokes];   // of scaled, each on every lane
    PointLanes merged_ends[kMaxStrokes];  // of merged, each on every lane
    DrawnColumns columns;                 // of scaled
    uint8_t sorted[4 * kMaxStrokes];
    Lanes sorted_lanes[4 * kMaxStrokes];  // each of sorted on every lane
    MergedStrokes merged;
    int32_t reading_count[2];  // with 1 and with 2 merges
    MergedReading readings[2][kMostTwoMergeReadings];
    uint8_t reading_ends[2][kMostTwoMergeReadings][4 * kMaxStrokes];
    uint8_t reading_sorted[2][kMostTwoMergeReadings][4 * kMaxStrokes];
};

// The finer bound of the cost of a template t of m strokes, or limit when
// it is sure to reach limit. A
// reading with merged strokes is bounded in full only when its coarse
// bound is below the least so far.
uint64_t FineBound(const DrawingView &view, int32_t m, const StrokeTemplate &t, uint64_t limit) {
    int32_t n = view.n;
    if (m == n) {
        return CostBound(view.drawn_ends, n, t.coordinates, limit);
    }
    if (m > n) {
        return JoinedCostBound(view.drawn_ends, n, m - n, t.coordinates, limit);
    }
    uint64_t extra = MergeCost(n, m);
    int32_t merges = n - m;
    uint64_t least = limit;
    // The distances are worked out when the first reading needs them.
    static ReadingDistances distances;
    bool filled = false;
    for (int32_t r = 0; r < view.reading_count[merges - 1]; r++) {
        uint64_t more = extra + GapCost(view.readings[merges - 1][r]);
        if (more >= least ||
            SortedBound(view.reading_sorted[merges - 1][r], t.sorted, m) + more >= least) {
            continue;
        }
        if (!filled) {
            FillReadingDistances(view.drawn_ends, n, view.merged_ends, view.merged.count,
                                 t.coordinates, m, &distances);
            filled = true;
        }
        uint64_t b = ReadingBound(distances, view.readings[merges - 1][r]);
        least = b + more < least ? b + more : least;
    }
    return least;
}

Score FullCost(DrawingView &view, int32_t m, const StrokeTemplate &t, Score limit);

// The coarse bounds below reach of the templates of section (of m = n +-
// kSpare strokes) into coarse, leaving out the characters of listed (when
// not null); returns how many.
template <int32_t kSpare>
uint32_t CoarseBounds(const DrawingView &view, const TemplateSection *section, int32_t m,
                      const CodeSet *listed, uint64_t reach, Candidate *coarse) {
    int32_t n = view.n;
    uint64_t extra = MergeCost(n, m);
    uint32_t count = 0;
    for (uint32_t first = 0; first < section->count; first += kLanes) {
        uint64_t bounds[kLanes];
        SortedBounds(view.sorted_lanes, n, section->sorted_lanes + size_t{first} * 4 * m, m, kSpare,
                     bounds);
        for (uint32_t k = first; k < section->count && k < first + kLanes; k++) {
            const StrokeTemplate &t = section->templates[k];
            if (listed != nullptr && Holds(*listed, t.entry)) {
                continue;
            }
            uint64_t bound = bounds[k - first] + extra;
            if (bound < reach) {
                coarse[count++] = Candidate{bound, k};
            }
        }
    }
    return count;
}

// Pairs the listed templates (of m strokes) in full in the order of their
// bounds, until no bound can reach the pick list any more.
void PairInOrder(DrawingView &view, int32_t m, const TemplateSection *templates, Candidate *list,
                 uint32_t listed, bool distinct, Score cap, PickSlot *picks, uint32_t *count) {
    std::sort(list, list + listed, Precedes);
    auto reach = [&] { return Reach(picks, *count) < cap ? Reach(picks, *count) : cap; };
    for (uint32_t k = 0; k < listed && list[k].bound < reach(); k++) {
        const StrokeTemplate &t = templates->templates[list[k].index];
        Score cost = FullCost(view, m, t, reach());
        if (cost < kScoreCeiling && cost < cap) {
            InsertPick(picks, count, PickSlot{cost, t.entry}, distinct);
        }
    }
}

// Sorts the count candidates of list, which come in ascending order of
// index, into the order of Precedes: by one byte of the bounds at a time,
// from the lowest, each pass keeping the order of equal bytes. spare holds
// count candidates.
void SortByBound(Candidate *list, uint32_t count, Candidate *spare) {
    uint64_t bits = 0;
    for (uint32_t k = 0; k < count; k++) {
        bits |= list[k].bound;
    }
    Candidate *from = list;
    Candidate *to = spare;
    for (int32_t shift = 0; shift < 64 && (bits >> shift) != 0; shift += 8) {
        uint32_t at[257] = {};
        for (uint32_t k = 0; k < count; k++) {
            at[(from[k].bound >> shift & 255) + 1]++;
        }
        for (int32_t d = 0; d < 256; d++) {
            at[d + 1] += at[d];
        }
        for (uint32_t k = 0; k < count; k++) {
            to[at[from[k].bound >> shift & 255]++] = from[k];
        }
        std::swap(from, to);
    }
    if (from != list) {
        std::copy(from, from + count, list);
    }
}

// The (at most) keep templates of section (of m strokes) with the lowest
// bounds below reach, in ascending order of bound, into out; templates of
// the characters of listed (when not null) are left out. Best first: the coarse bounds of all
// templates (in coarse), then the finer ones in ascending order of the
// coarse, until a coarse bound can't beat the keep-th finer one or `fine`
// finer ones have been worked out. spare holds as many candidates as
// coarse.
uint32_t LowestBounds(const DrawingView &view, const TemplateSection *section, int32_t m,
                      const CodeSet *listed, uint64_t reach, uint32_t keep, uint32_t fine,
                      Candidate *coarse, Candidate *spare, Candidate *out) {
    uint32_t count = m == view.n ? CoarseBounds<0>(view, section, m, listed, reach, coarse)
                     : m == view.n + 1 || m == view.n - 1
                         ? CoarseBounds<1>(view, section, m, listed, reach, coarse)
                         : CoarseBounds<2>(view, section, m, listed, reach, coarse);
    if (fine < count) {
        // Only the first `fine` are read: those in order, the rest left
        // unsorted.
        std::nth_element(coarse, coarse + fine, coarse + count, Precedes);
        std::sort(coarse, coarse + fine, Precedes);
    } else {
        SortByBound(coarse, count, spare);
    }
    uint32_t kept = 0;
    for (uint32_t k = 0; k < count && k < fine; k++) {
        uint64_t limit = kept == keep && out[kept - 1].bound < reach ? out[kept - 1].bound : reach;
        if (coarse[k].bound >= limit) {
            break;
        }
        const StrokeTemplate &t = section->templates[coarse[k].index];
        uint64_t bound = FineBound(view, m, t, limit);
        if (bound < limit) {
            KeepLowest(out, &kept, keep, Candidate{bound, coarse[k].index});
        }
    }
    return kept;
}

// Adds to the list (count long) the (at most) keep templates of section (of
// m strokes) with the lowest finer bounds below reach among those that the
// dictionary says are drawn with the drawing's stroke count and that the
// list does not hold; returns the new count. The list has room for keep
// more.
uint32_t AddMiscounted(const DrawingView &view, const TemplateSection *section, int32_t m,
                       uint64_t reach, uint32_t keep, Candidate *list, uint32_t count) {
    Candidate lowest[kMostMiscounted];
    uint32_t kept = 0;
    keep = keep < kMostMiscounted ? keep : kMostMiscounted;
    for (uint32_t q = 0; q < section->miscounted_count && keep > 0; q++) {
        uint32_t k = section->miscounted[q];
        const StrokeTemplate &t = section->templates[k];
        if ((t.drawn_counts & DrawnCountBit(view.n)) == 0) {
            continue;
        }
        bool taken = false;
        for (uint32_t c = 0; c < count && !taken; c++) {
            taken = list[c].index == k;
        }
        uint64_t limit =
            kept == keep && lowest[kept - 1].bound < reach ? lowest[kept - 1].bound : reach;
        uint64_t bound = taken ? limit : FineBound(view, m, t, limit);
        if (bound < limit) {
            KeepLowest(lowest, &kept, keep, Candidate{bound, k});
        }
    }
    for (uint32_t c = 0; c < kept; c++) {
        list[count++] = lowest[c];
    }
    return count;
}

}  // namespace

namespace {

// How a template stroke's course is read against the drawn strokes': whole,
// or (two strokes joined across a short gap, whose points along the way a
// hand places too freely to compare) only by how much more a drawn stroke
// bends.
enum class CourseReading { kWhole, kBendingBeyond };

// The parts of the costs of the n drawn strokes (their ends drawn, their
// courses drawn_course) against one template stroke that need no stroke
// cost, from its ends (place) and its course read as reading says, into
// column: PlaceCost, and CourseCost or JoinedBendingCost.
void ShapeColumn(const EndColumns &drawn, const CourseColumns &drawn_course, int32_t n,
                 const uint8_t *place, const uint8_t *course, CourseReading reading,
                 int64_t *column) {
    int16_t places[kMaxStrokes];
    PlaceCosts(drawn, n, place, places);
    int16_t courses[kMaxStrokes] = {};
    if (reading == CourseReading::kWhole) {
        CourseCosts(drawn_course, n, course, WindingOf(place, course), courses);
    }
    for (int32_t i = 0; i < n; i++) {
        column[i] = places[i] + courses[i];
        if (reading == CourseReading::kBendingBeyond) {
            column[i] += JoinedBendingCost(drawn_course.bending[i / kLanes][i % kLanes],
                                           CourseBending(course));
        }
    }
}

// Adds SharedStrokeCost of each of the n stroke costs at share to column,
// in vectors where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddSharedCosts(const uint64_t *stroke, int32_t n, int64_t share, int64_t *column) {
    for (int32_t i = 0; i < n; i++) {
        column[i] += SharedStrokeCost(stroke[i], share);
    }
}

// Adds to column (ShapeColumn's) the capped stroke costs of every drawn
// stroke of the scorer against one template stroke, its codes and its ends
// (place), at its share: what makes the full costs of the pairs.
void AddStrokeCosts(StrokeScorer *scorer, const uint8_t *codes, uint32_t m, const uint8_t *place,
                    int64_t *column) {
    uint64_t stroke[kMaxStrokes];
    StrokeCosts(scorer, codes, m, stroke);
    AddSharedCosts(stroke, scorer->stroke_count, StrokeShare(place), column);
}

// The least stroke part of a pair's cost against a template stroke whose
// ends are place: no stroke costs less than kLeastPieceCost.
int64_t LeastStrokePart(const uint8_t *place) {
    return static_cast<int64_t>(kLeastPieceCost) * StrokeShare(place) /
           static_cast<int64_t>(kShareUnit);
}

// The pairs of places a < b whose drawn strokes (drawn_of[a], drawn_of[b])
// come in the other order. (A processor that counts bits in one
// instruction is asked to.)
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
uint64_t
Inversions(const int32_t *drawn_of, int32_t n) {
    // From the last place back: the drawn strokes of the places after a that
    // come before a's, counted in a set of bits.
    uint64_t inversions = 0;
    uint32_t after = 0;
    for (int32_t a = n - 1; a >= 0; a--) {
        uint32_t bit = uint32_t{1} << drawn_of[a];
        inversions += static_cast<uint64_t>(__builtin_popcount(after & (bit - 1)));
        after |= bit;
    }
    return inversions;
}

// The least-cost pairing of the n x n cost matrix plus its inversions;
// drawn_of[k] receives the drawn stroke paired with column k;
// kScoreCeiling (and nothing else) when the pairing reaches limit. known,
// when not null, receives the pairing (with names, the names of the
// columns) and its potentials; with names and a pairing of the same rows
// in known, the pairing starts from it (Reassign).
uint64_t PairedCost(const int64_t *cost, int32_t n, int32_t *drawn_of, NamedAssignment *known,
                    const int32_t *names, int64_t limit) {
    int32_t column_of[kMaxStrokes];
    int64_t sum = names != nullptr ? Reassign(cost, n, names, known, column_of) : -1;
    if (sum >= 0 && !SoleLeastAssignment(cost, n, column_of, known->potentials)) {
        sum = -1;
    }
    if (sum < 0) {
        AssignmentPotentials potentials;
        sum = MinimumAssignment(cost, n, column_of, &potentials, limit);
        if (known != nullptr && sum < limit) {
            known->n = names != nullptr ? n : 0;
            known->potentials = potentials;
            for (int32_t i = 0; names != nullptr && i < n; i++) {
                known->name[i] = names[i];
                known->column_of[i] = column_of[i];
            }
        }
    }
    if (sum >= limit) {
        return kScoreCeiling;
    }
    for (int32_t i = 0; i < n; i++) {
        drawn_of[column_of[i]] = i;
    }
    return static_cast<uint64_t>(sum) + kInversionCost * Inversions(drawn_of, n);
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

namespace {

// A template's descriptions expanded, one row of codes a stroke, and where
// its clauses begin (null: it has none).
const uint8_t *ExpandTemplate(const StrokeTemplate &t, int32_t m,
                              uint8_t (*codes)[kMaxDescriptionCodes], uint32_t *code_count) {
    const uint8_t *p = t.entry + 2;
    for (int32_t j = 0; j < m; j++) {
        p = ExpandDescription(p, codes[j], kMaxDescriptionCodes, &code_count[j]);
        if (code_count[j] > kMaxDescriptionCodes) {
            code_count[j] = kMaxDescriptionCodes;
        }
    }
    return *p == '|' ? p + 1 : nullptr;
}

// A pairing of a matrix much like the next: its potentials bound the
// next one's least sum, and with the names of its columns it is where the
// next pairing starts.
struct KnownPairing {
    bool set = false;  // its potentials
    NamedAssignment assignment;
};

// The better of two lower bounds of the least-cost assignment of the m x m
// matrix cost: the least cost of every row added up, and of every column.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
int64_t
LeastLineSums(const int64_t *cost, int32_t m) {
    int64_t column_least[kMaxStrokes];
    for (int32_t j = 0; j < m; j++) {
        column_least[j] = cost[j];
    }
    int64_t rows_least = 0;
    for (int32_t i = 0; i < m; i++) {
        const int64_t *row = cost + i * m;
        int64_t least = kInfinite;
        for (int32_t j = 0; j < m; j++) {
            least = row[j] < least ? row[j] : least;
            column_least[j] = row[j] < column_least[j] ? row[j] : column_least[j];
        }
        rows_least += least;
    }
    int64_t columns_least = 0;
    for (int32_t j = 0; j < m; j++) {
        columns_least += column_least[j];
    }
    return rows_least > columns_least ? rows_least : columns_least;
}

// What is left of limit after extra is paid; 0 when nothing is.
Score LimitAfter(Score limit, uint64_t extra) {
    return limit > extra ? limit - extra : 0;
}

// The least-cost pairing of the m x m cost matrix of the strokes rows (in
// drawing order) with the template, plus its inversions, the clause term
// and the floor under it; kScoreCeiling without pairing when a lower bound
// already reaches limit (the inversions add to the pairing, and the floor
// covers the clause term): the least cost of every row, of every column,
// and with a known pairing (of a matrix much like this one, which this
// one's pairing replaces) PotentialBound. With names, the names of the
// columns, the pairing starts from the known one.
Score AssignedCost(const int64_t *cost, const InputStroke *const *rows, int32_t m,
                   const uint8_t *clauses, Score limit, KnownPairing *known = nullptr,
                   const int32_t *names = nullptr) {
    if (limit < kScoreCeiling) {
        int64_t lower = LeastLineSums(cost, m);
        // A pairing that starts from the known one costs about as much as
        // the bound, which seldom rules it out.
        bool warm = names != nullptr && known->assignment.n == m;
        if (known != nullptr && known->set && !warm) {
            int64_t by_potentials = PotentialBound(cost, m, known->assignment.potentials);
            lower = by_potentials > lower ? by_potentials : lower;
        }
        if (lower >= 0 && static_cast<Score>(lower) >= limit) {
            return kScoreCeiling;
        }
    }
    int32_t drawn_of[kMaxStrokes];
    int64_t reach = limit < kScoreCeiling ? static_cast<int64_t>(limit) : kInfinite;
    uint64_t paired = PairedCost(cost, m, drawn_of, known != nullptr ? &known->assignment : nullptr,
                                 known != nullptr ? names : nullptr, reach);
    if (paired >= kScoreCeiling) {
        return kScoreCeiling;
    }
    if (known != nullptr) {
        known->set = true;
    }
    int64_t term = clauses != nullptr ? ClauseTerm(rows, m, drawn_of, clauses) : 0;
    return paired + kClauseFloor + static_cast<Score>(term);
}

// AssignedCost without clauses of the n x n matrix cost, some of whose
// costs are known only from below (bit k of below[i] for cost (i, k)) and
// worked out by exact(i, k) when the pairing takes them
// (AssignmentFromBelow): the same cost when it is below limit. When that
// pairing is not the only one of least sum, every cost is worked out and
// AssignedCost chooses among them, as it would on the exact costs.
Score AssignedCostFromBelow(int64_t *cost, int32_t n, uint32_t *below,
                            const std::function<int64_t(int32_t, int32_t)> &exact, Score limit,
                            KnownPairing *known, const int32_t *names) {
    int64_t reach =
        limit < kScoreCeiling ? static_cast<int64_t>(LimitAfter(limit, kClauseFloor)) : kInfinite;
    int32_t column_of[kMaxStrokes];
    int64_t sum =
        AssignmentFromBelow(cost, n, below, exact, names, &known->assignment, column_of, reach);
    if (sum >= reach) {
        return kScoreCeiling;
    }
    known->set = true;
    if (!SoleLeastAssignment(cost, n, column_of, known->assignment.potentials)) {
        for (int32_t i = 0; i < n; i++) {
            for (int32_t k = 0; k < n; k++) {
                if ((below[i] >> k & 1) != 0) {
                    cost[i * n + k] = exact(i, k);
                    below[i] &= ~(uint32_t{1} << k);
                }
            }
        }
        return AssignedCost(cost, nullptr, n, nullptr, limit, known, names);
    }
    int32_t drawn_of[kMaxStrokes];
    for (int32_t i = 0; i < n; i++) {
        drawn_of[column_of[i]] = i;
    }
    return static_cast<Score>(sum) + kInversionCost * Inversions(drawn_of, n) + kClauseFloor;
}

// The costs of the scorer's drawn strokes (drawn) against the m strokes of
// template t, whose codes are expanded: drawn stroke i against template
// stroke j into out[i * stride + j].
void DrawnCosts(StrokeScorer *scorer, const DrawnColumns &drawn, const StrokeTemplate &t, int32_t m,
                const uint8_t (*codes)[kMaxDescriptionCodes], const uint32_t *code_count,
                int64_t *out, int32_t stride) {
    int32_t n = scorer->stroke_count;
    for (int32_t j = 0; j < m; j++) {
        int64_t column[kMaxStrokes];
        ShapeColumn(drawn.ends, drawn.courses, n, t.points + 4 * j, t.course + kCourseBytes * j,
                    CourseReading::kWhole, column);
        AddStrokeCosts(scorer, codes[j], code_count[j], t.points + 4 * j, column);
        for (int32_t i = 0; i < n; i++) {
            out[i * stride + j] = column[i];
        }
    }
}

// TemplateCost, JoinedTemplateCost and MergedTemplateCost of the drawn
// strokes as the cost columns read them.
Score TemplateCostOf(StrokeScorer *scorer, const DrawnColumns &drawn, const StrokeTemplate &t,
                     Score limit) {
    int32_t n = scorer->stroke_count;
    static int64_t cost[kMaxStrokes * kMaxStrokes];
    static uint8_t codes[kMaxStrokes][kMaxDescriptionCodes];
    uint32_t code_count[kMaxStrokes];
    const uint8_t *clauses = ExpandTemplate(t, n, codes, code_count);
    DrawnCosts(scorer, drawn, t, n, codes, code_count, cost, n);
    const InputStroke *rows[kMaxStrokes];
    for (int32_t i = 0; i < n; i++) {
        rows[i] = &scorer->strokes[i];
    }
    return AssignedCost(cost, rows, n, clauses, limit);
}

Score JoinedTemplateCostOf(StrokeScorer *scorer, const DrawnColumns &drawn, const StrokeTemplate &t,
                           int32_t joins, Score limit) {
    int32_t n = scorer->stroke_count;
    int32_t m = n + joins;
    if (m > kMaxStrokes || joins < 1 || joins > 2) {
        return kScoreCeiling;
    }
    static uint8_t codes[kMaxStrokes][kMaxDescriptionCodes];
    uint32_t code_count[kMaxStrokes];
    ExpandTemplate(t, m, codes, code_count);
    // Stroke costs against the template's own strokes (column j) and its
    // joined pairs (column m + j: strokes j and j + 1), each column worked
    // out when a choice first needs it; with lazy, a joined pair's costs are
    // at first known only from below (bit i of rough[column] for drawn
    // stroke i: the shape parts and the least stroke part), each worked out
    // when a pairing takes it.
    static int64_t cell[2 * kMaxStrokes][kMaxStrokes];
    bool known[2 * kMaxStrokes] = {};
    uint32_t rough[2 * kMaxStrokes] = {};
    int64_t joined_share[kMaxStrokes];   // of a joined pair's stroke cost
    int64_t joined_floor[kMaxStrokes];   // the least stroke part of its costs
    int64_t joined_weight[kMaxStrokes];  // what its costs count for
    static uint8_t joined[kMaxStrokes][kMaxDescriptionCodes];
    uint32_t joined_count[kMaxStrokes];
    static uint8_t joined_course[kMaxStrokes][kCourseBytes];
    int32_t gap[kMaxStrokes];
    int32_t nearest = 0;
    for (int32_t j = 0; j + 1 < m; j++) {
        const uint8_t *from = t.points + 4 * j;
        const uint8_t *to = t.points + 4 * (j + 1);
        gap[j] = Distance(to[0] - from[2], to[1] - from[3]);
        nearest = gap[j] < gap[nearest] ? j : nearest;
        joined_count[j] = JoinedCodes(codes[j], code_count[j], codes[j + 1], code_count[j + 1],
                                      from, to, joined[j]);
    }
    for (int32_t j = 0; j + 1 < m; j++) {
        bool far = gap[j] > static_cast<int32_t>(kJoinGap);
        joined_weight[j] = far && j != nearest ? kFarJoinWeight : 1;
    }
    int64_t points = 0;
    for (int32_t i = 0; i < n; i++) {
        points += scorer->strokes[i].point_count;
    }
    bool lazy = points >= kLazyJoinPoints * n;
    auto place_of = [&](int32_t column, uint8_t *place) {
        int32_t j = column < m ? column : column - m;
        int32_t last = column < m ? j : j + 1;
        place[0] = t.points[4 * j];
        place[1] = t.points[4 * j + 1];
        place[2] = t.points[4 * last + 2];
        place[3] = t.points[4 * last + 3];
    };
    auto column_costs = [&, n, m](int32_t column) {
        if (!known[column]) {
            uint8_t place[4];
            place_of(column, place);
            bool single = column < m;
            int32_t j = single ? column : column - m;
            const uint8_t *course = t.course + kCourseBytes * j;
            if (!single) {
                JoinedCourse(t.points + 4 * j, course, t.points + 4 * (j + 1),
                             course + kCourseBytes, joined_course[j]);
                course = joined_course[j];
            }
            bool far = !single && gap[j] > static_cast<int32_t>(kJoinGap);
            CourseReading reading =
                single || far ? CourseReading::kWhole : CourseReading::kBendingBeyond;
            ShapeColumn(drawn.ends, drawn.courses, n, place, course, reading, cell[column]);
            if (single || !lazy) {
                AddStrokeCosts(scorer, single ? codes[column] : joined[column - m],
                               single ? code_count[column] : joined_count[column - m], place,
                               cell[column]);
            } else {
                joined_share[column - m] = StrokeShare(place);
                joined_floor[column - m] = LeastStrokePart(place);
                for (int32_t i = 0; i < n; i++) {
                    cell[column][i] += joined_floor[column - m];
                }
                rough[column] = n >= 32 ? ~uint32_t{0} : (uint32_t{1} << n) - 1;
            }
            if (!single) {
                for (int32_t i = 0; i < n; i++) {
                    cell[column][i] *= joined_weight[j];
                }
            }
            known[column] = true;
        }
        return cell[column];
    };
    auto exact_cost = [&](int32_t column, int32_t i) {
        if ((rough[column] >> i & 1) != 0) {
            int32_t j = column - m;
            uint64_t stroke = StrokeCost(scorer, i, scorer->strokes[i], joined[j], joined_count[j]);
            cell[column][i] +=
                joined_weight[j] * (SharedStrokeCost(stroke, joined_share[j]) - joined_floor[j]);
            rough[column] &= ~(uint32_t{1} << i);
        }
        return cell[column][i];
    };
    // The joins: at template gap a, and with two also at gap b >= a + 2.
    Score best = kScoreCeiling;
    KnownPairing pairing;
    // The matrix of the choice last tried: the column at each place and the
    // costs known only from below (bit k of below[i]), kept up to date as
    // costs are worked out.
    static int64_t cost[kMaxStrokes * kMaxStrokes];
    int32_t placed[kMaxStrokes];
    uint32_t below[kMaxStrokes] = {};
    std::fill(placed, placed + n, -1);
    // (With copies of n and m, which no store can change, the loops keep
    // them in registers.)
    auto try_joins = [&, n, m](int32_t a, int32_t b) {
        // Place k of the drawing's n takes template column column[k].
        int32_t column[kMaxStrokes];
        int32_t k = 0;
        for (int32_t j = 0; j < m; j++) {
            bool join = j == a || j == b;
            column[k++] = join ? m + j : j;
            j += join;
        }
        // The matrix of the choice before, its places that hold another
        // column now taken again.
        for (k = 0; k < n; k++) {
            if (placed[k] == column[k]) {
                continue;
            }
            placed[k] = column[k];
            const int64_t *line = column_costs(column[k]);
            for (int32_t i = 0; i < n; i++) {
                cost[i * n + k] = line[i];
                below[i] &= ~(uint32_t{1} << k);
            }
            for (uint32_t rows = rough[column[k]]; rows != 0; rows &= rows - 1) {
                below[__builtin_ctz(rows)] |= uint32_t{1} << k;
            }
        }
        uint64_t extra = MergeCost(n, m);
        Score under = best < limit ? best : limit;
        Score paired = AssignedCostFromBelow(
            cost, n, below, [&](int32_t i, int32_t place) { return exact_cost(column[place], i); },
            LimitAfter(under, extra), &pairing, column);
        if (paired < kScoreCeiling && paired + extra < best) {
            best = paired + extra;
        }
    };
    if (joins == 1) {
        // The near pairs and the nearest, and of the far ones the pair whose
        // joined stroke some drawn stroke fits best (the pair drawn in one,
        // when one is: its pen's way shapes that stroke), by the costs its
        // column holds once worked out (with lazy, those from below).
        int32_t fittest = -1;
        int64_t fit = kInfinite;
        for (int32_t a = 0; a + 1 < m; a++) {
            if (joined_weight[a] != 1) {
                const int64_t *line = column_costs(m + a);
                int64_t least = *std::min_element(line, line + n);
                fittest = least < fit ? a : fittest;
                fit = least < fit ? least : fit;
            }
        }
        for (int32_t a = 0; a + 1 < m; a++) {
            if (joined_weight[a] == 1 || a == fittest) {
                try_joins(a, -1);
            }
        }
        return best;
    }
    // Two joins: the kMostTwoJoins pairs of gaps with the least sum, each
    // gap near or the nearest (a far pair is tried with one join only).
    struct GapPair {
        int32_t sum, a, b;
    };
    static GapPair pairs[kMaxStrokes * kMaxStrokes];
    int32_t pair_count = 0;
    for (int32_t a = 0; a + 1 < m; a++) {
        for (int32_t b = a + 2; joined_weight[a] == 1 && b + 1 < m; b++) {
            if (joined_weight[b] == 1) {
                pairs[pair_count++] = GapPair{gap[a] + gap[b], a, b};
            }
        }
    }
    int32_t tried = pair_count < kMostTwoJoins ? pair_count : kMostTwoJoins;
    std::partial_sort(
        pairs, pairs + tried, pairs + pair_count, [](const GapPair &x, const GapPair &y) {
            return x.sum != y.sum ? x.sum < y.sum : x.a != y.a ? x.a < y.a : x.b < y.b;
        });
    // Tried in the order of their gaps, so that the pairing of each choice
    // starts from one that shares most of its columns (the least cost below
    // limit does not depend on the order).
    std::sort(pairs, pairs + tried, [](const GapPair &x, const GapPair &y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    for (int32_t k = 0; k < tried; k++) {
        try_joins(pairs[k].a, pairs[k].b);
    }
    return best;
}

Score MergedTemplateCostOf(StrokeScorer *scorer, StrokeScorer *merge_scorer,
                           const MergedStrokes &merged, const DrawnColumns &drawn, int32_t merges,
                           const StrokeTemplate &t, Score limit) {
    int32_t n = scorer->stroke_count;
    int32_t m = n - merges;
    static MergedReading readings[kMostTwoMergeReadings];
    int32_t reading_count = m >= 1 && merges <= 2 && merge_scorer != nullptr
                                ? MergedReadings(merged, n, merges, readings)
                                : 0;
    if (reading_count == 0) {
        return kScoreCeiling;
    }
    static uint8_t codes[kMaxStrokes][kMaxDescriptionCodes];
    uint32_t code_count[kMaxStrokes];
    const uint8_t *clauses = ExpandTemplate(t, m, codes, code_count);
    // Rows 0 to n - 1 are the drawn strokes, worked out a template stroke at
    // a time (StrokeColumn); n on the merged ones, each worked out when a
    // reading first needs it.
    static int64_t cell[2 * kMaxStrokes][kMaxStrokes];
    bool known[2 * kMaxStrokes] = {};
    DrawnCosts(scorer, drawn, t, m, codes, code_count, &cell[0][0], kMaxStrokes);
    for (int32_t i = 0; i < n; i++) {
        known[i] = true;
    }
    auto row_costs = [&](int32_t row) {
        if (!known[row]) {
            int32_t index = row - n;
            const uint8_t *at = merged.ends + 4 * index;
            const uint8_t *course = merged.course + kCourseBytes * index;
            for (int32_t j = 0; j < m; j++) {
                cell[row][j] =
                    SharedStrokeCost(StrokeCost(merge_scorer, index, merge_scorer->strokes[index],
                                                codes[j], code_count[j]),
                                     StrokeShare(t.points + 4 * j)) +
                    PlaceCost(at, t.points + 4 * j) +
                    CourseCost(course, t.course + kCourseBytes * j,
                               WindingOf(t.points + 4 * j, t.course + kCourseBytes * j));
            }
            known[row] = true;
        }
        return cell[row];
    };
    Score best = kScoreCeiling;
    KnownPairing pairing;
    static int64_t cost[kMaxStrokes * kMaxStrokes];
    for (int32_t r = 0; r < reading_count; r++) {
        const InputStroke *rows[kMaxStrokes];
        for (int32_t i = 0; i < m; i++) {
            const MergedReading::Part &part = readings[r].parts[i];
            bool single = part.merged < 0;
            rows[i] = single ? &scorer->strokes[part.drawn] : &merged.strokes[part.merged];
            const int64_t *line = row_costs(single ? part.drawn : n + part.merged);
            for (int32_t j = 0; j < m; j++) {
                cost[i * m + j] = line[j];
            }
        }
        uint64_t extra = MergeCost(n, m) + GapCost(readings[r]);
        Score below = best < limit ? best : limit;
        Score paired = AssignedCost(cost, rows, m, clauses, LimitAfter(below, extra), &pairing);
        if (paired < kScoreCeiling && paired + extra < best) {
            best = paired + extra;
        }
    }
    return best;
}

}  // namespace

Score TemplateCost(StrokeScorer *scorer, const ScaledStrokes &drawn, const StrokeTemplate &t,
                   Score limit) {
    DrawnColumns columns;
    FillDrawnColumns(drawn, scorer->stroke_count, &columns);
    return TemplateCostOf(scorer, columns, t, limit);
}

Score JoinedTemplateCost(StrokeScorer *scorer, const ScaledStrokes &drawn, const StrokeTemplate &t,
                         int32_t joins, Score limit) {
    DrawnColumns columns;
    FillDrawnColumns(drawn, scorer->stroke_count, &columns);
    return JoinedTemplateCostOf(scorer, columns, t, joins, limit);
}

Score MergedTemplateCost(StrokeScorer *scorer, StrokeScorer *merge_scorer,
                         const MergedStrokes &merged, const ScaledStrokes &drawn, int32_t merges,
                         const StrokeTemplate &t, Score limit) {
    DrawnColumns columns;
    FillDrawnColumns(drawn, scorer->stroke_count, &columns);
    return MergedTemplateCostOf(scorer, merge_scorer, merged, columns, merges, t, limit);
}

namespace {

Score FullCost(DrawingView &view, int32_t m, const StrokeTemplate &t, Score limit) {
    if (m == view.n) {
        return TemplateCostOf(view.scorer, view.columns, t, limit);
    }
    if (m > view.n) {
        return JoinedTemplateCostOf(view.scorer, view.columns, t, m - view.n, limit);
    }
    return MergedTemplateCostOf(view.scorer, view.merge_scorer, view.merged, view.columns,
                                view.n - m, t, limit);
}

// The scaled ends of the strokes of a reading.
void ReadingEnds(const DrawingView &view, const MergedReading &reading, uint8_t *out) {
    for (int32_t i = 0; i < reading.count; i++) {
        const MergedReading::Part &part = reading.parts[i];
        const uint8_t *from = part.merged < 0 ? view.scaled.ends + 4 * part.drawn
                                              : view.merged.ends + 4 * part.merged;
        for (int32_t c = 0; c < 4; c++) {
            out[4 * i + c] = from[c];
        }
    }
}

// Sets up the view of the n drawn strokes; false when memory runs out.
bool PrepareView(DrawingView &view, StrokeScorer *scorer, const InputStroke *strokes, int32_t n) {
    view.scorer = scorer;
    view.merge_scorer = nullptr;
    view.n = n;
    ScaleStrokes(strokes, n, &view.scaled);
    for (int32_t i = 0; i < n; i++) {
        LanesOf(view.scaled.ends + 4 * i, &view.drawn_ends[i]);
    }
    FillDrawnColumns(view.scaled, n, &view.columns);
    for (int32_t c = 0; c < 4; c++) {
        SortedCoordinates(view.scaled.ends + c, 4, n, view.sorted + c * n);
    }
    for (int32_t v = 0; v < 4 * n; v++) {
        view.sorted_lanes[v] = Lanes{} + view.sorted[v];
    }
    MergeMeetingStrokes(strokes, view.scaled.ends, n, &view.merged);
    for (int32_t q = 0; q < view.merged.count; q++) {
        LanesOf(view.merged.ends + 4 * q, &view.merged_ends[q]);
    }
    view.reading_count[0] = view.reading_count[1] = 0;
    if (view.merged.count == 0) {
        return true;
    }
    static const uint8_t kNoEntries[1] = {0};
    view.merge_scorer =
        StrokeScorerNew(kNoEntries, view.merged.strokes, view.merged.count, kOrderMatchSteps);
    if (view.merge_scorer == nullptr) {
        return false;
    }
    for (int32_t merges = 1; merges <= 2; merges++) {
        int32_t count = MergedReadings(view.merged, n, merges, view.readings[merges - 1]);
        view.reading_count[merges - 1] = count;
        for (int32_t r = 0; r < count; r++) {
            uint8_t *reading_ends = view.reading_ends[merges - 1][r];
            ReadingEnds(view, view.readings[merges - 1][r], reading_ends);
            for (int32_t c = 0; c < 4; c++) {
                SortedCoordinates(reading_ends + c, 4, n - merges,
                                  view.reading_sorted[merges - 1][r] + c * (n - merges));
            }
        }
    }
    return true;
}

// The best template of the character of code among those of the drawing's
// stroke count and of one stroke more or fewer; false when it has none.
bool BestOfCharacter(DrawingView &view, const TemplateSet *set, uint16_t code, PickSlot *found) {
    found->score = kScoreCeiling;
    for (int32_t m = view.n - 1; m <= view.n + 1; m++) {
        if (m < 1 || m > kMaxStrokes || (m < view.n && view.reading_count[0] == 0)) {
            continue;
        }
        const TemplateSection &section = set->sections[m];
        for (uint32_t k = 0; k < section.count; k++) {
            const StrokeTemplate &t = section.templates[k];
            if ((t.entry[0] << 8 | t.entry[1]) != code) {
                continue;
            }
            Score cost = FullCost(view, m, t, kScoreCeiling);
            if (cost < found->score) {
                *found = PickSlot{cost, t.entry};
            }
        }
    }
    return found->score < kScoreCeiling;
}

// A default candidate offered by the section index: the scorer's list,
// kPickSlots long, one entry a character, equal scores in section order.
void OfferCandidate(StrokeScorer *scorer, Score score, const uint8_t *entry) {
    InsertDistinctPick(scorer->picks, &scorer->pick_count, kPickSlots, PickSlot{score, entry},
                       TieOrder::kPlace);
}

// The (at most) wanted characters that the default matcher ranks best, one
// entry each, best first, into best; returns how many. Through index, the
// compiled form of the scorer's section, when there is one and wanted fits
// the scorer's list: it leaves out the costly entries that can't enter.
uint32_t DefaultRanking(StrokeScorer *scorer, const SectionIndex *index, uint32_t wanted,
                        PickSlot *best) {
    uint32_t count = 0;
    if (index != nullptr && wanted >= 1 && wanted <= kPickSlots) {
        scorer->pick_count = 0;
        if (SectionIndexScore(index, scorer, -1, OfferCandidate, wanted)) {
            count = scorer->pick_count < wanted ? scorer->pick_count : wanted;
            for (uint32_t k = 0; k < count; k++) {
                best[k] = scorer->picks[k];
            }
            return count;
        }
    }
    for (const uint8_t *p = scorer->entries; *p != 0;) {
        const uint8_t *entry = p;
        Score s;
        p = ScoreEntry(scorer, entry, &s);
        InsertDistinctPick(best, &count, wanted, PickSlot{s, entry});
    }
    return count;
}

}  // namespace

int OrderMatch(const TemplateSet *set, const uint8_t *section, const InputStroke *strokes,
               int32_t n, bool distinct, const OrderMatchLimits &limits, PickSlot *picks,
               const SectionIndex *index) {
    const TemplateSection *templates = &set->sections[n];
    static const uint8_t kNoEntries[1] = {0};
    StrokeScorer *scorer =
        StrokeScorerNew(section != nullptr ? section : kNoEntries, strokes, n, kOrderMatchSteps);
    // The other sections tried: their stroke count and how many of their
    // templates are taken by the bound.
    struct Neighbour {
        int32_t m;
        uint32_t keep;
    };
    const Neighbour neighbours[] = {{n + 1, limits.joined_candidates},
                                    {n - 1, limits.split_candidates},
                                    {n + 2, limits.twice_candidates},
                                    {n - 2, limits.twice_candidates}};
    uint32_t wanted = limits.default_candidates;
    uint32_t room = limits.bound_candidates;
    uint32_t most = templates->count;
    for (const Neighbour &other : neighbours) {
        room = other.keep > room ? other.keep : room;
        if (other.m < 1 || other.m > kMaxStrokes) {
            continue;
        }
        most = set->sections[other.m].count > most ? set->sections[other.m].count : most;
    }
    PickSlot *best = static_cast<PickSlot *>(malloc((wanted + 1) * sizeof(PickSlot)));
    // No section keeps more than it holds; the miscounted ones come on top.
    room = (room < most ? room : most) + kMostMiscounted;
    Candidate *bounded = static_cast<Candidate *>(malloc((room + 1) * sizeof(Candidate)));
    Candidate *chosen = static_cast<Candidate *>(malloc((most + 1) * sizeof(Candidate)));
    Candidate *spare = static_cast<Candidate *>(malloc((most + 1) * sizeof(Candidate)));
    static DrawingView view;
    bool ready = scorer != nullptr && PrepareView(view, scorer, strokes, n);
    if (!ready || best == nullptr || bounded == nullptr || chosen == nullptr || spare == nullptr) {
        StrokeScorerFree(scorer);
        StrokeScorerFree(ready ? view.merge_scorer : nullptr);
        free(best);
        free(bounded);
        free(chosen);
        free(spare);
        return -1;
    }
    uint32_t best_count = DefaultRanking(scorer, index, wanted, best);
    // Their templates first; then, of the others, those with the lowest
    // bounds that can still reach the list.
    static CodeSet listed;
    MarkCodes(&listed, best, best_count, true);
    uint32_t chosen_count = 0;
    for (uint32_t k = 0; k < templates->count; k++) {
        const StrokeTemplate &t = templates->templates[k];
        if (Holds(listed, t.entry)) {
            chosen[chosen_count++] =
                Candidate{CostBound(view.drawn_ends, n, t.coordinates, ~uint64_t{0}), k};
        }
    }
    uint32_t count = 0;
    PairInOrder(view, n, templates, chosen, chosen_count, distinct, kScoreCeiling, picks, &count);
    uint32_t bounded_count =
        LowestBounds(view, templates, n, &listed, Reach(picks, count), limits.bound_candidates,
                     ~uint32_t{0}, chosen, spare, bounded);
    MarkCodes(&listed, best, best_count, false);
    PairInOrder(view, n, templates, bounded, bounded_count, distinct, kScoreCeiling, picks, &count);
    // Strokes drawn in one or in two: the templates of the neighbouring
    // sections with the lowest bounds that can still reach the list.
    for (const Neighbour &other : neighbours) {
        bool readable = other.m > n || view.reading_count[n - other.m - 1] > 0;
        if (other.m < 1 || other.m > kMaxStrokes || other.keep == 0 || !readable) {
            continue;
        }
        const TemplateSection *near = &set->sections[other.m];
        // A reading with merged strokes, or with two joins, enters only
        // near the best so far.
        Score cap = count == 0 || other.m == n + 1 || limits.merged_margin >= kScoreCeiling
                        ? kScoreCeiling
                        : picks[0].score + limits.merged_margin;
        Score reach = Reach(picks, count) < cap ? Reach(picks, count) : cap;
        bounded_count = LowestBounds(view, near, other.m, nullptr, reach, other.keep,
                                     other.m == n + 1 ? ~uint32_t{0} : limits.fine_bounds, chosen,
                                     spare, bounded);
        PairInOrder(view, other.m, near, bounded, bounded_count, distinct, cap, picks, &count);
        // Then the characters people draw with the drawing's count, only
        // near the best so far.
        Score near_cap = count == 0 || limits.merged_margin >= kScoreCeiling
                             ? kScoreCeiling
                             : picks[0].score + limits.merged_margin;
        Score near_reach = Reach(picks, count) < near_cap ? Reach(picks, count) : near_cap;
        uint32_t added = AddMiscounted(view, near, other.m, near_reach,
                                       limits.miscounted_candidates, bounded, bounded_count) -
                         bounded_count;
        PairInOrder(view, other.m, near, bounded + bounded_count, added, distinct, near_cap, picks,
                    &count);
    }
    PlaceLookAlikes(picks, &count, [&](uint16_t code, PickSlot *found) {
        return BestOfCharacter(view, set, code, found);
    });
    StrokeScorerFree(scorer);
    StrokeScorerFree(view.merge_scorer);
    free(best);
    free(bounded);
    free(chosen);
    free(spare);
    return static_cast<int>(count);
}
