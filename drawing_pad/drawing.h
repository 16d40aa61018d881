// The strokes of the character being drawn, and the block of stroke lines
// that hands it to the recognizer.
#pragma once

#include <string>
#include <vector>

#include "format_limits.h"
#include "pad_geometry.h"

// What the recognizer accepts: at most kMaxStrokes (32) strokes of at most
// 256 points.
constexpr size_t kMaxStrokePoints = 256;

struct Stroke {
    std::vector<PadPoint> points;
};

struct Drawing {
    std::vector<Stroke> strokes;  // finished strokes, in drawing order
    bool pen_down = false;        // the last stroke is still being drawn
};

// Starts a stroke at `point`; false (and nothing changes) when the drawing
// already holds kMaxStrokes strokes.
bool StartStroke(Drawing &drawing, PadPoint point);
// Adds a point to the stroke being drawn (a repeat of its last point is
// skipped). A stroke that is full keeps every other point and goes on.
void ExtendStroke(Drawing &drawing, PadPoint point);
// Ends the stroke being drawn; true when there was one.
bool EndStroke(Drawing &drawing);
// Takes back the last stroke; false when there is none.
bool UndoStroke(Drawing &drawing);

// True when the finished strokes stay within less than half of the pad's
// height, across and down (a small kana drawn to its size).
bool DrawnSmall(const Drawing &drawing);

// The finished strokes as stroke lines ("x y x y ...\n" each), ended by an
// empty line unless there are kMaxStrokes of them (the last one ends the
// block then).
std::string StrokeBlock(const Drawing &drawing);
