/*
 * Checks what the pad draws and how little of it is sent to the terminal, along with the reader of
 * the stroke database's sections. A drawing becomes dot patterns through InkDots, and PadScreen
 * lays out a PadState as a ScreenBuffer of glyph cells. ScreenChanges then compares two such
 * buffers and returns the bytes that turn the first into the second. Wide glyphs take two cells,
 * so most of these tests count columns, not characters. The section tests stand apart and work on
 * small files written to a temporary path.
 */
#include "pad_view.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "database_sections.h"
#include "screen_buffer.h"
#include "terminal_session.h"
#include "test_files.h"

namespace {

// A fatal failure in SetUp keeps the test body from running, so a system without C.UTF-8 reports
// that and not a string of wrong widths. The locale belongs to the whole process and is not put
// back afterwards.
class Utf8Locale : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
};

// Plain cursor motion (no terminfo entry).
TerminalSession PlainTerminal() {
    TerminalSession session;
    // Readable markers in place of escape sequences show in the expected output exactly where the
    // style changes.
    session.strings.plain = "<plain>";
    session.strings.reverse = "<rev>";
    return session;
}

TEST(InkDots, DrawsAStrokeAsConnectedDots) {
    PadLayout layout = LayoutFor(9, 10);  // 8 x 4 cells, 16 x 16 dots
    Drawing drawing;
    StartStroke(drawing, {0, 0});
    // Only the two ends are given, in pad points, so the 14 dots between them have to be filled
    // in.
    ExtendStroke(drawing, {255, 0});
    EndStroke(drawing);
    StartStroke(drawing, {255, 255});  // one point: one dot
    EndStroke(drawing);
    std::vector<uint8_t> dots = InkDots(layout, drawing);
    for (int c = 0; c < 8; c++) {
        // The bits are those of Unicode braille patterns: 0x01 is the top left dot, 0x08 the top
        // right and 0x80 the bottom right.
        EXPECT_EQ(dots[c], 0x01 | 0x08) << c;  // both top dots of every cell in the first row
    }
    // One byte a cell, row by row with 8 to a row, so the last cell of the fourth row is at index
    // 31.
    EXPECT_EQ(dots[3 * 8 + 7], 0x80);  // the bottom right dot
    int inked = 0;
    for (uint8_t bits : dots) {
        inked += bits != 0;
    }
    // Eight cells of the line and one of the point; a higher count would mean stray ink.
    EXPECT_EQ(inked, 9);
}

TEST_F(Utf8Locale, PadScreenShowsFrameCandidatesTextAndMessage) {
    PadLayout layout = LayoutFor(12, 20);  // 7 rows, 14 columns inside
    PadState state;
    state.candidates = {{"\x8f\x5c", "十"}, {"\x90\xe7", "千"}};
    state.picked = {{"\x93\xfa", "日"}, {"\x96\x7b", "本"}};
    state.message = "A character has at most 32 strokes.";
    ScreenBuffer screen = PadScreen(layout, state);
    auto row = [&](int r) {
        std::string text;
        for (int c = 0; c < screen.cols; c++) {
            // The second cell of a wide glyph has to hold an empty string, or the rows below would
            // come out longer than expected.
            text += screen.cells[r * screen.cols + c].glyph;
        }
        return text;
    };
    EXPECT_EQ(row(0), "┌─ fude ───────┐    ");
    EXPECT_EQ(row(1), "│              │    ");
    EXPECT_EQ(row(8), "└──────────────┘    ");
    EXPECT_EQ(row(9), "1 十  2 千          ");
    EXPECT_EQ(row(10), "Text: 日本          ");
    // These words take 18 columns, and " most" would make it 23 of 20.
    EXPECT_EQ(row(11), "A character has at  ");  // wrapped, and the screen ends
}

// The screen's rows as text from column `col` on, trailing blanks left out;
// empty rows are left out too.
std::vector<std::string> ScreenRows(const ScreenBuffer &screen, int first_row = 0, int col = 0) {
    std::vector<std::string> rows;
    for (int r = first_row; r < screen.rows; r++) {
        std::string text;
        for (int c = col; c < screen.cols; c++) {
            text += screen.cells[r * screen.cols + c].glyph;
        }
        // For a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // text is erased and the row is dropped.
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) {
            rows.push_back(text);
        }
    }
    return rows;
}

TEST_F(Utf8Locale, TooSmallATerminalIsToldTheSizeItNeedsInFull) {
    // 6 rows are too few for the panel below and 40 columns too few for it beside. The message
    // names columns first, the reverse of LayoutFor's arguments.
    std::vector<std::string> rows = ScreenRows(PadScreen(LayoutFor(6, 40), PadState{}));
    EXPECT_EQ(rows[0], "fude: the terminal is too small for the");
    std::string all;
    for (const std::string &row : rows) {
        // Wrapping took out the space at each break, so joining with one space restores the
        // sentence and shows that none of it was cut off.
        all += (all.empty() ? "" : " ") + row;
    }
    EXPECT_EQ(all,
              "fude: the terminal is too small for the pad (40 x 6): it needs at least 10 x 9 "
              "cells (columns x rows), or 42 x 6 with the panel beside the pad.");
}

