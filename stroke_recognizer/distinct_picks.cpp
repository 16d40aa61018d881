#include "distinct_picks.h"

#include "stroke_matcher.h"

namespace {

bool SameCode(const uint8_t *a, const uint8_t *b) {
    return a[0] == b[0] && (a[0] == 0 || a[1] == b[1]);
}

}  // namespace

void InsertDistinctPick(PickSlot *picks, uint32_t *count, uint32_t limit, PickSlot pick) {
    uint32_t n = *count;
    for (uint32_t k = 0; k < n; k++) {
        if (SameCode(picks[k].entry, pick.entry)) {
            if (picks[k].score <= pick.score) {
                return;
            }
            for (uint32_t j = k; j + 1 < n; j++) {
                picks[j] = picks[j + 1];
            }
            n--;
            break;
        }
    }
    uint32_t at = n;
    while (at > 0 && picks[at - 1].score > pick.score) {
        at--;
    }
    if (at >= limit) {
        *count = n;
        return;
    }
    if (n < limit) {
        n++;
    }
    for (uint32_t k = n - 1; k > at; k--) {
        picks[k] = picks[k - 1];
    }
    picks[at] = pick;
    *count = n;
}

void StrokeScorerProcessDistinct(StrokeScorer *scorer) {
    const uint8_t *p = scorer->entries;
    while (*p != 0) {
        const uint8_t *entry = p;
        Score s;
        p = ScoreEntry(scorer, entry, &s);
        InsertDistinctPick(scorer->picks, &scorer->pick_count, kPickLimit, PickSlot{s, entry});
    }
}
