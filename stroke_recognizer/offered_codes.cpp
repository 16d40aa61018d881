#include "offered_codes.h"

#include <bitset>
#include <cstdio>

#include "distinct_picks.h"
#include "stroke_scorer.h"

bool MayOffer(const uint8_t *entry) {
    // An entry begins with a non-zero byte; its second byte may be the
    // zero byte that ends the section.
    if (IsTwoByteShiftJis(entry[0], entry[1])) {
        return true;
    }
    static std::bitset<65536> reported;
    unsigned code = entry[0] * 256u + entry[1];
    if (!reported[code]) {
        reported[code] = true;
        char text[64];
        snprintf(text, sizeof text, "Skipped entry %04x: not a two-byte Shift JIS code", code);
        ReportError(text);
    }
    return false;
}

void OfferShiftJisPick(StrokeScorer *scorer, Score score, const uint8_t *entry) {
    if (MayOffer(entry)) {
        OfferPick(scorer, score, entry);
    }
}

void OfferDistinctShiftJisPick(StrokeScorer *scorer, Score score, const uint8_t *entry) {
    if (MayOffer(entry)) {
        OfferDistinctPick(scorer, score, entry);
    }
}
