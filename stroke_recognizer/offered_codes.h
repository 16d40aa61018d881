// Which entries strokematch's options (-u, -o) offer as candidates: only
// those whose code is a two-byte Shift JIS code (lead byte 0x81-0x9F or
// 0xE0-0xFC, trail byte 0x40-0xFC but 0x7F). A damaged database whose bytes
// split into entries at other places then never answers with fragments of
// its text. Without options every entry takes part, as the format says.
#pragma once

#include <cstdint>

#include "dictionary_entry.h"
#include "stroke_records.h"

// Whether the entry (its first byte, inside its section) may be offered.
// The first time an entry of a code is refused, says so on standard error:
// "Skipped entry XXXX: not a two-byte Shift JIS code" (the two bytes in
// hexadecimal, 00 for a second byte that is the section's end).
bool MayOffer(const uint8_t *entry);

// OfferPick (the ranking without options) for the entries MayOffer takes.
void OfferShiftJisPick(StrokeScorer *scorer, Score score, const uint8_t *entry);
// The distinct ranking (-u) for the entries MayOffer takes.
void OfferDistinctShiftJisPick(StrokeScorer *scorer, Score score, const uint8_t *entry);
