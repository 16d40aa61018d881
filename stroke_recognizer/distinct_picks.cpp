#include "distinct_picks.h"

#include "stroke_matcher.h"
#include "stroke_scorer.h"

namespace {

bool SameCode(const uint8_t *a, const uint8_t *b) {
    return a[0] == b[0] && (a[0] == 0 || a[1] == b[1]);
}

// Whether a goes before b in the list.
bool Precedes(const PickSlot &a, const PickSlot &b, TieOrder ties) {
    if (a.score != b.score) {
        return a.score < b.score;
    }
    return ties == TieOrder::kPlace && a.entry < b.entry;
}

}  // namespace

void InsertDistinctPick(PickSlot *picks, uint32_t *count, uint32_t limit, PickSlot pick,
                        TieOrder ties) {
    uint32_t n = *count;
    // A full list's last pick goes before the pick, and so does every
    // other, that of its code too: the pick can't enter.
    if (n >= limit && n > 0 && !Precedes(pick, picks[n - 1], ties)) {
        return;
    }
    for (uint32_t k = 0; k < n; k++) {
        if (SameCode(picks[k].entry, pick.entry)) {
            if (!Precedes(pick, picks[k], ties)) {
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
    while (at > 0 && Precedes(pick, picks[at - 1], ties)) {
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

// The index offers entries out of section order, so equal scores are
// ordered by place, which in section order is the order of arrival. An
// entry above a full list's last pick can't enter: a pick of its code is
// already better, or it falls past the list.
void OfferDistinctPick(StrokeScorer *scorer, Score score, const uint8_t *entry) {
    InsertDistinctPick(scorer->picks, &scorer->pick_count, kPickLimit, PickSlot{score, entry},
                       TieOrder::kPlace);
}

void StrokeScorerProcessDistinct(StrokeScorer *scorer, const SectionIndex *index) {
    StrokeScorerProcessWith(scorer, -1, OfferDistinctPick, index);
}
