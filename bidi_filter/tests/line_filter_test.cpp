// The line filter end to end: the built binary on small inputs, comparing
// the output bytes, standard error and the exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_files.h"
#include "visorder_run.h"

using namespace std::string_literals;

namespace {

// shin lamed vav final-mem, in logical order, and as displayed.
const std::string shalom_utf8 = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
// One byte a letter: F9 is E0 + 19 (hex), so it decodes to 05D0 + 19 = 05E9, the same shin that
// UTF-8 writes as D7 A9. Input in either form must give the same output.
const std::string shalom_iso = "\xf9\xec\xe5\xed";
// Reversed by character, not by byte: each D7 stays in front of its second byte.
const std::string shalom_visual_utf8 = "\xd7\x9d\xd7\x95\xd7\x9c\xd7\xa9";
const std::string shalom_visual_iso = "\xed\xe5\xec\xf9";

// shin qamats shin-dot lamed vav holam final-mem; as displayed, the marks
// stay after their letters.
const std::string pointed_shalom = "\xd7\xa9\xd6\xb8\xd7\x81\xd7\x9c\xd7\x95\xd6\xb9\xd7\x9d";
// Seven characters in fourteen bytes, but four columns in UTF-8 output, where marks take none: at
// -w 10 six blanks remain. In ISO output the three marks become question marks of one column each,
// so seven columns are used and three blanks remain. Lines are cut in logical order before they
// are reversed: at -w 2 the first line gets shin and lamed with their marks, and the lamed is then
// shown first.
const std::string pointed_shalom_visual =
    "\xd7\x9d\xd7\x95\xd6\xb9\xd7\x9c\xd7\xa9\xd6\xb8\xd7\x81";
// Three wide characters (U+65E5 U+672C U+8A9E).
const std::string kanji3 = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";

// The combining acute accent.
const std::string acute = "\xcc\x81";

// Repeats pieces of several bytes, which the count constructor of std::string cannot do; a count
// of zero gives an empty string. With 63 embeddings, only the first 60 nest, and the isolate after
// them is ignored together with its PDI. The letter inside is then no longer hidden from the
// paragraph direction and makes the line right to left. With 4097 accents after one letter, 4096
// stay on its line and the last one starts the next.
std::string repeated(const std::string &piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; i++)
        text += piece;
    return text;
}

// The padding of a right-to-left line is the width less the columns of its text, not its bytes:
// the four letters of shalom_utf8 are eight bytes and get 10 - 4 = 6 blanks. A wide character
// counts as two, so four letters, a blank and one wide character leave 10 - 7 = 3. Without -w the
// line has 80 columns, hence the 78 blanks before a text of two.
std::string spaces(size_t count) {
    return std::string(count, ' ');
}

// One run of the binary and all it should write. The locale comes last because it alone has a
// default, which lets most rows leave it out.
struct filter_case {
    const char *name;
    // The width is set by -w, and -j turns off the padding of right-to-left lines. Without -l a
    // direction holds until an empty line: "abc" right after a Hebrew line is still padded to the
    // right edge, and only the "abc" after the empty line starts at the left. With -l each line
    // finds its own direction, but the pieces of a cut line share one: at -w 4 the rest " abc" of
    // a Hebrew line comes out as "abc ".
    std::vector<std::string> arguments;
    // May hold NUL bytes, but only from a literal with the s suffix: "a\0b\n"s has four bytes,
    // while the plain literal would end after the a. A hex escape also takes in every hex digit
    // after it, so literals are split where a digit or a letter from a to f follows: "\xb0" "a" is
    // two bytes, but joined it would be one value too large for a char.
    std::string input;
    std::string expected;
    // Chooses the encoding of the output only: UTF-8 by default, ISO-8859-8 in "C". Input may mix
    // both encodings in either locale, as where two ISO letters are followed by two in UTF-8.
    const char *locale = "C.UTF-8";
};

// Test names and failure reports show the case's name, not its bytes.
void PrintTo(const filter_case &c, std::ostream *os) {
    *os << c.name;
}

// Holds no state, and each case starts a process of its own, so a direction or style left open by
// one input cannot reach the next case.
class FilterCase : public testing::TestWithParam<filter_case> {};

