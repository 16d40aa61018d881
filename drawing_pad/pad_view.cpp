/*
 * Builds the pad's whole screen afresh from the layout and the state, changing neither. Strokes
 * first become dots, two across and four down in a cell, gathered as one byte of bits per cell and
 * then turned into braille glyphs. The frame, ink, candidates, picked text, message and readings
 * panel go into one buffer in that order, so a later part overwrites an earlier one where they
 * meet. A layout that does not fit gets a wrapped notice and nothing else.
 */
#include "pad_view.h"

#include <algorithm>
#include <cstdlib>

#include "entry_panel.h"

// The extern declaration in the header gives this array external linkage; a const at namespace
// scope would otherwise be local to this file.
const char *const kKeyHelp[] = {"1-5 pick",
                                "Tab choose",
                                "Bksp undo",
                                "Esc clear",
                                "Enter done",
                                "q quit",
                                "arrows/hjkl Space: pen"};
// Taken from the array itself, so the row test in HelpLines stays right when an item is added.
const size_t kKeyHelpItems = sizeof kKeyHelp / sizeof kKeyHelp[0];

namespace {

// The bit of a braille dot at column `dx` (0, 1) and row `dy` (0..3) of a cell.
uint8_t DotBit(int dx, int dy) {
    static const uint8_t kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    return kBits[dy][dx];
}

void SetDot(const PadLayout &layout, std::vector<uint8_t> &dots, int x, int y) {
    // Dots outside the drawing area are dropped one at a time, so a line that leaves it keeps its
    // visible part, and no index falls outside the vector or in another row.
    if (x < 0 || y < 0 || x >= 2 * layout.inner_cols || y >= 4 * layout.inner_rows) {
        return;
    }
    // With 20 inner columns, dot (5, 9) is in cell 2 * 20 + 2 = 42, at column 1 and row 1 of it.
    // The OR keeps the dots of strokes that share the cell.
    dots[static_cast<size_t>(y / 4) * layout.inner_cols + x / 2] |= DotBit(x % 2, y % 4);
}

// A straight line of dots between two dots, ends included.
void DotLine(const PadLayout &layout, std::vector<uint8_t> &dots, int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int step_x = x0 < x1 ? 1 : -1;
    int step_y = y0 < y1 ? 1 : -1;
    // Bresenham's line with dy held negative, so one error term serves all directions. From (0, 0)
    // to (2, 1) it starts at 2 - 1 = 1 and sets (0, 0), (1, 1) and (2, 1).
    int error = dx + dy;
    while (true) {
        SetDot(layout, dots, x0, y0);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Taken once before both tests: the first changes `error`, and a diagonal step needs both
        // to see the old value.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y0 += step_y;
        }
    }
}

std::string BrailleGlyph(uint8_t bits) {
    // All 256 patterns lie in U+2800..U+28FF, so three UTF-8 bytes are enough: bits 0x01 give e2
    // a0 81.
    char32_t code = 0x2800 + bits;
    std::string text;
    text += static_cast<char>(0xe0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (code & 0x3f));
    return text;
}

void DrawFrame(ScreenBuffer &screen, const PadLayout &layout, size_t strokes) {
    int top = layout.frame_top;
    int bottom = top + layout.inner_rows + 1;
    int left = layout.frame_left;
    int right = left + layout.inner_cols + 1;
    for (int col = left + 1; col < right; col++) {
        PutGlyph(screen, top, col, "─", 1);
        PutGlyph(screen, bottom, col, "─", 1);
    }
    for (int row = top + 1; row < bottom; row++) {
        PutGlyph(screen, row, left, "│", 1);
        PutGlyph(screen, row, right, "│", 1);
    }
    PutGlyph(screen, top, left, "┌", 1);
    PutGlyph(screen, top, right, "┐", 1);
    PutGlyph(screen, bottom, left, "└", 1);
    PutGlyph(screen, bottom, right, "┘", 1);
    // Written over the top border, so it must come after it; ending at `right - 1` leaves the
    // corner and the column before it alone.
    PutText(screen, top, left + 2, " fude ", right - 1);
    if (strokes > 0) {
        std::string label =
            " " + std::to_string(strokes) + (strokes == 1 ? " stroke " : " strokes ");
        PutText(screen, bottom, left + 2, label, right - 1);
    }
}

// Lines from `row` on, as many as the screen has rows for.
void PutLines(ScreenBuffer &screen, int row, int col, const std::vector<std::string> &lines,
              int end_col) {
    for (size_t i = 0; i < lines.size() && row + static_cast<int>(i) < screen.rows; i++) {
        PutText(screen, row + static_cast<int>(i), col, lines[i], end_col);
    }
}

std::string TooSmallText(const PadLayout &layout) {
    auto size = [](int cols, int rows) {
        return std::to_string(cols) + " x " + std::to_string(rows);
    };
    return "fude: the terminal is too small for the pad (" + size(layout.cols, layout.rows) +
           "): it needs at least " + size(kMinColsBelow, kMinRowsBelow) +
           " cells (columns x rows), or " + size(kMinColsBeside, kMinRowsBeside) +
           " with the panel beside the pad.";
}

