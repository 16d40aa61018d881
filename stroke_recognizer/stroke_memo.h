// The cost of one drawn stroke against one stroke description, as ScoreEntry
// takes it.
#pragma once

#include <cstdint>

#include "stroke_records.h"

// Cost of drawn stroke index (its record is stroke) against the m codes.
uint64_t StrokeCost(StrokeScorer *scorer, int32_t index, const InputStroke &stroke,
                    const uint8_t *codes, uint32_t m);

// StrokeCost of every drawn stroke of the scorer (in its order) against the
// m codes, into costs.
void StrokeCosts(StrokeScorer *scorer, const uint8_t *codes, uint32_t m, uint64_t *costs);

// Work space of StrokeCost for one drawn character, kept by its scorer, its
// pieces counting directions as steps says; null when it can't be obtained
// (StrokeCost then takes the plain form).
StrokeMemo *StrokeMemoNew(const InputStroke *strokes, int32_t stroke_count, DirectionSteps steps);
void StrokeMemoFree(StrokeMemo *memo);
