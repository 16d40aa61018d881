// The readings panel and what -l, -j and -c write: its place on screens of
// every size, its lines, the highlight, the clipboard's encoding.
#include "entry_panel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "clipboard.h"
#include "entry_text.h"
#include "lookup_map.h"
#include "lookup_samples.h"
#include "pad_view.h"

namespace {

// Sets a UTF-8 character type for the tests that measure or lay out text. When the locale is
// missing, the failed assertion in SetUp keeps the test body from running. The setting holds for
// the whole process and is not put back afterwards.
class PanelText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
};

// Each candidate pairs the Shift-JIS bytes with the same character in UTF-8. The two must agree,
// since the tests expect the JIS number of the one and the U+ number of the other side by side.
const Candidate kWord = {"\x8c\xea", "語"};
const Candidate kTen = {"\x8f\x5c", "十"};

// The glyphs of a row from column `from` on.
std::string Row(const ScreenBuffer &screen, int row, int from = 0) {
    std::string text;
    for (int c = from; c < screen.cols; c++) {
        text += screen.cells[static_cast<size_t>(row) * screen.cols + c].glyph;
    }
    return text;
}

TEST(Clipboard, Base64AndTheControlString) {
    // RFC 4648's test vectors.
    const std::pair<const char *, const char *> cases[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto &[text, encoded] : cases) {
        EXPECT_EQ(Base64(text), encoded) << text;
    }
    // Bytes above 0x7F must not be taken as negative numbers: FF FE splits into the sextets 63, 63
    // and 56, which are "/", "/" and "4", and one "=" fills up the group.
    EXPECT_EQ(Base64("\xff\xfe"), "//4=");
    // The text is encoded as its UTF-8 bytes, E8 AA 9E, which give "6Kqe"; the sequence is OSC 52
    // for selection c, ended by BEL.
    EXPECT_EQ(ClipboardSequence("語"), "\x1b]52;c;6Kqe\x07");
}

TEST(LookupMap, PathBesideTheDatabase) {
    // The ending .strokedb is replaced, while another name gets .lookup added after its own
    // ending. A name that is nothing but .strokedb has no stem to keep, so it is added to as well.
    EXPECT_EQ(LookupPathFor("data/kanji.strokedb"), "data/kanji.lookup");
    EXPECT_EQ(LookupPathFor("/x/my.db"), "/x/my.db.lookup");
    EXPECT_EQ(LookupPathFor(".strokedb"), ".strokedb.lookup");
}

TEST(LookupMap, OpensTheShippedFileAndRefusesOthers) {
    LookupMap lookup;
    std::string error;
    ASSERT_TRUE(LookupOpen(lookup, std::string(SUITE_SOURCE_DIR) + "/data/kanji.lookup", error))
        << error;
    // The table is keyed by the Shift-JIS code as one number, lead byte first. The assertion stops
    // the test before the next line dereferences an empty result.
    ASSERT_TRUE(lookup.table.Find(0x8cea));
    EXPECT_EQ(lookup.table.Find(0x8cea)->meanings.at(0), "word");
    // The same map is opened again while it still holds the shipped file; the failed open must
    // leave it closed, as the check of lookup.open shows.
    EXPECT_FALSE(LookupOpen(lookup, "/nonexistent.lookup", error));
    EXPECT_NE(error.find("/nonexistent.lookup"), std::string::npos);
    EXPECT_FALSE(lookup.open);
    EXPECT_FALSE(LookupOpen(lookup, SUITE_SOURCE_DIR, error));  // a folder
    EXPECT_FALSE(LookupOpen(lookup, std::string(SUITE_SOURCE_DIR) + "/data/kanji.strokedb", error));
    EXPECT_NE(error.find("not a lookup file"), std::string::npos) << error;
    LookupClose(lookup);
}

