// Input decoding: ISO-8859-8 bytes, two-byte sequences read as before,
// well-formed three- and four-byte sequences as their code points, and
// every malformed sequence as its lead byte in ISO-8859-8 with the bytes
// after it read afresh.
#include "input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "iso8859_8.h"

namespace {

// Lies above 0x10FFFF, the last Unicode code point, so a line feed in an expected list cannot be
// mistaken for a decoded character.
constexpr FriBidiChar line_feed = 0xFFFFFFF0;  // stands for an input_line_feed item

// The items of `bytes`, taken from the stream byte by byte or, with
// `read_ahead`, through a buffer of what the stream holds.
std::vector<FriBidiChar> decode(const std::string &bytes, bool read_ahead) {
    // The stream reads straight from the bytes of the string, which must outlive it. Mode "r" only
    // reads, so casting the const away changes nothing.
    FILE *in = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "r");
    // Some C libraries refuse a buffer of size zero and others open it; empty input gives no items
    // either way, and a stream that did open is still closed.
    if (in == nullptr || bytes.empty()) {
        if (in != nullptr)
            std::fclose(in);
        return {};
    }
    byte_source source;
    source.in = in;
    unsigned char ahead[kReadAhead];
    if (read_ahead)
        source.ahead = ahead;
    std::vector<FriBidiChar> items;
    for (input_item item = next_input(source); item.kind != input_end; item = next_input(source))
        items.push_back(item.kind == input_line_feed ? line_feed : item.code_point);
    std::fclose(in);
    return items;
}

// Expected values for bytes that stand alone come from the conversion itself, so these cases check
// which bytes fall back to ISO-8859-8, not the mapping.
FriBidiChar iso(unsigned char byte) {
    return iso8859_8_to_unicode(byte);
}

struct decode_case {
    const char *name;
    std::string bytes;
    std::vector<FriBidiChar> code_points;
};

void PrintTo(const decode_case &c, std::ostream *os) {
    *os << c.name;
}

class Decode : public testing::TestWithParam<decode_case> {};

TEST_P(Decode, GivesTheCodePoints) {
    // Both ways of reading must give one and the same list, also where a sequence is cut short and
    // its later bytes have to be read again.
    EXPECT_EQ(decode(GetParam().bytes, false), GetParam().code_points);
    EXPECT_EQ(decode(GetParam().bytes, true), GetParam().code_points);
}

// In OverlongThreeByteIsIso, E0 needs a second byte of at least A0, so before 9F it stands alone.
// Reading goes on at 9F BF, which passes as a two-byte sequence: (1F << 6) | 3F = 07FF. A byte
// followed by no continuation byte, like the 80 before "a", is ISO-8859-8 again.
const decode_case decode_cases[] = {
    {"Ascii", "ab\n", {'a', 'b', line_feed}},
    {"CarriageReturnsAreSkipped", "a\r\r\nb", {'a', line_feed, 'b'}},
    {"IsoLetters", "\xf9\xec", {0x05E9, 0x05DC}},
    {"TwoByteSequence", "\xd7\xa9", {0x05E9}},
    {"TwoByteOverlongAsBefore", "\xc0\x80\x80\x80", {0x0000, 0x0000}},
    {"ThreeByteSequences", "\xe2\x80\x8f\xe2\x82\xaa\xef\xac\xaa", {0x200F, 0x20AA, 0xFB2A}},
    {"SmallestThreeByte", "\xe0\xa0\x80", {0x0800}},
    {"LargestThreeByte", "\xef\xbf\xbf", {0xFFFF}},
    {"FourByteSequences", "\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf", {0x1F600, 0x10FFFF}},
    {"SmallestFourByte", "\xf0\x90\x80\x80", {0x10000}},
    {"OverlongThreeByteIsIso", "\xe0\x9f\xbf", {iso(0xE0), 0x07FF}},
    {"SurrogateIsIso", "\xed\xa0\x80", {iso(0xED), 0x0000}},
    {"LastBeforeSurrogatesIsDecoded", "\xed\x9f\xbf", {0xD7FF}},
    {"OverlongFourByteIsIso", "\xf0\x8f\xbf\xbf", {iso(0xF0), 0x03FF, iso(0xBF)}},
    {"AboveUnicodeIsIso", "\xf4\x90\x80\x80", {iso(0xF4), 0x0400, iso(0x80)}},
    {"LeadBytesAboveF4AreIso", "\xf5\x80\x80\x80", {iso(0xF5), 0x0000, iso(0x80)}},
    {"ThreeByteCutByAscii",
     "\xe2\x80"
     "a",
     {iso(0xE2), iso(0x80), 'a'}},
    {"ThreeByteCutByLineFeed", "\xe2\x82\n", {iso(0xE2), iso(0x82), line_feed}},
    {"ThreeByteCutAtTheEnd", "a\xe2\x82", {'a', iso(0xE2), iso(0x82)}},
    {"FourByteCutAfterThree",
     "\xf0\x9f\x98"
     "b",
     {iso(0xF0), 0x07D8, 'b'}},
    {"FourByteCutAtTheEnd", "\xf0\x9f\x98", {iso(0xF0), 0x07D8}},
    {"CutSequenceBytesAreReadAfresh", "\xe2\xe2\x80\x8f", {iso(0xE2), 0x200F}},
    {"LoneLeadAtTheEnd", "\xe2", {iso(0xE2)}},
    {"IsoTextOfLettersAndSigns", "\xe0\xb0\xf9", {iso(0xE0), 0x00B0, iso(0xF9)}},
};

// GoogleTest takes the returned name as the end of the test's name, so each must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(VisorderInput, Decode, testing::ValuesIn(decode_cases),
                         [](const testing::TestParamInfo<decode_case> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
