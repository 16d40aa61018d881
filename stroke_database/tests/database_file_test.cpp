/*
 * Checks the database's byte format, the rules for stroke descriptions and the Shift JIS
 * conversions, then decodes the shipped data file. The format tests build sections, encode them
 * and decode the bytes again, while corrupt input is written out byte by byte or cut from a valid
 * encoding. Stroke counts and body lengths are four-byte big-endian numbers, and eight zero bytes
 * end a file.
 */
#include "database_file.h"

#include <gtest/gtest.h>

#include "shift_jis.h"
#include "test_files.h"

namespace {

// Taking ints lets values such as 0xF1 be written without a narrowing error, and appending one by
// one keeps the zeros.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST(DatabaseFile, EncodesSectionsEntriesAndTerminator) {
    StrokeSection two{2, {{0x93F1, {"F", "F"}, true, "y2-y1"}}};
    StrokeSection one{1, {{0x88EA, {"F"}, false, ""}, {0x8141, {"C"}, true, ""}}};
    std::string bytes = EncodeDatabase({two, one});
    // The body length counts codes, letters, clauses and one closing zero: 2 + 2 + 6 + 1 = 11 for
    // the first section, 3 + 4 + 1 = 8 for the second. Entries follow one another without a
    // separator, and the last nine zeros are that closing byte and the terminator.
    std::string expected = Bytes({0, 0, 0, 2, 0, 0, 0, 11, 0x93, 0xF1}) + "FF|y2-y1" +
                           Bytes({0, 0, 0, 0, 1, 0, 0, 0, 8, 0x88, 0xEA}) + "F" +
                           Bytes({0x81, 0x41}) + "C|" + Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bytes, expected);

    std::vector<StrokeSection> decoded;
    std::string error;
    ASSERT_TRUE(DecodeDatabase(bytes, decoded, error)) << error;
    ASSERT_EQ(decoded.size(), 2u);  // ascending stroke count
    EXPECT_EQ(decoded[0].stroke_count, 1u);
    ASSERT_EQ(decoded[0].entries.size(), 2u);
    EXPECT_TRUE(decoded[0].entries[1].has_clauses);
    EXPECT_EQ(decoded[0].entries[1].clauses, "");
    EXPECT_EQ(decoded[1].entries[0].clauses, "y2-y1");
    // Encoding keeps the order it is given, so the sorted result equals {one, two}, not the bytes
    // above.
    EXPECT_EQ(EncodeDatabase(decoded), EncodeDatabase({one, two}));
}

TEST(DatabaseFile, SecondCodeByteMayLookLikeText) {
    // 0x837C ('|' as second byte) and 0x8342 ('B') are stepped over unread.
    StrokeSection one{1, {{0x837C, {"B"}, false, ""}, {0x8342, {"F"}, true, "x1-x1"}}};
    std::vector<StrokeSection> decoded;
    std::string error;
    ASSERT_TRUE(DecodeDatabase(EncodeDatabase({one}), decoded, error)) << error;
    EXPECT_EQ(decoded[0].entries[0].code, 0x837C);
    EXPECT_EQ(decoded[0].entries[0].descriptions[0], "B");
    EXPECT_EQ(decoded[0].entries[1].clauses, "x1-x1");
}

TEST(DatabaseFile, LaterSectionReplacesEarlier) {
    std::string a = EncodeDatabase({{1, {{0x88EA, {"F"}, false, ""}}}});
    std::string b = EncodeDatabase({{1, {{0x8145, {"C"}, false, ""}}}});
    // Cutting the eight-byte terminator off the first file makes its section run straight into the
    // second's, giving two sections for one stroke.
    std::string both = a.substr(0, a.size() - 8) + b;
    std::vector<StrokeSection> decoded;
    std::string error;
    ASSERT_TRUE(DecodeDatabase(both, decoded, error)) << error;
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].entries[0].code, 0x8145);
}