TEST_F(PanelText, EntryLinesForKanjiKanaAndTheUnknown) {
    // 24-76 follows from the bytes 8C EA: the lead byte covers rows 23 and 24, a trail byte from
    // 0x9F up means the even one, and 0xEA - 0x9F + 1 = 76.
    EXPECT_EQ(EntryLines(kWord, WordEntry()),
              (std::vector<std::string>{"語", "on  ゴ", "kun かた.る、かた.らう",
                                        "word; speech; language", "14 strokes, grade 2, JLPT 4",
                                        "frequency 301", "JIS 24-76  U+8A9E"}));
    // Filled in by hand with no readings, meanings or stroke count; fields left at their defaults
    // must add no line.
    LookupEntry tsu;
    tsu.code_point = U'\u30c3';
    tsu.kind = CharacterKind::kKatakana;
    tsu.small = true;
    tsu.romaji = "tsu";
    EXPECT_EQ(EntryLines({"\x83\x62", "ッ"}, tsu),
              (std::vector<std::string>{"ッ", "small katakana tsu", "JIS 5-35  U+30C3"}));
    // 1-91 comes from the trail byte 0x9B: 0x9B - 0x40 + 1 = 92, less one because 0x7F is skipped
    // as a trail byte.
    EXPECT_EQ(EntryLines({"\x81\x9b", "○"}, std::nullopt),
              (std::vector<std::string>{"○", "not in the dictionary", "JIS 1-91  U+25CB"}));
    // Without a lookup file the codes are still known.
    EXPECT_EQ(EntryLines({"\x81\x9b", "○"}, std::nullopt, false),
              (std::vector<std::string>{"○", "readings are not available", "JIS 1-91  U+25CB"}));
}

TEST_F(PanelText, BlocksAndJsonOfThePickedCharacters) {
    std::vector<Candidate> picked = {kWord, kTen};
    // Entries go with the picked characters by position, so both lists need the same length and
    // order; nullopt marks a character the dictionary does not have.
    std::vector<std::optional<LookupEntry>> entries = {WordEntry(), std::nullopt};
    std::string blocks = EntryBlocks(picked, entries);
    EXPECT_EQ(blocks.substr(0, blocks.find('\n')), "語");
    // An empty line parts two blocks, and the last line of a block ends with a newline too.
    EXPECT_NE(blocks.find("JIS 24-76  U+8A9E\n\n十\nnot in the dictionary\n"), std::string::npos)
        << blocks;
    std::string json = EntriesJson(picked, entries);
    EXPECT_NE(json.find("\"kun\": [\"かた.る\", \"かた.らう\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"character\": \"十\", \"shift_jis\": \"8F5C\", \"jis\": \"29-29\", "
                        "\"unicode\": \"U+5341\", \"in_dictionary\": false}"),
              std::string::npos)
        << json;
    LookupEntry odd = WordEntry();
    // The meaning is say "hi\" with the quotes and the backslash in it. In the JSON each of the
    // three gets a backslash in front, or the string would end too early.
    odd.meanings = {"say \"hi\\\""};
    EXPECT_NE(EntriesJson({kWord}, {odd}).find("[\"say \\\"hi\\\\\\\"\"]"), std::string::npos);
    EXPECT_EQ(EntriesJson({}, {}), "[]\n");
}

TEST(Highlight, TabAndShiftTabGoRound) {
    PadState state;
    MoveHighlight(state, 1);  // no candidates: nothing moves
    EXPECT_EQ(state.highlight, 0u);
    state.candidates = {kWord, kTen, {"\x83\x62", "ッ"}};
    // Starting from 0, the third step forward wraps from 2 to 0 and the first step back wraps from
    // 0 to 2.
    const int steps[] = {1, 1, 1, -1, -1};
    const size_t expected[] = {1, 2, 0, 2, 1};
    for (size_t i = 0; i < std::size(steps); i++) {
        MoveHighlight(state, steps[i]);
        EXPECT_EQ(state.highlight, expected[i]) << i;
    }
}

TEST(Highlight, NewCandidatesStartAtTheFirstAndTheSameOnesStay) {
    PadState state;
    state.candidates = {kWord, kTen};
    RefreshPanel(state, nullptr, false);
    MoveHighlight(state, 1);
    RefreshPanel(state, nullptr, false);
    EXPECT_EQ(state.highlight, 1u);
    EXPECT_TRUE(state.panel.lines.empty());  // no table, no panel
    state.candidates.clear();
    // Waiting with an empty list must not make the panel forget which candidates it last showed;
    // when the same ones come back, the highlight is still on the second.
    RefreshPanel(state, nullptr, true);  // waiting for the answer
    state.candidates = {kWord, kTen};
    RefreshPanel(state, nullptr, false);
    EXPECT_EQ(state.highlight, 1u);
    // The same characters in another order count as a new list, so the highlight goes back to the
    // first.
    state.candidates = {kTen, kWord};
    RefreshPanel(state, nullptr, false);
    EXPECT_EQ(state.highlight, 0u);
}

