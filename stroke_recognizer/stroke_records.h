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

// How a piece of a drawn stroke counts the steps from its direction to a
// description's code (0 to 31 make a full turn, 0 up): along the codes, as
// the database's own ranking does (31 and 0 are 31 steps apart), or around
// the turn, as the order-tolerant matcher does (they are one step apart,
// so that a hook drawn just left of straight up costs as little against
// an upward code as one drawn just right of it).
enum class DirectionSteps : uint8_t { kAlongCodes, kAroundTurn };

// The scorer of one drawn character.
struct StrokeScorer {
    const uint8_t *entries;      // first entry of the section; not owned
    const InputStroke *strokes;  // the drawn strokes; not owned
    int32_t stroke_count;        // 1 to 32
    PickSlot *picks;             // owned, kPickSlots slots
    uint32_t pick_count;         // 0 to kPickLimit
    uint8_t *scratch;            // owned, kMaxDescriptionCodes bytes
    StrokeMemo *memo;            // owned, cached stroke costs of this character
    DirectionSteps steps;        // how its pieces count directions
};

// Writes text and a line feed to standard error.
void ReportError(const char *text);

// Floor of the square root of v, capped at 65535.
uint64_t IntSqrt(uint64_t v);
