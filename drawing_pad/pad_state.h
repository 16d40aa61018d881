// What the pad holds between two events: the character being drawn, its
// candidates, the text picked so far, the pen cursor and the message line.
#pragma once

#include <string>
#include <vector>

#include "candidates.h"
#include "drawing.h"
#include "pad_geometry.h"

enum class StrokeSource { kNone, kMouse, kPen };

struct PadState {
    Drawing drawing;
    StrokeSource stroke_source = StrokeSource::kNone;  // of the stroke being drawn
    std::vector<Candidate> candidates;
    std::vector<std::string> picked;  // UTF-8, one character each
    PadPoint pen{128, 128};
    bool pen_shown = false;  // once a pen key was used
    std::string message;     // shown instead of the key help until the next action
};

// The picked characters as one UTF-8 string.
std::string PickedText(const PadState &state);