// On every screen size the panel stays inside the screen, clear of the
// pad's frame, and writes only on cells that are blank without it: never on
// the pad, the candidates, the text, the message or the key help.
TEST_F(PanelText, PanelFitsEverySizeAndWritesOnlyOnBlankCells) {
    std::vector<std::string> lines(30, "");
    for (size_t i = 0; i < lines.size(); i++) {
        // More than 400 columns, wider than the widest screen tried (300), so that a line which is
        // not cut would run out of any panel.
        lines[i] = "panel line " + std::to_string(i) + std::string(400, 'x');
    }
    int shown = 0;
    for (int rows = 1; rows <= 100; rows += 7) {
        for (int cols = 1; cols <= 300; cols += 13) {
            PadLayout layout = LayoutFor(rows, cols);
            SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols));
            PanelArea area = EntryPanelArea(layout, layout.message_row + 1);
            if (area.rows > 0) {
                ASSERT_TRUE(layout.fits);
                EXPECT_GE(area.top, 0);
                EXPECT_LE(area.top + area.rows, rows);
                EXPECT_GE(area.cols, kMinEntryPanelCols);
                EXPECT_LE(area.left + area.cols, cols);
                // The inner cells lie between two border columns: with the frame at 0 and 10 inner
                // columns, the right border is column 11. The bottom border is found the same way.
                int frame_right = layout.frame_left + layout.inner_cols + 1;
                int frame_bottom = layout.frame_top + layout.inner_rows + 1;
                EXPECT_TRUE(area.left > frame_right || area.top > frame_bottom);
            }
            for (const char *message : {"",
                                        "A message long enough to take more than one line "
                                        "beside the pad, and more than one below it too."}) {
                PadState state;
                state.candidates = {kWord, kTen};
                state.message = message;
                // Both screens are drawn from the same state but for the panel's lines, so any
                // cell that differs was written by the panel.
                ScreenBuffer without = PadScreen(layout, state);
                state.panel.lines = lines;
                ScreenBuffer with = PadScreen(layout, state);
                for (size_t c = 0; c < without.cells.size(); c++) {
                    // The second cell of a wide character has an empty glyph, not a space, so it
                    // counts as taken and must stay unchanged too.
                    if (without.cells[c].glyph != " ") {
                        ASSERT_EQ(with.cells[c], without.cells[c]) << "cell " << c;
                    }
                }
                // Adds 1 for each screen on which the panel changed something. The loops draw 720
                // pairs of screens (15 heights, 24 widths, 2 messages), and the count at the end
                // keeps the test from passing with a panel that is never shown.
                shown += with.cells != without.cells;
            }
        }
    }
    EXPECT_GT(shown, 100);
}

TEST_F(PanelText, PanelLinesAreCutWithAnEllipsis) {
    PadLayout layout = LayoutFor(24, 80);  // the key help one item a line beside the pad
    PanelArea area = EntryPanelArea(layout, layout.message_row + static_cast<int>(kKeyHelpItems));
    // At least seven rows, one for each line of the entry, so the row of meanings read below is on
    // the screen.
    ASSERT_GT(area.rows, 6);
    PadState state;
    state.candidates = {kWord};
    LookupEntry word = WordEntry();
    // Fifty meanings come to several hundred columns, far more than the 80 of the screen.
    word.meanings.assign(50, "speech");
    state.panel.lines = EntryLines(kWord, word);
    ScreenBuffer screen = PadScreen(layout, state);
    // The meanings are the fourth line of the entry, after the character, on and kun. The row is
    // read from column 0, so its width is that of the whole screen.
    std::string meanings = Row(screen, area.top + 3);
    // The ellipsis is three bytes in UTF-8 but one column wide.
    EXPECT_EQ(meanings.substr(meanings.size() - 3), "…");
    EXPECT_EQ(TextWidth(meanings), 80);
    // 語 fills two columns but adds its glyph only once, so area.cols - 2 spaces follow it.
    EXPECT_EQ(Row(screen, area.top, area.left), "語" + std::string(area.cols - 2, ' '));
}

}  // namespace
