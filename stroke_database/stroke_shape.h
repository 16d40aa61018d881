// From a stroke's outline to its description: scaling to the 0-255 box,
// cutting the stroke into straight pieces at its corners, and naming each
// piece with a direction letter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "svg_path.h"

using Outline = std::vector<PathPoint>;

// Scales KanjiVG coordinates (a 109 x 109 box) to the 0-255 box of drawn
// strokes, y still growing downward.
Outline ScaleToBox(const Outline &kanjivg_stroke);

// One straight piece of a stroke, with its 8-way direction code (a
// multiple of 4, 0 up, 8 right, 16 down, 24 left).
struct StrokePiece {
    PathPoint from;
    PathPoint to;
    uint8_t code;
};

// Cuts a scaled stroke into straight pieces: the outline is simplified to
// a polyline, neighbouring pieces of one direction are joined, and pieces
// too short to show in a drawing (small hooks and flicks) are dropped.
std::vector<StrokePiece> CutIntoPieces(const Outline &stroke);

// The description of a stroke's pieces, at most 17 codes: an uppercase
// letter, then lowercase ones; two-piece letters (J K L M) are used where
// the pieces allow.
std::string DescribePieces(const std::vector<StrokePiece> &pieces);

// Nearest 8-way code of a displacement, for y growing downward.
uint8_t EightWayCode(double dx, double dy);
