// A section of the database compiled, the first time it is scored, into
// what scoring needs: for every entry the slots of its descriptions, its
// clause steps and its diagnostics. A character then scores each entry by
// gathering the costs of its slots (each slot's cost is worked out once per
// character) and applying its steps to a table of the strokes' measures.
// Entries with a description of three or more codes (the costly ones) wait
// until the others are in the pick list, and are scored only while the
// bound their short descriptions give can still reach it. The answers and
// diagnostics are those of ScoreEntry over the bytes.
#pragma once

#include <cstdint>

#include "stroke_records.h"
#include "stroke_scorer.h"

struct SectionIndex;

// Compiles the section at entries for characters of stroke_count strokes;
// null when memory runs out.
SectionIndex *SectionIndexBuild(const uint8_t *entries, int32_t stroke_count);
void SectionIndexFree(SectionIndex *index);

// Number of distinct descriptions (stroke and code sequence) of the section.
uint32_t SectionIndexSlotCount(const SectionIndex *index);

// Scores the section's entries for the scorer's strokes (at most limit of
// them when limit >= 0), offering those that can reach the first
// list_length picks of the scorer's list (1 to kPickSlots) to it through
// offer (see PickOffer). The scorer's stroke count must be the index's.
// Returns 0 when memory runs out before the first entry (nothing scored).
int SectionIndexScore(const SectionIndex *index, StrokeScorer *scorer, int64_t limit,
                      PickOffer offer, uint32_t list_length = kPickLimit);
