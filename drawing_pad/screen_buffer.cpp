/*
 * Holds a screen as a grid of cells and turns the difference between two grids into bytes for the
 * terminal, which the caller has to write. Placing, measuring and wrapping text all rest on
 * SplitGlyphs, which pairs each glyph with a width of 1 or 2 columns. A wide glyph fills two
 * cells, the right one marked by an empty string, and ScreenChanges relies on that mark to follow
 * the terminal's cursor.
 */
#include "screen_buffer.h"

#include <cwchar>

#include "terminal_session.h"

ScreenBuffer BlankScreen(int rows, int cols) {
    ScreenBuffer screen;
    // Negative sizes become 0, so the cell count cannot wrap to a huge unsigned number.
    screen.rows = rows > 0 ? rows : 0;
    screen.cols = cols > 0 ? cols : 0;
    screen.cells.assign(static_cast<size_t>(screen.rows) * screen.cols, ScreenCell{});
    return screen;
}

namespace {

ScreenCell &CellAt(ScreenBuffer &screen, int row, int col) {
    // Does no range check; PutGlyph tests row and column before calling it.
    return screen.cells[static_cast<size_t>(row) * screen.cols + col];
}

// Decodes one UTF-8 sequence at `at`; a broken one counts as one byte.
char32_t Decode(std::string_view text, size_t at, size_t *length) {
    unsigned char first = static_cast<unsigned char>(text[at]);
    int extra = first < 0x80         ? 0
                : (first >> 5) == 6  ? 1
                : (first >> 4) == 14 ? 2
                : (first >> 3) == 30 ? 3
                                     : -1;
    // A bad first byte or a sequence cut off by the end of the text uses up one byte, so the
    // caller still advances.
    if (extra < 0 || at + extra >= text.size()) {
        *length = 1;
        return U'\uFFFD';
    }
    // The mask strips the length bits of the first byte: e3 81 82 starts with 3, then gives 0xc1
    // and 0x3042.
    char32_t code = extra == 0 ? first : first & (0x3f >> extra);
    for (int k = 1; k <= extra; k++) {
        unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xc0) != 0x80) {
            *length = 1;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3f);
    }
    *length = static_cast<size_t>(extra) + 1;
    return code;
}

}  // namespace

std::vector<Glyph> SplitGlyphs(std::string_view text) {
    std::vector<Glyph> glyphs;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 1;
        char32_t code = Decode(text, at, &length);
        // wcwidth follows the locale's LC_CTYPE and returns -1 for what it cannot print.
        int width = wcwidth(static_cast<wchar_t>(code));
        if (width == 0 && !glyphs.empty()) {
            // A combining mark goes with the glyph before it.
            glyphs.back().text += text.substr(at, length);
        } else if (width > 0 || code >= 0x20) {
            // A newline or tab (width -1, below 0x20) does not get here; other characters of
            // unknown width are kept as one column.
            glyphs.push_back({std::string(text.substr(at, length)), width == 2 ? 2 : 1});
        }
        at += length;
    }
    return glyphs;
}

int TextWidth(std::string_view text) {
    int width = 0;
    for (const Glyph &glyph : SplitGlyphs(text)) {
        width += glyph.width;
    }
    return width;
}

std::vector<std::string> FlowItems(const std::vector<std::string> &items, std::string_view gap,
                                   int width) {
    std::vector<std::string> lines;
    int used = -1;  // columns of the last line; -1 before the first
    int gap_width = TextWidth(gap);
    for (const std::string &item : items) {
        int item_width = TextWidth(item);
        // With width 10 and a gap of 2, items of 2 and 4 columns share a line (8 used); another of
        // 2 would need 12 and starts the next.
        if (used >= 0 && used + gap_width + item_width <= width) {
            lines.back() += std::string(gap) + item;
            used += gap_width + item_width;
            continue;
        }
        // A new line, the item cut where it is wider than one.
        lines.emplace_back();
        used = 0;
        for (const Glyph &glyph : SplitGlyphs(item)) {
            // Without `used > 0`, a wide glyph in a one-column line would leave an empty line
            // before it.
            if (used + glyph.width > width && used > 0) {
                lines.emplace_back();
                used = 0;
            }
            lines.back() += glyph.text;
            used += glyph.width;
        }
    }
    return lines;
}

std::vector<std::string> WrapWords(std::string_view text, int width) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Runs of spaces make no empty words, so they shrink to one gap.
        if (end > at) {
            words.emplace_back(text.substr(at, end - at));
        }
        at = end + 1;
    }
    return FlowItems(words, " ", width);
}

void PutGlyph(ScreenBuffer &screen, int row, int col, std::string_view glyph, int width,
              bool reverse) {
    if (row < 0 || row >= screen.rows || col < 0 || col + width > screen.cols) {
        return;
    }
    CellAt(screen, row, col) = {std::string(glyph), reverse};
    if (width == 2) {
        // Both halves carry the same reverse flag, so a highlight covers the whole glyph.
        CellAt(screen, row, col + 1) = {"", reverse};
    }
}

int PutText(ScreenBuffer &screen, int row, int col, std::string_view text, int end_col,
            bool reverse) {
    for (const Glyph &glyph : SplitGlyphs(text)) {
        // Stops at the first glyph that does not fit, even if a narrower one follows.
        if (col + glyph.width > end_col) {
            break;
        }
        PutGlyph(screen, row, col, glyph.text, glyph.width, reverse);
        col += glyph.width;
    }
    return col;
}

std::string ScreenChanges(const ScreenBuffer &shown, const ScreenBuffer &next,
                          const TerminalSession &session) {
    std::string bytes;
    bool reverse = false;
    for (int row = 0; row < next.rows; row++) {
        // Starting at -1 forces a move before the first glyph written on each row.
        int cursor = -1;  // the column the terminal's cursor is at, on this row
        for (int col = 0; col < next.cols; col++) {
            size_t at = static_cast<size_t>(row) * next.cols + col;
            const ScreenCell &cell = next.cells[at];
            // Cells beyond the end of `shown` count as changed, so an empty buffer leads to a full
            // redraw.
            bool changed = at >= shown.cells.size() || !(shown.cells[at] == cell);
            // The right half of a wide glyph changes with its left half.
            bool wide = col + 1 < next.cols && next.cells[at + 1].glyph.empty();
            if (wide && at + 1 < shown.cells.size() &&
                !(shown.cells[at + 1] == next.cells[at + 1])) {
                changed = true;
            }
            if (!changed || cell.glyph.empty()) {
                continue;
            }
            // Neighbouring changes need no move, as writing a glyph has already advanced the
            // cursor.
            if (cursor != col) {
                bytes += MoveTo(session, row, col);
            }
            if (cell.reverse != reverse) {
                bytes += cell.reverse ? session.strings.reverse : session.strings.plain;
                reverse = cell.reverse;
            }
            bytes += cell.glyph;
            cursor = col + (wide ? 2 : 1);
        }
    }
    // Each call assumes plain output at its start, so reverse must not stay on after the last
    // cell.
    if (reverse) {
        bytes += session.strings.plain;
    }
    return bytes;
}
