// The line filter end to end: the built binary on small inputs, comparing
// the output bytes, standard error and the exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_visorder.h"

using namespace std::string_literals;

namespace {

// shin lamed vav final-mem, in logical order, and as displayed.
const std::string shalom_utf8 = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
const std::string shalom_iso = "\xf9\xec\xe5\xed";
const std::string shalom_visual_utf8 = "\xd7\x9d\xd7\x95\xd7\x9c\xd7\xa9";
const std::string shalom_visual_iso = "\xed\xe5\xec\xf9";

std::string spaces(size_t count) {
    return std::string(count, ' ');
}

struct filter_case {
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;
    const char *locale = "C.UTF-8";
};

// Test names and failure reports show the case's name, not its bytes.
void PrintTo(const filter_case &c, std::ostream *os) {
    *os << c.name;
}

class FilterCase : public testing::TestWithParam<filter_case> {};

TEST_P(FilterCase, WritesExpectedBytes) {
    const filter_case &c = GetParam();
    if (!locale_available(c.locale))
        GTEST_SKIP() << "locale " << c.locale << " is not available here";
    run_options options;
    options.input = c.input;
    options.locale = c.locale;
    run_result result = run_visorder(c.arguments, options);
    EXPECT_EQ(result.out, c.expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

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
    {"ThreeByteSequenceIsNotDecoded", {"-w", "10"}, "\xe2\x80\x8f\n", spaces(8) + "\x0f\xd7\x92\n"},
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
};

INSTANTIATE_TEST_SUITE_P(Visorder, FilterCase, testing::ValuesIn(filter_cases),
                         [](const testing::TestParamInfo<filter_case> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