TEST_P(FilterCase, WritesExpectedBytes) {
    const filter_case &c = GetParam();
    // Ends the test here, so that a locale missing on the machine is reported as such and not as a
    // puzzling difference in bytes.
    ASSERT_TRUE(locale_installed(c.locale));
    suite_test::RunResult result = run_in_locale(c.locale, c.arguments, c.input);
    // These three checks do not stop at a failure, so wrong output is reported together with the
    // error text and status that may explain it.
    EXPECT_EQ(result.out, c.expected);
    // Holds for the malformed inputs too: lone bytes and cut escape sequences come out as text,
    // without a message and with status 0.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// In "a\tbc\tef" the first tab starts at column 1 and gives 7 blanks, the second at column 10 and
// gives 6. After nine letters at -w 10 a tab gets just the one column left. ESC [K between b and c
// moves to the start of its line, and ESC [2J after the c waits past the empty line for the next
// letter. The longest string sequence has 4096 bytes before its BEL, "0;" and 4094 x; one more
// makes it text that takes columns, so that case needs -w 5000 to stay on one line.
const filter_case filter_cases[] = {
    // Lines and cutting.
    {"EmptyInputWritesNothing", {"-w", "10"}, "", ""},
    {"LastLineWithoutLineFeedIsEnded", {"-w", "10"}, "abc", "abc\n"},
    {"TwoLineFeedsGiveOneEmptyLine", {"-w", "10"}, "abc\n\n", "abc\n\n"},
    {"LeadingEmptyLinesAreWritten", {"-w", "10"}, "\n\nabc\n", "\n\nabc\n"},
    {"LineOfExactlyTheWidthAddsNoEmptyLine", {"-w", "3"}, "abc\n", "abc\n"},
    {"LongLineIsCutAtTheWidth", {"-w", "3"}, "abcdefg\n", "abc\ndef\ng\n"},
    {"EmptyLineAfterFullLineIsKept", {"-w", "3"}, "abc\n\nd\n", "abc\n\nd\n"},
    {"WidthOneGivesOneCharacterPerLine",
     {"-w", "1"},
     "\xd7\x90\xd7\x91"
     "c\n",
     "\xd7\x90\n\xd7\x91\nc\n"},
    // Carriage returns.
    {"CarriageReturnsVanish", {"-w", "10"}, "ab\r\ncd\r\n", "ab\ncd\n"},
    {"CarriageReturnsDoNotCountTowardsTheWidth", {"-w", "3"}, "a\rb\rc\rd\n", "abc\nd\n"},
    {"LineOfCarriageReturnsEndsAParagraph",
     {"-w", "10"},
     shalom_utf8 + "\r\n\r\r\n123\r\n",
     spaces(6) + shalom_visual_utf8 + "\n\n" + spaces(7) + "123\n"},
    // Decoding.
    {"IsoHebrewIsReorderedAndRightAligned",
     {"-w", "10"},
     shalom_iso + "\n",
     spaces(6) + shalom_visual_utf8 + "\n"},
    {"Utf8HebrewIsReorderedAndRightAligned",
     {"-w", "10"},
     shalom_utf8 + "\n",
     spaces(6) + shalom_visual_utf8 + "\n"},
    // The padding fills the line to the last column, and a full line has none.
    {"RightToLeftLineOneColumnShortGetsOneBlank",
     {"-w", "5"},
     shalom_utf8 + "\n",
     " " + shalom_visual_utf8 + "\n"},
    {"RightToLeftLineOfTheWidthGetsNoBlank",
     {"-w", "4"},
     shalom_utf8 + "\n",
     shalom_visual_utf8 + "\n"},
    {"NoAlignmentWithJ", {"-w", "10", "-j"}, shalom_utf8 + "\n", shalom_visual_utf8 + "\n"},
    {"IsoOutputInTheCLocale",
     {"-w", "10"},
     shalom_utf8 + "\n",
     spaces(6) + shalom_visual_iso + "\n",
     "C"},
    {"MixedEncodingsInOneLine",
     {"-w", "10", "-j"},
     "\xf9\xec"
     "\xd7\x95\xd7\x9d\n",
     shalom_visual_utf8 + "\n"},
    {"LoneByteBeforeLineFeed", {}, "\xb0\n", "\xc2\xb0\n"},
    {"LoneByteBeforeAscii",
     {},
     "\xb0"
     "a\n",
     "\xc2\xb0"
     "a\n"},
    {"LoneByteBeforeLeadByte", {}, "\xb0\xc3\xa9\n", "\xc2\xb0\xc3\xa9\n"},
    {"LoneByteAtEndOfInput", {}, "a\xb0", "a\xc2\xb0\n"},
    {"TwoSymbolBytesFormOneSequence", {}, "\xab\xb0\n", "\xcb\xb0\n"},
    {"MultiplicationSignByte",
     {},
     "2\xaa"
     "3\n",
     "2\xc3\x97"
     "3\n"},
    {"DoubleLowLineByte", {}, "\xdf\n", "\xe2\x80\x97\n"},
    {"NulBytesAreKept", {}, "a\0b\n"s, "a\0b\n"s},
    {"NulBytesAreKeptInIsoOutput",
     {},
     "a\0"s + shalom_iso + "\n",
     "a\0"s + shalom_visual_iso + "\n",
     "C"},
    // Three- and four-byte sequences.
    {"ShekelSignEnDashAndQuotes",
     {"-w", "30"},
     "\xd7\x9e\xd7\x97\xd7\x99\xd7\xa8: 20 \xe2\x82\xaa \xe2\x80\x93 "
     "\xe2\x80\x9c\xd7\x9e\xd7\x91\xd7\xa6\xd7\xa2\xe2\x80\x9d\n",
     spaces(11) + "\xe2\x80\x9d\xd7\xa2\xd7\xa6\xd7\x91\xd7\x9e\xe2\x80\x9c \xe2\x80\x93 "
                  "\xe2\x82\xaa 20 :\xd7\xa8\xd7\x99\xd7\x97\xd7\x9e\n"},
    {"ShekelSignInIsoOutputIsAQuestionMark", {"-w", "10"}, "20 \xe2\x82\xaa\n", "20 ?\n", "C"},
    {"FourByteSequenceIsOneWideCharacter",
     {"-w", "3"},
     "a\xf0\x9f\x98\x80"
     "b\n",
     "a\xf0\x9f\x98\x80\nb\n"},
    {"PresentationFormIsDecoded", {"-w", "10", "-j"}, "\xef\xac\xaa\n", "\xef\xac\xaa\n"},
    // Bidi controls steer the reordering and are not written.
    {"RightToLeftMarkIsNotWritten", {"-w", "10"}, "abc\xe2\x80\x8f\n", "abc\n"},
    {"IsoMarkBytesAreNotWritten", {"-w", "10"}, "abc\xfd\xfe\n", "abc\n"},
    {"IsoMarkBytesAreNotWrittenInIsoOutput", {"-w", "10"}, "abc\xfd\xfe\n", "abc\n", "C"},
    {"OverrideReversesLatin",
     {"-w", "10"},
     "\xe2\x80\xae"
     "abc\xe2\x80\xac\n",
     "cba\n"},
    {"OverrideInIsoOutput",
     {"-w", "10"},
     "\xe2\x80\xae"
     "abc\xe2\x80\xac\n",
     "cba\n",
     "C"},
    {"IsolateHidesItsTextFromTheParagraphDirection",
     {"-w", "20"},
     "\xe2\x81\xa7" + shalom_utf8 + "\xe2\x81\xa9 abc\n",
     shalom_visual_utf8 + " abc\n"},
    {"MarkBeforeNeutralTextSetsTheDirection",
     {"-w", "10"},
     "\xe2\x80\x8f"
     "123\n",
     spaces(7) + "123\n"},
    {"ControlsTakeNoColumn",
     {"-w", "3"},
     "a\xe2\x80\x8e"
     "bc\xe2\x80\x8e"
     "d\n",
     "abc\nd\n"},
    // Past 60 levels of nesting, the controls no longer nest (fribidi
    // crashes on a bracket after an isolate at its deepest level).
    {"NestingDeeperThanAnyTextIsLaidOut",
     {},
     repeated("\xe2\x80\xaa", 63) + "\xe2\x81\xa7\xd7\xa9\xe2\x81\xa9[\n",
     spaces(78) + "\xd7\xa9[\n"},
    // Columns: combining marks take none, wide characters two.
    {"PointedTextIsAlignedByItsLetters",
     {"-w", "10"},
     pointed_shalom + "\n",
     spaces(6) + pointed_shalom_visual + "\n"},
    {"PointedLetterIsNeverCutFromItsMarks",
     {"-w", "1", "-j"},
     pointed_shalom + "\n",
     "\xd7\xa9\xd6\xb8\xd7\x81\n\xd7\x9c\n\xd7\x95\xd6\xb9\n\xd7\x9d\n"},
    {"CutAfterTheMarksOfTheLastLetter",
     {"-w", "2", "-j"},
     pointed_shalom + "\n",
     "\xd7\x9c\xd7\xa9\xd6\xb8\xd7\x81\n\xd7\x9d\xd7\x95\xd6\xb9\n"},
    {"MarksInIsoOutputAreQuestionMarksOfOneColumn",
     {"-w", "10"},
     pointed_shalom + "\n",
     spaces(3) + "\xed\xe5?\xec\xf9??\n",
     "C"},
    // A run of marks longer than any real text goes on in the next line.
    {"RunOfMarksGoesOnInTheNextLinePastItsLimit",
     {"-w", "10"},
     "a" + repeated(acute, 4097) + "\n",
     "a" + repeated(acute, 4096) + "\n" + acute + "\n"},
    {"MarkAtTheStartOfALine",
     {"-w", "10"},
     "\xcc\x81"
     "a\n",
     "\xcc\x81"
     "a\n"},
    {"WideCharactersTakeTwoColumns",
     {"-w", "4"},
     kanji3 + "\n",
     kanji3.substr(0, 6) + "\n" + kanji3.substr(6) + "\n"},
    {"WideCharacterThatDoesNotFitStartsTheNextLine",
     {"-w", "3"},
     "ab" + kanji3.substr(0, 3) + "\n",
     "ab\n" + kanji3.substr(0, 3) + "\n"},
    {"WideCharacterWiderThanTheLineStandsAlone",
     {"-w", "1"},
     kanji3.substr(0, 6) + "\n",
     kanji3.substr(0, 3) + "\n" + kanji3.substr(3, 3) + "\n"},
    {"WideCharactersInAlignment",
     {"-w", "10"},
     shalom_utf8 + " " + kanji3.substr(0, 3) + "\n",
     spaces(3) + kanji3.substr(0, 3) + " " + shalom_visual_utf8 + "\n"},
    // Direction.
    {"LatinFirstIsLeftToRight",
     {"-w", "20"},
     "abc " + shalom_utf8 + "\n",
     "abc " + shalom_visual_utf8 + "\n"},
    {"ParagraphKeepsItsDirection",
     {"-w", "10"},
     shalom_utf8 + "\nabc\n\nabc\n",
     spaces(6) + shalom_visual_utf8 + "\n" + spaces(7) + "abc\n\nabc\n"},
    {"PerLineFindsEachLinesDirection",
     {"-l", "-w", "10"},
     shalom_utf8 + "\nabc\n",
     spaces(6) + shalom_visual_utf8 + "\nabc\n"},
    {"CutLineGoesOnInItsDirection",
     {"-l", "-w", "4"},
     shalom_utf8 + " abc\n",
     shalom_visual_utf8 + "\nabc \n"},
    {"DigitsAtTheStartAreLeftToRight", {"-w", "10"}, "123\n", "123\n"},
    {"NeutralLineDoesNotWaitForTheParagraph",
     {"-w", "10"},
     "123\n" + shalom_utf8 + "\n",
     "123\n" + spaces(6) + shalom_visual_utf8 + "\n"},
    {"DigitsAfterRightToLeftParagraphAreRightAligned",
     {"-w", "10"},
     shalom_utf8 + "\n\n123\n",
     spaces(6) + shalom_visual_utf8 + "\n\n" + spaces(7) + "123\n"},
    {"PerLineFallbackIsTheLastLinesDirection",
     {"-l", "-w", "10"},
     shalom_utf8 + "\n123\nabc\n123\n",
     spaces(6) + shalom_visual_utf8 + "\n" + spaces(7) + "123\nabc\n123\n"},
    // Escape sequences: SGR and hyperlinks follow their characters, each
    // line standing alone; other sequences go to the start of the line of
    // the next character.
    {"SgrFollowsItsWordIntoItsVisualPlace",
     {"-w", "20"},
     "\x1b[31m" + shalom_utf8 + "\x1b[0m world\n",
     spaces(10) + "world \x1b[31m" + shalom_visual_utf8 + "\x1b[0m\n"},
    {"SgrCarriesOverLineFeedsAndCuts",
     {"-w", "2"},
     "\x1b[1mab\ncd\x1b[0mef\n",
     "\x1b[1mab\x1b[0m\n\x1b[1mcd\x1b[0m\nef\n"},
    {"ChangeThatAddsWritesTheAddition",
     {},
     "\x1b[1ma\x1b[31mb\x1b[0m\n",
     "\x1b[1ma\x1b[31mb\x1b[0m\n"},
    {"ChangeThatTakesAwayResetsFirst",
     {},
     "\x1b[1;31ma\x1b[22mb\x1b[39mc\n",
     "\x1b[1;31ma\x1b[0;31mb\x1b[0mc\n"},
    {"ColoursKeepTheirForms",
     {},
     "\x1b[38;5;196ma\x1b[38:2::1:2:3mb\x1b[92;48;2;4;5;6mc\x1b[0;103md\x1b[m\n",
     "\x1b[38;5;196ma\x1b[38;2;1;2;3mb\x1b[92;48;2;4;5;6mc\x1b[0;103md\x1b[0m\n"},
    {"EveryAttribute",
     {},
     "\x1b[1;2;3;4;5;7;8;9ma\x1b[23;24;25;27;28;29mb\x1b[4:3mc\x1b[4:0md\n",
     "\x1b[1;2;3;4;5;7;8;9ma\x1b[0;1;2mb\x1b[4mc\x1b[0;1;2md\x1b[0m\n"},
    {"UnknownSgrParametersAreLeftOut", {}, "\x1b[53;1;58:5:3ma\n", "\x1b[1ma\x1b[0m\n"},
    {"SgrThatChangesNothingWritesNothing", {}, "\x1b[0ma\x1b[m\x1b[;mb\n", "ab\n"},
    {"SgrWithAPrivateMarkerIsAnOtherSequence", {}, "a\x1b[>4;2mb\n", "\x1b[>4;2mab\n"},
    {"EightBitIntroducers",
     {},
     "\xc2\x9b"
     "4ma\x9b"
     "0m \xc2\x9d"
     "8;;u\xc2\x9c"
     "b\x1b]8;;\x07\n",
     "\x1b[4ma\x1b[0m \x1b]8;;u\x1b\\b\x1b]8;;\x1b\\\n"},
    {"HyperlinkIsClosedAndOpenedOnEveryLine",
     {},
     "\x1b]8;id=1;http://a\x1b\\ab\ncd\x1b]8;;\x1b\\e\n",
     "\x1b]8;id=1;http://a\x1b\\ab\x1b]8;;\x1b\\\n"
     "\x1b]8;id=1;http://a\x1b\\cd\x1b]8;;\x1b\\e\n"},
    {"HyperlinkAndSgrCloseTogether",
     {},
     "\x1b]8;;u\x07\x1b[7mab\n",
     "\x1b]8;;u\x1b\\\x1b[7mab\x1b]8;;\x1b\\\x1b[0m\n"},
    {"PaddingHasNoStyle",
     {"-w", "6"},
     "\x1b[44m" + shalom_utf8 + "\n",
     "  \x1b[44m" + shalom_visual_utf8 + "\x1b[0m\n"},
    {"OtherSequencesStartTheLineOfTheNextCharacter",
     {"-w", "6"},
     "ab\x1b[Kc\x1b[2J\n\n" + shalom_utf8 + "\x1b]0;t\x07\n",
     "\x1b[Kabc\n\n\x1b[2J  " + shalom_visual_utf8 + "\n\x1b]0;t\x07"},
    {"OtherSequenceAfterACutGoesWithTheNextLine",
     {"-w", "2"},
     "ab\x1b"
     "7cd\n",
     "ab\n\x1b"
     "7cd\n"},
    {"LineOfSequencesOnlyIsAnEmptyLine",
     {"-w", "10"},
     shalom_utf8 + "\n\x1b[1m\n123\x1b[m\n",
     spaces(6) + shalom_visual_utf8 + "\n\n" + spaces(7) + "\x1b[1m123\x1b[0m\n"},
    {"SequencesNeverCountTowardsTheWidth",
     {"-w", "3"},
     "a\x1b[1mb\x1b[0;4mc\x1b(Bd\n",
     "a\x1b[1mb\x1b[0;4mc\x1b[0m\n\x1b(B\x1b[4md\x1b[0m\n"},
    {"SequencesInIsoOutput",
     {"-w", "6"},
     "\x1b[31m" + shalom_utf8 + "\x1b]8;;u\x07x\n",
     " \x1b]8;;u\x1b\\\x1b[31mx\x1b]8;;\x1b\\" + shalom_visual_iso + "\x1b[0m\n",
     "C"},
    // Cut and malformed sequences are text, and what stopped them is read
    // afresh.
    {"EscapeBeforeANonAsciiCharacterIsText", {"-j"}, "a\x1b\xd7\xa9\n", "a\x1b\xd7\xa9\n"},
    {"ControlSequenceCutByTheLineEnd", {}, "a\x1b[12\nb\n", "a\x1b[12\nb\n"},
    {"ControlSequenceCutByTheEndOfInput", {}, "a\x1b[3", "a\x1b[3\n"},
    {"ParameterAfterAnIntermediateIsText", {}, "\x1b[ 1mx\n", "\x1b[ 1mx\n"},
    {"StringWithoutItsEndBeforeTheLineFeed",
     {},
     "\x1b]0;title\nb\x1b[1mc\n",
     "\x1b]0;title\nb\x1b[1mc\x1b[0m\n"},
    {"EscapeInAStringThatEndsNothing", {}, "\x1b]0;t\x1b[1mb\n", "\x1b]0;t\x1b[1mb\x1b[0m\n"},
    {"StringOfTheLongestLengthIsASequence",
     {},
     "\x1b]0;" + std::string(4094, 'x') + "\x07y\n",
     "\x1b]0;" + std::string(4094, 'x') + "\x07y\n"},
    {"TextOfAStringCutByTheWidthKeepsItsOrder",
     {"-w", "3", "-j"},
     "\x1b]abcdef\n",
     "\x1b]a\nbcd\nef\n"},
    {"EscapeOfAStringCutByTheWidthKeepsItsPlace",
     {"-w", "2", "-j"},
     "ab\x1b]cd\n",
     "ab\n\x1b]\ncd\n"},
    {"LongerStringIsText",
     {"-w", "5000"},
     "\x1b]0;" + std::string(4095, 'x') + "\x07y\n",
     "\x1b]0;" + std::string(4095, 'x') + "\x07y\n"},
    // Tabs go to the next multiple of 8 columns from the start of the line,
    // as blanks in the tab's style, in the tab's visual place.
    {"TabTakesTheColumnsToTheNextStop", {}, "a\tbc\tef\n", "a       bc      ef\n"},
    {"TabsSeparateRightToLeftCells",
     {"-w", "20"},
     "\xd7\xa9\xd7\x9d\t12\t\xd7\x90\n",
     spaces(3) + "\xd7\x90" + spaces(6) + "12" + spaces(6) + "\xd7\x9d\xd7\xa9\n"},
    {"TabStopsNeverPastTheWidth", {"-w", "10"}, "abcdefghi\tj\n", "abcdefghi \nj\n"},
    {"TabInAFullLineStartsTheNext",
     {"-w", "8"},
     "abcdefgh\tx\n",
     "abcdefgh\n" + spaces(8) + "\nx\n"},
    {"TabInItsStyle", {}, "a\x1b[4m\tb\x1b[0m\n", "a\x1b[4m       b\x1b[0m\n"},
};

// A single row can be run by its name, as in
// --gtest_filter=Visorder/FilterCase.WritesExpectedBytes/TabInItsStyle, so renaming a row changes
// the filter that selects it.
INSTANTIATE_TEST_SUITE_P(Visorder, FilterCase, testing::ValuesIn(filter_cases),
                         [](const testing::TestParamInfo<filter_case> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