// The key help in the rows below the message row: beside the pad one item a
// line where there are rows enough, else as many items to a line as fit.
std::vector<std::string> HelpLines(const PadLayout &layout, int width) {
    std::vector<std::string> items(kKeyHelp, kKeyHelp + kKeyHelpItems);
    // The message row counts too: with 24 rows and message row 17, 7 rows are left, just enough
    // for the seven items.
    int rows = layout.rows - layout.message_row;
    if (layout.panel_beside && rows >= static_cast<int>(kKeyHelpItems)) {
        return items;
    }
    return FlowItems(items, "  ", width);
}

}  // namespace

std::vector<uint8_t> InkDots(const PadLayout &layout, const Drawing &drawing) {
    std::vector<uint8_t> dots(static_cast<size_t>(layout.inner_rows) * layout.inner_cols, 0);
    for (const Stroke &stroke : drawing.strokes) {
        int last_x = 0, last_y = 0;
        for (size_t i = 0; i < stroke.points.size(); i++) {
            int x, y;
            PadToDot(layout, stroke.points[i], &x, &y);
            // The first point has no line leading to it; setting its dot makes a stroke of a
            // single point visible.
            if (i == 0) {
                SetDot(layout, dots, x, y);
            } else {
                DotLine(layout, dots, last_x, last_y, x, y);
            }
            last_x = x;
            last_y = y;
        }
    }
    return dots;
}

ScreenBuffer PadScreen(const PadLayout &layout, const PadState &state) {
    ScreenBuffer screen = BlankScreen(layout.rows, layout.cols);
    if (!layout.fits) {
        PutLines(screen, 0, 0, WrapWords(TooSmallText(layout), layout.cols), layout.cols);
        return screen;
    }
    // The stroke being drawn is already in the list, so with two strokes and the pen down the
    // label counts one. `pen_down` must imply a stroke in the list, or the unsigned subtraction
    // would wrap.
    size_t finished = state.drawing.strokes.size() - (state.drawing.pen_down ? 1 : 0);
    DrawFrame(screen, layout, finished);
    std::vector<uint8_t> dots = InkDots(layout, state.drawing);
    // Cells on the screen count from 0, so -1 matches none while the pen is hidden.
    int pen_col = -1, pen_row = -1;
    if (state.pen_shown) {
        PadToCell(layout, state.pen, &pen_col, &pen_row);
    }
    for (int r = 0; r < layout.inner_rows; r++) {
        for (int c = 0; c < layout.inner_cols; c++) {
            uint8_t bits = dots[static_cast<size_t>(r) * layout.inner_cols + c];
            int row = layout.frame_top + 1 + r;
            int col = layout.frame_left + 1 + c;
            bool pen = row == pen_row && col == pen_col;
            // Empty cells get a space rather than being skipped, so that the reversed pen cell
            // shows where there is no ink.
            PutGlyph(screen, row, col, bits ? BrailleGlyph(bits) : " ", 1, pen);
        }
    }
    int end = layout.cols;
    int left = layout.panel_left;
    for (size_t i = 0; i < state.candidates.size(); i++) {
        int col = CandidateColumn(layout, static_cast<int>(i));
        std::string label = std::to_string(i + 1) + " " + state.candidates[i].utf8;
        // Each label is cut at the end of its slot, so a wide one cannot run into the next
        // candidate.
        PutText(screen, layout.candidate_row, col, label, std::min(end, col + kCandidateSlotWidth),
                i == state.highlight);
    }
    // The text picked so far; its end when it is longer than the row.
    std::string prompt = "Text: ";
    int col = PutText(screen, layout.text_row, left, prompt, end);
    // Cutting by glyphs, not bytes, keeps every character whole and lets wide ones count as two
    // columns.
    std::vector<Glyph> glyphs = SplitGlyphs(PickedText(state));
    size_t first = 0;
    int width = 0;
    for (size_t i = glyphs.size(); i > 0; i--) {
        // Walks back from the end while glyphs fit, keeping at least one column free. With `col`
        // 6, `end` 20 and eight glyphs of width 2, six fit (6 + 12 = 18); the next would reach 20,
        // so `first` becomes 2.
        if (col + width + glyphs[i - 1].width >= end) {
            first = i;
            break;
        }
        width += glyphs[i - 1].width;
    }
    for (size_t i = first; i < glyphs.size(); i++) {
        PutGlyph(screen, layout.text_row, col, glyphs[i].text, glyphs[i].width);
        col += glyphs[i].width;
    }
    // The message, else the key help, in the rows that are left.
    std::vector<std::string> lines = state.message.empty() ? HelpLines(layout, end - left)
                                                           : WrapWords(state.message, end - left);
    PutLines(screen, layout.message_row, left, lines, end);
    // The readings panel in the room that is left.
    size_t help_rows = HelpLines(layout, end - left).size();
    // The help's height counts even while a message is shown, so a short message does not pull the
    // panel up; a longer one pushes it down.
    int free_row = layout.message_row + static_cast<int>(std::max(help_rows, lines.size()));
    DrawEntryPanel(screen, layout, free_row, state.panel);
    return screen;
}