TEST(DatabaseFile, CorruptFilesAndEntriesAreReported) {
    std::string good = EncodeDatabase({{1, {{0x88EA, {"F"}, false, ""}}}});
    // The cases without a note are, in order: a body of 'F' and 'q' with no closing zero inside
    // its length, a code whose lead byte 0x41 is a one-byte character, and data after the closing
    // zero. Where the body runs past the end, its length says 9 but eight bytes remain.
    std::vector<std::string> bad = {
        "",
        good.substr(0, good.size() - 8),                                  // no terminator
        good.substr(0, good.size() - 3),                                  // short terminator
        Bytes({0, 0, 0, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),         // 33 strokes
        Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),          // little-endian count
        Bytes({0, 0, 0, 1, 0, 0, 0, 9, 0x88, 0xEA, 'F', 0, 0, 0, 0, 0}),  // body past the end
        Bytes({0, 0, 0, 1, 0, 0, 0, 3, 0x88, 0xEA, 'F', 0, 0, 0, 0, 0, 0, 0, 0}),  // no zero byte
        Bytes({0, 0, 0, 1, 0, 0, 0, 4, 0x88, 0xEA, 'F', 'q', 0, 0, 0, 0, 0, 0, 0, 0}),
        Bytes({0, 0, 0, 2, 0, 0, 0, 4, 0x88, 0xEA, 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0}),  // miscount
        Bytes({0, 0, 0, 1, 0, 0, 0, 4, 0x41, 0x42, 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Bytes({0, 0, 0, 1, 0, 0, 0, 5, 0x88, 0xEA, 'F', 0, 'x', 0, 0, 0, 0, 0, 0, 0, 0}),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        std::vector<StrokeSection> decoded;
        std::string error;
        EXPECT_FALSE(DecodeDatabase(bad[i], decoded, error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

// The limit is 17 direction codes, and M stands for two: "Mmmmmmmmf" makes 8 * 2 + 1 = 17 and
// passes, while nine of them make 18 and fail.
TEST(DatabaseFile, DescriptionRules) {
    std::string error;
    for (const char *ok : {"B", "Fb", "Jdghifc", "Mmmmmmmmf"})
        EXPECT_TRUE(CheckDescription(ok, error)) << ok << ": " << error;
    for (const char *bad : {"", "b", "E", "Be", "BF", "B1", "Mmmmmmmmm"})
        EXPECT_FALSE(CheckDescription(bad, error)) << bad;
}

TEST(ShiftJis, TwoByteCodesOnly) {
    EXPECT_EQ(ShiftJisCode(U'一'), 0x88EA);
    EXPECT_EQ(ShiftJisCode(U'あ'), 0x82A0);
    EXPECT_EQ(ShiftJisCode(U'ア'), 0x8341);
    EXPECT_FALSE(ShiftJisCode(U'A'));       // one byte
    EXPECT_FALSE(ShiftJisCode(U'\uFF71'));  // half-width katakana: one byte
    EXPECT_FALSE(ShiftJisCode(U'\u00E9'));
    EXPECT_FALSE(ShiftJisCode(U'\U0001F600'));
    EXPECT_EQ(ShiftJisToUtf8(0x8CFB), "口");
    // 0x81 is a valid lead byte, but 0x00 can't be a second byte.
    EXPECT_FALSE(ShiftJisToUtf8(0x8100));
    EXPECT_FALSE(ShiftJisToUtf8(0xFFFF));
}

TEST(ShippedDatabase, DecodesAndStaysSmall) {
    std::string bytes =
        suite_test::ReadFile(std::string(SUITE_SOURCE_DIR) + "/data/kanji.strokedb");
    EXPECT_LE(bytes.size(), 8u * 1000 * 1000);
    std::vector<StrokeSection> sections;
    std::string error;
    ASSERT_TRUE(DecodeDatabase(bytes, sections, error)) << error;
    size_t entries = 0;
    bool has_ichi = false;
    for (const auto &s : sections)
        for (const auto &e : s.entries) {
            ++entries;
            EXPECT_TRUE(ShiftJisToUtf8(e.code)) << std::hex << e.code;
            has_ichi = has_ichi || (s.stroke_count == 1 && e.code == 0x88EA);
        }
    // A file that decodes can still be nearly empty, so the entry count and one known character
    // are checked too.
    EXPECT_GT(entries, 6000u);
    EXPECT_TRUE(has_ichi);
}

}  // namespace
