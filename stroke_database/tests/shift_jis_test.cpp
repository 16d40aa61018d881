/*
 * Checks the conversion between Unicode and two-byte Shift JIS codes, then uses it on the shipped
 * database, where each decoded entry must have a code that converts back to a character.
 */
#include "shift_jis.h"

#include <gtest/gtest.h>

#include "database_file.h"
#include "test_files.h"

namespace {

TEST(ShiftJis, TwoByteCodesOnly) {
    EXPECT_EQ(ShiftJisCode(U'一'), 0x88EA);
    EXPECT_EQ(ShiftJisCode(U'あ'), 0x82A0);
    EXPECT_EQ(ShiftJisCode(U'ア'), 0x8341);
    EXPECT_FALSE(ShiftJisCode(U'A'));       // one byte
    EXPECT_FALSE(ShiftJisCode(U'\uFF71'));  // half-width katakana: one byte
    EXPECT_FALSE(ShiftJisCode(U'\u00E9'));
    EXPECT_FALSE(ShiftJisCode(U'\U0001F600'));
    EXPECT_EQ(ShiftJisToUtf8(0x8CFB), "口");
    // 00 can't be the second byte of a code.
    EXPECT_FALSE(ShiftJisToUtf8(0x8100));
    EXPECT_FALSE(ShiftJisToUtf8(0xFFFF));
}

TEST(ShippedDatabase, DecodesAndStaysSmall) {
    std::string bytes =
        suite_test::ReadFile(std::string(SUITE_SOURCE_DIR) + "/data/kanji.strokedb");
    // An upper limit on the size of the shipped file, in decimal megabytes.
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
            // The code alone isn't enough: 一 must stand in the section for one stroke.
            has_ichi = has_ichi || (s.stroke_count == 1 && e.code == 0x88EA);
        }
    EXPECT_GT(entries, 6000u);
    EXPECT_TRUE(has_ichi);
}

}  // namespace
