/*
 * Joins neighbouring drawn strokes whose ends nearly touch and lists the ways to read the drawing
 * with fewer strokes. MergeMeetingStrokes comes first: through Merge it appends each joined stroke
 * to one pool, which pair_of and three_of index by the first drawn stroke. MergedReadings then
 * combines those indexes through Reading and copies no points, so it needs the pool filled
 * beforehand.
 */
#include "merged_strokes.h"

namespace {

// The larger of the two axis distances, not the straight line: an end at (10, 20) and a next start
// at (40, 25) give 30.
int32_t Gap(const uint8_t *ends, int32_t i) {
    int32_t dx = ends[4 * (i + 1)] - ends[4 * i + 2];
    int32_t dy = ends[4 * (i + 1) + 1] - ends[4 * i + 3];
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    return dx > dy ? dx : dy;
}

// Merges drawn strokes first to last into the next merged stroke; -1 when
// there is no room.
int32_t Merge(const InputStroke *strokes, const uint8_t *ends, const DrawingBox &box, int32_t first,
              int32_t last, MergedStrokes *out) {
    if (out->count == kMaxStrokes) {
        return -1;
    }
    int32_t at = out->count++;
    int32_t total = 0;
    for (int32_t i = first; i <= last; i++) {
        total += strokes[i].point_count;
    }
    InputStroke &m = out->strokes[at];
    m.point_count = total < kMaxPoints ? total : kMaxPoints;
    // Point k of the merge is point k * (total - 1) / (count - 1) of the
    // parts laid end to end: all of them while they fit.
    int32_t i = first;
    int32_t before = 0;  // points of the parts before i
    for (int32_t k = 0; k < m.point_count; k++) {
        // The first k gives 0 and the last total - 1, so thinning keeps both end points; a single
        // point would divide by zero.
        int32_t want = m.point_count > 1
                           ? static_cast<int32_t>(int64_t{k} * (total - 1) / (m.point_count - 1))
                           : 0;
        // want never falls as k grows, so i and before only move forward, and want <= total - 1
        // keeps i from passing last.
        while (want - before >= strokes[i].point_count) {
            before += strokes[i].point_count;
            i++;
        }
        m.x[k] = strokes[i].x[want - before];
        m.y[k] = strokes[i].y[want - before];
    }
    out->gaps[at] = 0;
    for (int32_t k = first; k < last; k++) {
        out->gaps[at] += Gap(ends, k);
    }
    out->ends[4 * at] = ends[4 * first];
    out->ends[4 * at + 1] = ends[4 * first + 1];
    out->ends[4 * at + 2] = ends[4 * last + 2];
    out->ends[4 * at + 3] = ends[4 * last + 3];
    ScaledCourse(m, box, out->course + kCourseBytes * at);
    return at;
}

}  // namespace

void MergeMeetingStrokes(const InputStroke *strokes, const uint8_t *ends, int32_t n,
                         MergedStrokes *out) {
    out->count = 0;
    DrawingBox box = BoxOf(strokes, n);
    for (int32_t i = 0; i < kMaxStrokes; i++) {
        out->pair_of[i] = -1;
        out->three_of[i] = -1;
    }
    for (int32_t i = 0; i + 1 < n; i++) {
        if (Gap(ends, i) <= kSplitGap) {
            out->pair_of[i] = Merge(strokes, ends, box, i, i + 1, out);
        }
    }
    // A second pass, because it reads pair_of[i + 1]; the pairs thus take room first, and a three
    // that finds none stays -1.
    for (int32_t i = 0; i + 2 < n; i++) {
        if (out->pair_of[i] >= 0 && out->pair_of[i + 1] >= 0) {
            out->three_of[i] = Merge(strokes, ends, box, i, i + 2, out);
        }
    }
}

namespace {

// The reading of n strokes with merged stroke `first_merge` at drawn
// stroke a and, when b >= 0, merged stroke `second_merge` at drawn b.
MergedReading Reading(const MergedStrokes &merged, int32_t n, int32_t a, int32_t a_length,
                      int32_t a_merge, int32_t b, int32_t b_length, int32_t b_merge) {
    MergedReading r;
    r.count = 0;
    r.gaps = merged.gaps[a_merge] + (b_merge >= 0 ? merged.gaps[b_merge] : 0);
    for (int32_t i = 0; i < n; i++) {
        if (i == a || i == b) {
            r.parts[r.count++] = {i, i == a ? a_merge : b_merge};
            // The loop's own i++ makes the last step. With n = 5 and pairs at 1 and 3, the parts
            // start at 0, 1 and 3.
            i += (i == a ? a_length : b_length) - 1;
        } else {
            r.parts[r.count++] = {i, -1};
        }
    }
    return r;
}

}  // namespace

int32_t MergedReadings(const MergedStrokes &merged, int32_t n, int32_t merges,
                       MergedReading *readings) {
    int32_t count = 0;
    for (int32_t a = 0; a + 1 < n; a++) {
        int32_t pair = merged.pair_of[a];
        if (pair < 0) {
            continue;
        }
        if (merges == 1) {
            readings[count++] = Reading(merged, n, a, 2, pair, -1, 0, -1);
            continue;
        }
        // A three exists only where its first pair does, so skipping a without a pair loses none.
        if (merged.three_of[a] >= 0 && count < kMostTwoMergeReadings) {
            readings[count++] = Reading(merged, n, a, 3, merged.three_of[a], -1, 0, -1);
        }
        // Starting at a + 2 keeps the two pairs from sharing a drawn stroke.
        for (int32_t b = a + 2; b + 1 < n && count < kMostTwoMergeReadings; b++) {
            if (merged.pair_of[b] >= 0) {
                readings[count++] = Reading(merged, n, a, 2, pair, b, 2, merged.pair_of[b]);
            }
        }
    }
    return count;
}
