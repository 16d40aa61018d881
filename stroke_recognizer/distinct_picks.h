// A pick list that names each character once: a better entry of a character
// already listed takes its place, a worse one is dropped.
#pragma once

#include <cstdint>

#include "stroke_records.h"

struct SectionIndex;

// How equal scores are ordered in a pick list.
enum class TieOrder {
    kArrival,  // the entry offered first stays first
    kPlace,    // the entry at the lower address stays first
};

// Puts pick into the list picks[0..*count), kept in ascending score with
// ties as `ties` says, at most limit long, holding at most one entry of
// each character code.
void InsertDistinctPick(PickSlot *picks, uint32_t *count, uint32_t limit, PickSlot pick,
                        TieOrder ties = TieOrder::kArrival);

// Offers a scored entry to the scorer's pick list as StrokeScorerProcessDistinct
// does (a PickOffer).
void OfferDistinctPick(StrokeScorer *scorer, Score score, const uint8_t *entry);

// Scores the entries of the scorer's section into its pick list, keeping
// the best entry of each character code (of equal ones the first in the
// section); through index, the section's compiled form, unless it is null.
void StrokeScorerProcessDistinct(StrokeScorer *scorer, const SectionIndex *index);