TEST_F(Utf8Locale, TheKeyHelpTakesTheRowsThereAre) {
    struct Case {
        int rows, cols;
        std::vector<std::string> help;  // the rows from the message row on
    };
    // Items are two spaces apart. At 60 columns the first five take 54 and "q quit" would make 62,
    // so it moves to the next row. At 8 x 60 the frame takes 14 columns, leaving at most 46: four
    // items take 42, and a fifth would need 54.
    const Case cases[] = {
        // Below the pad, two rows of help where one is too narrow.
        {40,
         60,
         {"1-5 pick  Tab choose  Bksp undo  Esc clear  Enter done",
          "q quit  arrows/hjkl Space: pen"}},
        // Beside the pad: one item a row, or as many as fit where rows are short.
        {24,
         80,
         {"1-5 pick", "Tab choose", "Bksp undo", "Esc clear", "Enter done", "q quit",
          "arrows/hjkl Space: pen"}},
        {8,
         80,
         {"1-5 pick  Tab choose  Bksp undo  Esc clear  Enter done  q quit",
          "arrows/hjkl Space: pen"}},
        {8,
         60,
         {"1-5 pick  Tab choose  Bksp undo  Esc clear",
          "Enter done  q quit  arrows/hjkl Space: pen"}},
    };
    for (const Case &c : cases) {
        PadLayout layout = LayoutFor(c.rows, c.cols);
        ScreenBuffer screen = PadScreen(layout, PadState{});
        EXPECT_EQ(ScreenRows(screen, layout.message_row, layout.panel_left), c.help)
            << c.rows << "x" << c.cols;
    }
}

TEST_F(Utf8Locale, ItemsFlowIntoLinesAndWordsWrap) {
    EXPECT_EQ(FlowItems({"ab", "cd", "ef"}, "  ", 6), (std::vector<std::string>{"ab  cd", "ef"}));
    // An item wider than the line is cut into pieces, and the next item still joins the last piece
    // when it fits: "g h" is exactly 3 wide.
    EXPECT_EQ(FlowItems({"abcdefg", "h"}, " ", 3), (std::vector<std::string>{"abc", "def", "g h"}));
    // The two wide glyphs take 4 columns, so " is" would reach 7 and wraps. The double space
    // shrinks to one.
    EXPECT_EQ(WrapWords("十日 is  two", 6), (std::vector<std::string>{"十日", "is two"}));
    // Empty text gives no lines at all, not one empty line.
    EXPECT_EQ(WrapWords("", 6), std::vector<std::string>{});
}

TEST_F(Utf8Locale, ScreenChangesWriteOnlyWhatChanged) {
    TerminalSession session = PlainTerminal();
    ScreenBuffer before = BlankScreen(3, 10);
    ScreenBuffer after = before;
    EXPECT_EQ(ScreenChanges(before, after, session), "");
    PutText(after, 1, 2, "ab", 10);
    PutText(after, 2, 0, "日x", 10);
    PutGlyph(after, 0, 9, "#", 1, true);
    // Changes come out from the top row down, whatever order they were put in, with cursor
    // positions counted from 1. A style is written only where it differs from the one before, so
    // the last row has none.
    EXPECT_EQ(ScreenChanges(before, after, session),
              "\x1b[1;10H<rev>#\x1b[2;3H<plain>ab\x1b[3;1H日x");
    // A wide glyph replaced by two narrow ones: both halves are written.
    ScreenBuffer later = after;
    PutText(later, 2, 0, "cd", 10);
    // The unchanged "x" after the glyph is not sent again, and no style is written because output
    // starts out as plain.
    EXPECT_EQ(ScreenChanges(after, later, session), "\x1b[3;1Hcd");
}

TEST_F(Utf8Locale, TextIsCutAtTheEndColumnAndWideGlyphsAreNotSplit) {
    ScreenBuffer screen = BlankScreen(1, 5);
    // Two glyphs fill 4 of the 5 columns. The third needs two, so it is left out and the last cell
    // stays blank.
    EXPECT_EQ(PutText(screen, 0, 0, "日本語", 5), 4);
    EXPECT_EQ(screen.cells[4].glyph, " ");
    EXPECT_EQ(TextWidth("a日\u0301b"), 4);  // the mark goes with its glyph
}

TEST(DatabaseSections, ReadsTheStrokeCountsAndRefusesCutRecords) {
    auto record = [](int strokes, const std::string &body) {
        // A header is two four-byte numbers, high byte first: the strokes, then the length of the
        // body. Only the low byte of each is set, which is enough for these small values.
        std::string header(8, '\0');
        header[3] = static_cast<char>(strokes);
        header[7] = static_cast<char>(body.size());
        return header + body;
    };
    std::string terminator(8, '\0');
    std::string good = suite_test::TempPath("good.strokedb");
    // The literal is split because a hex escape takes in every hex digit after it, and F and B are
    // hex digits. The bytes after the terminator must not be read as a record.
    suite_test::WriteFile(good, record(2, std::string("\x8f\x5c"
                                                      "FB",
                                                      4) +
                                              '\0') +
                                    record(32, std::string(1, '\0')) + terminator + "rest");
    SectionCounts counts;
    std::string error;
    ASSERT_TRUE(ReadSectionCounts(good, counts, error)) << error;
    EXPECT_TRUE(counts.test(2));
    EXPECT_TRUE(counts.test(32));
    // The terminator's stroke count of zero is not counted as a section.
    EXPECT_EQ(counts.count(), 2u);

    // An empty file is refused too, since the terminator is required. The third case keeps the 8
    // header bytes and one of the two body bytes, and 33 is one over the largest stroke count.
    const std::pair<std::string, std::string> bad[] = {
        {"", "ends inside a record"},
        {record(2, "ab"), "ends inside a record"},  // no terminator
        {record(2, "ab").substr(0, 9), "ends inside a record"},
        {record(33, "") + terminator, "33 strokes"},
    };
    for (const auto &[bytes, message] : bad) {
        std::string path = suite_test::TempPath("bad.strokedb");
        suite_test::WriteFile(path, bytes);
        EXPECT_FALSE(ReadSectionCounts(path, counts, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    EXPECT_FALSE(ReadSectionCounts(suite_test::TempPath("missing"), counts, error));
    // The text still held the last bad file's message before this call, so finding the new one
    // shows that it was replaced.
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
