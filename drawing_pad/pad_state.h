// What the pad holds between two events: the character being drawn, its
// candidates, the text picked so far, the pen cursor and the message line.
#pragma once

#include <string>
#include <vector>

#include "candidates.h"
#include "drawing.h"
#include "pad_geometry.h"

enum class StrokeSource { kNone, kMouse, kPen };

// The panel about the highlighted candidate, made again only when the
// highlight moves to another character.
struct EntryPanel {
    std::string candidate_codes;  // the candidates it was made for, one after another
    std::string code;             // the Shift JIS code it shows; empty: none
    std::vector<std::string> lines;
};

struct PadState {
    Drawing drawing;
    StrokeSource stroke_source = StrokeSource::kNone;  // of the stroke being drawn
    std::vector<Candidate> candidates;
    size_t highlight = 0;  // the candidate the panel shows
    EntryPanel panel;
    std::vector<Candidate> picked;  // one character each
    PadPoint pen{128, 128};
    bool pen_shown = false;  // once a pen key was used
    std::string message;     // shown instead of the key help until the next action
};

// The picked characters as one UTF-8 string.
std::string PickedText(const PadState &state);

// Tab (+1) and Shift-Tab (-1): the highlight moves round the candidates.
void MoveHighlight(PadState &state, int step);
