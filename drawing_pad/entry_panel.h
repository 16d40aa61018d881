// The panel about the highlighted candidate: where it fits on the screen,
// when its lines are made again, and how they are drawn.
#pragma once

#include "lookup_file.h"
#include "pad_geometry.h"
#include "pad_state.h"
#include "screen_buffer.h"

// The panel needs this many columns; with fewer it is left out.
constexpr int kMinEntryPanelCols = 8;

struct PanelArea {
    int top = 0;
    int left = 0;
    int rows = 0;  // 0: no room
    int cols = 0;
};

// The free space beside the pad or below its rows of candidates, text and
// message, from `free_row` on (the first row after the message or the key
// help), or to the right of the frame, whichever shows more lines.
PanelArea EntryPanelArea(const PadLayout &layout, int free_row);

// New candidates put the highlight on the first; the panel's lines are made
// again when the highlighted character changes. While the candidates wait
// for an answer (`answer_due`) the panel stays as it is. Without a table
// there are no lines (and no panel).
void RefreshPanel(PadState &state, const LookupTable *table, bool answer_due);

// The panel's lines in its area, one a row, each cut with an ellipsis where
// it is wider; lines past the last row are left out.
void DrawEntryPanel(ScreenBuffer &screen, const PadLayout &layout, int free_row,
                    const EntryPanel &panel);
