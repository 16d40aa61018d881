// Records and small utilities shared by the parts of strokematch: the drawn
// stroke, the scorer with its pick list, the score type, diagnostics and the
// integer square root.
#pragma once

#include <cstdint>

#include "format_limits.h"

// Scores are distances: lower is better. Every score lies between 0 and the
// ceiling 65535 * 65535.
using Score = uint64_t;
constexpr Score kScoreCeiling = 4294836225u;

constexpr int kMaxPoints = 256;
constexpr int kPickSlots = 15;  // room in the pick array
constexpr int kPickLimit = 5;   // slots the pick list uses

// One drawn stroke; point k is (x[k], y[k]) for k below point_count.
struct InputStroke {
    int32_t point_count;
    uint8_t x[kMaxPoints];
    uint8_t y[kMaxPoints];
};

struct PickSlot {
    Score score;
    const uint8_t *entry;  // first byte of the scored entry, inside its section
};

struct StrokeMemo;  // work space of the fast matcher (stroke_memo.h)

// The scorer of one drawn character.
struct StrokeScorer {
    const uint8_t *entries;      // first entry of the section; not owned
    const InputStroke *strokes;  // the drawn strokes; not owned
    int32_t stroke_count;        // 1 to 32
    PickSlot *picks;             // owned, kPickSlots slots
    uint32_t pick_count;         // 0 to kPickLimit
    uint8_t *scratch;            // owned, kMaxDescriptionCodes bytes
    StrokeMemo *memo;            // owned, cached stroke costs of this character
};

// Writes text and a line feed to standard error.
void ReportError(const char *text);

// Floor of the square root of v, capped at 65535.
uint64_t IntSqrt(uint64_t v);
