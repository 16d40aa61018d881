/*
 * Checks the database encoder against bytes written out by hand, the decoder against damaged
 * files, and the rules for single entries and descriptions. The tests encode small sections and
 * read them back, or cut and patch bytes to bring out one fault at a time. A section is a stroke
 * count, a body length, its entries and one zero byte; eight zero bytes end the file. Faults are
 * told apart by pieces of the error text, so rewording a message breaks these tests.
 */
#include "database_file.h"

#include <gtest/gtest.h>

namespace {

// Takes ints so that values such as 0x93 need no cast, and builds the string byte by byte so that
// zero bytes are kept, where a plain literal would end at the first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST(DatabaseFile, EncodesSectionsEntriesAndTerminator) {
    // The larger stroke count goes first on purpose: the encoder keeps the order given, while the
    // decoder sorts.
    StrokeSection two{2, {{0x93F1, {"F", "F"}, true, "y2-y1"}}};
    StrokeSection one{1, {{0x88EA, {"F"}, false, ""}, {0x8141, {"C"}, true, ""}}};
    std::string bytes = EncodeDatabase({two, one});
    // The length 11 is 2 code bytes, "FF", the bar, 5 bytes of clause text and the zero byte. The
    // 8 of the second section is 3 for the first entry, 4 for the second and the zero byte. The
    // last nine zeros are that section's end and the terminator.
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
    // A bar with nothing after it is not the same as no bar: has_clauses keeps the difference, so
    // that encoding again gives the same bytes.
    EXPECT_TRUE(decoded[0].entries[1].has_clauses);
    EXPECT_EQ(decoded[0].entries[1].clauses, "");
    EXPECT_EQ(decoded[1].entries[0].clauses, "y2-y1");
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
    // Taking off the 8 bytes of the terminator lets the section of b follow that of a in one file.
    std::string both = a.substr(0, a.size() - 8) + b;
    std::vector<StrokeSection> decoded;
    std::string error;
    ASSERT_TRUE(DecodeDatabase(both, decoded, error)) << error;
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].entries[0].code, 0x8145);
}

TEST(DatabaseFile, CorruptFilesAndEntriesAreReported) {
    // This file has 20 bytes: a header of 8, a body of 4 (the code, "F" and the zero byte) and the
    // terminator of 8. The cuts below therefore end at bytes 12 and 17.
    std::string good = EncodeDatabase({{1, {{0x88EA, {"F"}, false, ""}}}});
    struct Case {
        std::string bytes;
        std::string error;
    };
    // Counts are big-endian, so 1 written the other way round reads as 16777216. In the case that
    // runs past the end, the header claims 9 bytes where 8 are left. Positions inside a section
    // are counted from the start of its body, not of the file.
    const Case cases[] = {
        {"", "it ends at byte 0 without a terminator record"},
        {good.substr(0, good.size() - 8), "it ends at byte 12 without a terminator record"},
        {good.substr(0, good.size() - 3), "it ends at byte 17 without a terminator record"},
        {Bytes({0, 0, 0, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "record at byte 0 is for 33 strokes"},
        {good.substr(0, 12) + Bytes({1, 0, 0, 0, 0, 0, 0, 0}),  // little-endian count
         "record at byte 12 is for 16777216 strokes"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 9, 0x88, 0xEA, 'F', 0, 0, 0, 0, 0}),
         "the section of 1 strokes runs past the end"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 3, 0x88, 0xEA, 'F', 0, 0, 0, 0, 0, 0, 0, 0}),
         "section of 1 strokes, byte 3: the section does not end with a zero byte"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 4, 0x88, 0xEA, 'F', 'q', 0, 0, 0, 0, 0, 0, 0, 0}),
         "byte 3: unexpected byte in the entry for code 88ea"},
        {Bytes({0, 0, 0, 2, 0, 0, 0, 4, 0x88, 0xEA, 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "byte 0: 1 stroke descriptions in the section of 2 strokes"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 4, 0x41, 0x42, 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "byte 0: an entry must begin with a Shift JIS lead byte"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 3, 0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "byte 0: an entry without its second code byte"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 5, 0x88, 0xEA, 'F', 0, 'x', 0, 0, 0, 0, 0, 0, 0, 0}),
         "byte 3: bytes after the zero byte that ends the section"},
        {Bytes({0, 0, 0, 1, 0, 0, 0, 4, 0x88, 0xEA, 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "unexpected byte in the entry for code 88ea"},
    };
    for (const Case &c : cases) {
        std::vector<StrokeSection> decoded;
        std::string error;
        EXPECT_FALSE(DecodeDatabase(c.bytes, decoded, error)) << c.error;
        // A case gives just a piece of the message, so the search is for a substring.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.error << ": " << error;
    }
}

TEST(DatabaseFile, EntryRules) {
    struct Case {
        StrokeEntry entry;
        uint32_t stroke_count;
        const char *error;  // null: the entry is good
    };
    // The codes fail in different bytes: 0x7F is no lead byte, and 0x00 no second byte. Each "m"
    // or "M" counts as 2 pieces, so nine of them make 18, one over the limit.
    const Case cases[] = {
        {{0x88EA, {"F", "Bc"}, true, "x1-x2"}, 2, nullptr},
        {{0x7F41, {"F"}, false, ""}, 1, "code 7f41 is not a two-byte Shift JIS code"},
        {{0x8800, {"F"}, false, ""}, 1, "code 8800 is not a two-byte Shift JIS code"},
        {{0x88EA, {"F"}, false, ""}, 2, "1 stroke descriptions in the section of 2 strokes"},
        {{0x88EA, {"f"}, false, ""}, 1, "(a description begins with an uppercase letter)"},
        {{0x88EA, {"FB"}, false, ""}, 1, "(only its first letter is uppercase)"},
        {{0x88EA, {"Mmmmmmmmm"}, false, ""}, 1, "has 18 pieces, more than 17"},
        {{0x88EA, {"F"}, true, "x\x80"}, 1, "clause text may only hold bytes 0x01 to 0x7f"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_EQ(CheckEntry(c.entry, c.stroke_count, error), c.error == nullptr) << error;
        // A good entry has a null error, which must not reach find.
        if (c.error != nullptr) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(DatabaseFile, DescriptionRules) {
    std::string error;
    // The last one is as long as a description may get: eight letters of 2 pieces and an "f" of 1
    // make 17.
    for (const char *ok : {"B", "Fb", "Jdghifc", "Mmmmmmmmf"})
        EXPECT_TRUE(CheckDescription(ok, error)) << ok << ": " << error;
    // The bad ones are, in turn, empty, without an uppercase start, outside the alphabet (first
    // and later letter), with a second uppercase letter, with a digit, and with 18 pieces.
    for (const char *bad : {"", "b", "E", "Be", "BF", "B1", "Mmmmmmmmm"})
        EXPECT_FALSE(CheckDescription(bad, error)) << bad;
}

}  // namespace
