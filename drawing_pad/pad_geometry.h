// Where the pad, the candidate row, the text and the message line stand on
// the terminal, and how terminal cells and pixels map onto the 0..255 pad
// coordinates that the recognizer reads.
#pragma once

#include <cstdint>

// A point of a stroke in pad coordinates: 0..255 from left to right and from
// top to bottom.
struct PadPoint {
    uint8_t x = 0;
    uint8_t y = 0;
    bool operator==(const PadPoint &) const = default;
};

// Cells are counted from 0, top left; `inner_*` is the drawing area inside
// the frame. Terminal cells are about twice as tall as wide, so the area is
// twice as many columns wide as it is rows tall and looks square. The panel
// (candidate row, text and message) stands below the pad or beside it,
// wherever the pad can be larger.
struct PadLayout {
    int rows = 0;  // the cells drawn on: the terminal's, at most kMaxRows x kMaxCols
    int cols = 0;
    bool clipped = false;  // the terminal is larger than that
    bool fits = false;     // false: the terminal is too small for a pad
    int frame_top = 0;
    int frame_left = 0;
    int inner_rows = 0;
    int inner_cols = 0;
    bool panel_beside = false;
    int panel_left = 0;  // the panel's first column
    int candidate_row = 0;
    int text_row = 0;
    int message_row = 0;  // beside the pad, the key help goes on below it
};

// The smallest drawing area, in rows.
constexpr int kMinInnerRows = 4;
// Each candidate takes a slot of this many columns on the candidate row.
constexpr int kCandidateSlotWidth = 6;
// The panel's rows below the pad; its columns beside it (five candidate
// slots after a gap of two).
constexpr int kPanelRows = 3;
constexpr int kPanelCols = 2 + 5 * kCandidateSlotWidth;
// The smallest terminal for a pad with the panel below, and with it beside.
constexpr int kMinRowsBelow = kMinInnerRows + 2 + kPanelRows;
constexpr int kMinColsBelow = 2 * kMinInnerRows + 2;
constexpr int kMinRowsBeside = kMinInnerRows + 2;
constexpr int kMinColsBeside = 2 * kMinInnerRows + 2 + kPanelCols;
// The most cells the pad draws on (more than any screen shows in a legible
// font): a larger terminal gets a pad of this size at its top left, so
// that a resize to 65535 x 65535 costs no more memory than this does.
constexpr int kMaxRows = 400;
constexpr int kMaxCols = 800;

PadLayout LayoutFor(int rows, int cols);

bool CellInPad(const PadLayout &layout, int col, int row);

// The pad point at the middle of a cell; cells outside the drawing area give
// the nearest point on its edge.
PadPoint CellToPad(const PadLayout &layout, int col, int row);

// The cell that holds a pad point (a cell of the drawing area).
void PadToCell(const PadLayout &layout, PadPoint point, int *col, int *row);

// The pad point of a pixel, counted from 0 at the top left of a text area
// of `width_px` x `height_px` pixels (layout.cols x layout.rows cells);
// clamped to the pad's edge.
PadPoint PixelToPad(const PadLayout &layout, int width_px, int height_px, int px, int py);
// The cell (counted from 0) that holds a pixel of that text area.
void PixelToCell(const PadLayout &layout, int width_px, int height_px, int px, int py, int *col,
                 int *row);

// The braille dot of a pad point: the drawing area has 2 x 4 dots per cell.
void PadToDot(const PadLayout &layout, PadPoint point, int *dot_x, int *dot_y);

// The candidate slot (0-based) at a cell, or -1.
int CandidateAt(const PadLayout &layout, int col, int row);
// The first column of candidate slot `index`.
int CandidateColumn(const PadLayout &layout, int index);
