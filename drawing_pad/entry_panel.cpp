/*
 * Places, fills and draws the panel for the highlighted candidate. RefreshPanel keeps the finished
 * lines in the state and remembers which character they belong to, so the table is searched only
 * when that character changes. DrawEntryPanel works out the area anew at each call and cuts the
 * stored lines to it, so a new layout needs no new lookup.
 */
#include "entry_panel.h"

#include "entry_text.h"

namespace {

// Columns between the frame and a panel to its right; rows between the
// message or the key help and the panel.
constexpr int kGapCols = 2;
constexpr int kGapRows = 1;

PanelArea Area(int top, int left, int rows, int cols) {
    if (rows < 1 || cols < kMinEntryPanelCols) {
        return {};
    }
    return {top, left, rows, cols};
}

// The line cut to `cols` columns, its last one an ellipsis when it is cut.
std::string Fitted(const std::string &line, int cols) {
    if (TextWidth(line) <= cols) {
        return line;
    }
    std::string cut;
    int width = 0;
    for (const Glyph &glyph : SplitGlyphs(line)) {
        // One column is held back for the ellipsis. With cols 8 and glyphs two columns wide, three
        // fit (6 columns); a fourth would need 8 of the 7 available.
        if (width + glyph.width > cols - 1) {
            break;
        }
        cut += glyph.text;
        width += glyph.width;
    }
    return cut + "…";
}

}  // namespace

PanelArea EntryPanelArea(const PadLayout &layout, int free_row) {
    if (!layout.fits) {
        return {};
    }
    int top = free_row + kGapRows;
    PanelArea beside_or_below =
        Area(top, layout.panel_left, layout.rows - top, layout.cols - layout.panel_left);
    if (layout.panel_beside) {
        return beside_or_below;
    }
    // The 2 stands for the frame's left and right borders, which inner_cols leaves out.
    int right_left = layout.frame_left + layout.inner_cols + 2 + kGapCols;
    PanelArea right =
        Area(layout.frame_top, right_left, layout.inner_rows + 2, layout.cols - right_left);
    // On a tie the area below wins. An area without room has 0 rows and so loses to one that has
    // some.
    return right.rows > beside_or_below.rows ? right : beside_or_below;
}

void RefreshPanel(PadState &state, const LookupTable *table, bool answer_due) {
    if (answer_due && state.candidates.empty()) {
        return;
    }
    std::string codes;
    for (const Candidate &candidate : state.candidates) {
        codes += candidate.shift_jis;
    }
    // The joined codes change with the order too, so a reordered list also moves the highlight
    // back to the first candidate.
    if (codes != state.panel.candidate_codes) {
        state.highlight = 0;
        state.panel.candidate_codes = codes;
    }
    if (state.highlight >= state.candidates.size()) {
        state.highlight = 0;
    }
    // With no candidates the code is empty; that differs from the last character's code, so its
    // lines are cleared below.
    std::string code = state.candidates.empty() ? "" : state.candidates[state.highlight].shift_jis;
    if (code == state.panel.code) {
        return;
    }
    state.panel.code = code;
    state.panel.lines.clear();
    if (table != nullptr && !code.empty()) {
        const Candidate &candidate = state.candidates[state.highlight];
        // LookUp returns one element for each character passed in, so index 0 exists even when the
        // character has no entry.
        state.panel.lines = EntryLines(candidate, LookUp({candidate}, table)[0]);
    }
}

void DrawEntryPanel(ScreenBuffer &screen, const PadLayout &layout, int free_row,
                    const EntryPanel &panel) {
    PanelArea area = EntryPanelArea(layout, free_row);
    int end = area.left + area.cols;
    for (int i = 0; i < area.rows && i < static_cast<int>(panel.lines.size()); i++) {
        PutText(screen, area.top + i, area.left, Fitted(panel.lines[i], area.cols), end);
    }
}
