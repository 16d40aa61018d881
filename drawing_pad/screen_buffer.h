// What the screen shows, cell by cell, and the bytes that turn one screen
// into the next: only cells that changed are written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScreenCell {
    std::string glyph = " ";  // UTF-8; empty in the right half of a wide glyph
    bool reverse = false;
    bool operator==(const ScreenCell &) const = default;
};

struct ScreenBuffer {
    int rows = 0;
    int cols = 0;
    std::vector<ScreenCell> cells;  // row by row
};

// A blank screen of the given size.
ScreenBuffer BlankScreen(int rows, int cols);

// Puts one glyph of `width` columns (1 or 2) at a cell; a glyph that does not
// fit on the row is left out.
void PutGlyph(ScreenBuffer &screen, int row, int col, std::string_view glyph, int width,
              bool reverse = false);

// Puts UTF-8 text from a cell on, up to (not including) column `end_col`;
// returns the column after the last glyph put.
int PutText(ScreenBuffer &screen, int row, int col, std::string_view text, int end_col,
            bool reverse = false);

// The glyphs of UTF-8 text with their widths in columns.
struct Glyph {
    std::string text;
    int width = 1;
};
std::vector<Glyph> SplitGlyphs(std::string_view text);

// Columns that UTF-8 text takes.
int TextWidth(std::string_view text);

// Items set in lines of at most `width` columns, as many to a line as fit
// with `gap` between them; an item wider than a line is cut into pieces.
std::vector<std::string> FlowItems(const std::vector<std::string> &items, std::string_view gap,
                                   int width);
// Text wrapped at its spaces into lines of at most `width` columns.
std::vector<std::string> WrapWords(std::string_view text, int width);

struct TerminalSession;
// The bytes that turn `shown` into `next` on the terminal (both the same size).
std::string ScreenChanges(const ScreenBuffer &shown, const ScreenBuffer &next,
                          const TerminalSession &session);
