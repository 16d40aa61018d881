// The scorer of one drawn character: scores every entry of a section and
// keeps the five lowest scores, then hands them out as pick strings.
#pragma once

#include <cstdint>

#include "stroke_records.h"

// The result of one recognition, one block: the record, then count + 1
// string addresses (the last one null), then the pick strings.
struct TopPicks {
    uint32_t count;
    char **strings;
};

// Room for one pick string: two code bytes, "  SJIS:", four hex digits,
// "  #", up to ten digits of score and the terminating NUL.
constexpr int kPickStringSize = 27;

// The scorer of the stroke_count drawn strokes against the section's
// entries; null when memory runs out. Its pieces count directions as
// steps says: along the codes for the database's own ranking.
StrokeScorer *StrokeScorerNew(const uint8_t *entries, const InputStroke *strokes,
                              int32_t stroke_count,
                              DirectionSteps steps = DirectionSteps::kAlongCodes);
// Scores the section's entries, at most limit of them when limit >= 0.
int StrokeScorerProcess(StrokeScorer *scorer, int64_t limit);
// Puts the entry with its score into the pick list when it scores below one
// of the picks or the list has room. Of equal scores the entry that comes
// first in the section goes first, whatever the order they are offered in.
void OfferPick(StrokeScorer *scorer, Score score, const uint8_t *entry);

// How a scored entry is offered to the scorer's pick list. Entries of a
// section scored through its index come out of section order (those that can't reach
// a full list are not offered at all), so an offer must order equal scores
// by the entry's address, as OfferPick does, and must never take an entry
// whose score and address are above those of a full list's last pick.
using PickOffer = void (*)(StrokeScorer *scorer, Score score, const uint8_t *entry);
struct SectionIndex;
// StrokeScorerProcess with another pick list than OfferPick's, and through
// index, the compiled form of the scorer's section, unless that is null.
int StrokeScorerProcessWith(StrokeScorer *scorer, int64_t limit, PickOffer offer,
                            const SectionIndex *index);
TopPicks *StrokeScorerTopPicks(const StrokeScorer *scorer);
void StrokeScorerFree(StrokeScorer *scorer);
TopPicks *EmptyTopPicks();
