// ScoreEntry and the plain recursive StrokeDistance.
#include "stroke_matcher.h"

#include "stroke_clauses.h"
#include "stroke_memo.h"

uint64_t CombineStrokeCosts(const uint64_t *costs, size_t count) {
    uint64_t sum = 0;
    for (size_t i = 0; i < count; i++) {
        sum = AddSquaredCost(sum, costs[i]);
    }
    return IntSqrt(sum);
}

// Halves the code sequence and tries cut points along the run until each piece has one code; both
// sides keep the cut point, so they stay joined. The memoised form has to match, so a changed
// threshold, step or rounding must change there too.
uint64_t StrokeDistance(const uint8_t *x, const uint8_t *y, uint32_t n, const uint8_t *codes,
                        uint32_t m, uint32_t depth, DirectionSteps steps) {
    if (n <= 1 || m == 0) {
        return kNoChordCost;
    }
    if (m == 1) {
        int64_t dx = int64_t{x[n - 1]} - int64_t{x[0]};
        int64_t dy = int64_t{y[0]} - int64_t{y[n - 1]};
        if (dx == 0 && dy == 0) {
            return kNoChordCost;
        }
        // Code cuts raise depth as well, so a piece reached through several of them is halved
        // fewer times. With n = 7, h is 3 and the halves cover points 0 to 3 and 3 to 6.
        if (dx * dx + dy * dy > 400 && n >= 6 && depth <= 3) {
            uint32_t h = n / 2;
            uint64_t a = StrokeDistance(x, y, h + 1, codes, 1, depth + 1, steps);
            uint64_t b = StrokeDistance(x + h, y + h, n - h, codes, 1, depth + 1, steps);
            return (a + b) / 2;
        }
        return PieceCost(QuantizeDirection(dx, dy), codes[0], steps);
    }
    uint64_t best = uint64_t{m} * kNoCutCost;
    uint32_t hm = m / 2;
    uint32_t rest = m - hm;
    uint32_t step = n > 19 ? n / 10 : 1;
    // Signed arithmetic lets the bound fall below zero: n = 2 with rest = 3 gives -1, so no cut is
    // tried and best stays at the uncut cost.
    for (int64_t pos = hm; pos < int64_t{n} - int64_t{rest}; pos += step) {
        uint32_t cut = static_cast<uint32_t>(pos);
        uint64_t a = StrokeDistance(x, y, cut + 1, codes, hm, depth + 1, steps);
        uint64_t b = StrokeDistance(x + cut, y + cut, n - cut, codes + hm, rest, depth + 1, steps);
        uint64_t average = (a + b) / 2;
        if (average < best) {
            best = average;
        }
    }
    return best;
}

const uint8_t *ScoreEntry(StrokeScorer *scorer, const uint8_t *entry, Score *score) {
    const uint8_t *p = entry;
    // Skips up to two leading bytes but stops at a zero, so p can't run past the terminator.
    if (*p != 0) {
        p++;
        if (*p != 0) {
            p++;
        }
    }
    uint64_t sum = 0;
    int32_t i = 0;
    while (i < scorer->stroke_count && IsUpperLetter(*p)) {
        // Codes past the room of scratch are dropped; the description
        // still ends at its last letter.
        uint32_t total;
        p = ExpandDescription(p, scorer->scratch, kMaxDescriptionCodes, &total);
        uint32_t m = total < kMaxDescriptionCodes ? total : kMaxDescriptionCodes;
        const InputStroke &stroke = scorer->strokes[i];
        sum = AddSquaredCost(sum, StrokeCost(scorer, i, stroke, scorer->scratch, m));
        i++;
    }
    *score = IntSqrt(sum);
    if (*p == '|') {
        p = ApplyClauses(scorer, p + 1, score);
    }
    // Catches too few descriptions; surplus ones leave p on a letter and are reported as leftovers
    // below.
    if (i != scorer->stroke_count) {
        ReportError("MivoraDic miscount");
    }
    if (*p >= 0x01 && *p <= 0x7F) {
        ReportError("MivoraDic leftovers");
    }
    return p;
}
