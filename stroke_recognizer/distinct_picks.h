// A pick list that names each character once: a better entry of a character
// already listed takes its place, a worse one is dropped.
#pragma once

#include <cstdint>

#include "stroke_records.h"

// Puts pick into the list picks[0..*count), kept in ascending score with
// ties in the order of arrival, at most limit long, holding at most one
// entry of each character code.
void InsertDistinctPick(PickSlot *picks, uint32_t *count, uint32_t limit, PickSlot pick);

// Scores every entry of the scorer's section into its pick list, keeping
// the best entry of each character code.
void StrokeScorerProcessDistinct(StrokeScorer *scorer);
