/*
 * Computes the screen layout from the terminal size and converts between cells, pixels, braille
 * dots and pad points. LayoutFor comes first, since the other functions read the layout it
 * returns. Conversions onto the pad aim at the middle of a cell or pixel, and the integer
 * divisions back round down to the cell or dot that holds the point.
 */
#include "pad_geometry.h"

#include <algorithm>

PadLayout LayoutFor(int rows, int cols) {
    PadLayout layout;
    layout.clipped = rows > kMaxRows || cols > kMaxCols;
    layout.rows = rows = std::min(rows, kMaxRows);
    layout.cols = cols = std::min(cols, kMaxCols);
    // Both placements are tried and the larger pad wins, a tie going to the panel below. For 24 x
    // 80, below gives min(19, 39) = 19 rows and beside gives min(22, 23) = 22, so the panel goes
    // beside a pad of 22 x 44 cells.
    int below = std::min(rows - 2 - kPanelRows, (cols - 2) / 2);
    int beside = std::min(rows - 2, (cols - 2 - kPanelCols) / 2);
    int inner = std::max(below, beside);
    if (inner < kMinInnerRows) {
        return layout;
    }
    layout.fits = true;
    layout.inner_rows = inner;
    layout.inner_cols = 2 * inner;
    layout.frame_top = 0;
    layout.frame_left = 0;
    layout.panel_beside = beside > below;
    if (layout.panel_beside) {
        // Two frame columns and a gap of two: 44 inner columns put the panel at column 48.
        layout.panel_left = layout.inner_cols + 4;
        layout.candidate_row = layout.frame_top + 1;
        layout.text_row = layout.candidate_row + 1;
        layout.message_row = layout.text_row + 2;
    } else {
        layout.panel_left = layout.frame_left;
        layout.candidate_row = layout.frame_top + inner + 2;
        layout.text_row = layout.candidate_row + 1;
        layout.message_row = layout.text_row + 1;
    }
    return layout;
}

bool CellInPad(const PadLayout &layout, int col, int row) {
    int c = col - layout.frame_left - 1;
    int r = row - layout.frame_top - 1;
    return layout.fits && c >= 0 && c < layout.inner_cols && r >= 0 && r < layout.inner_rows;
}

namespace {

// Position `at` of `count` equal parts, counted in halves of a part (so
// 2 * index + 1 is the middle of part `index`), scaled onto 0..255.
uint8_t ScaleHalves(long halves, long count) {
    // With 44 columns, the first cell gives 1 * 256 / 88 = 2 and the last 87 * 256 / 88 = 253.
    long value = halves * 256 / (2 * count);
    return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

}  // namespace

PadPoint CellToPad(const PadLayout &layout, int col, int row) {
    if (!layout.fits) {
        return {};
    }
    long c = std::clamp(col - layout.frame_left - 1, 0, layout.inner_cols - 1);
    long r = std::clamp(row - layout.frame_top - 1, 0, layout.inner_rows - 1);
    return {ScaleHalves(2 * c + 1, layout.inner_cols), ScaleHalves(2 * r + 1, layout.inner_rows)};
}

void PadToCell(const PadLayout &layout, PadPoint point, int *col, int *row) {
    *col = layout.frame_left + 1 + point.x * layout.inner_cols / 256;
    *row = layout.frame_top + 1 + point.y * layout.inner_rows / 256;
}

PadPoint PixelToPad(const PadLayout &layout, int width_px, int height_px, int px, int py) {
    if (!layout.fits || width_px <= 0 || height_px <= 0) {
        return {};
    }
    // In units of 1 / (2 * cols) pixel: the middle of the pixel less the
    // left edge of the drawing area, over the width of the drawing area.
    auto scale = [](long pixel, long cells, long size_px, long before, long across) {
        // For 80 columns over 800 pixels and a 44-column area starting at column 1, pixel 230
        // gives 461 * 80 - 1600 = 35280, which scales to 128, the middle of the pad.
        long offset = (2 * pixel + 1) * cells - 2 * before * size_px;
        long value = offset * 256 / (2 * across * size_px);
        return static_cast<uint8_t>(std::clamp(offset < 0 ? 0L : value, 0L, 255L));
    };
    return {scale(px, layout.cols, width_px, layout.frame_left + 1, layout.inner_cols),
            scale(py, layout.rows, height_px, layout.frame_top + 1, layout.inner_rows)};
}

void PixelToCell(const PadLayout &layout, int width_px, int height_px, int px, int py, int *col,
                 int *row) {
    *col = width_px > 0 ? static_cast<int>(static_cast<long>(px) * layout.cols / width_px) : 0;
    *row = height_px > 0 ? static_cast<int>(static_cast<long>(py) * layout.rows / height_px) : 0;
}

void PadToDot(const PadLayout &layout, PadPoint point, int *dot_x, int *dot_y) {
    *dot_x = point.x * 2 * layout.inner_cols / 256;
    *dot_y = point.y * 4 * layout.inner_rows / 256;
}

int CandidateColumn(const PadLayout &layout, int index) {
    return layout.panel_left + index * kCandidateSlotWidth;
}

int CandidateAt(const PadLayout &layout, int col, int row) {
    if (!layout.fits || row != layout.candidate_row || col < layout.panel_left) {
        return -1;
    }
    // The slot has no upper bound here; callers compare it with the number of candidates.
    return (col - layout.panel_left) / kCandidateSlotWidth;
}
