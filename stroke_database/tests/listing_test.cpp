/*
 * Checks that the text listing of a database, with its templates and drawn counts, can be written
 * and parsed back, and that malformed listings are refused with a useful message. Round trips are
 * compared through encoded bytes or listing text rather than member by member. Sample supplies the
 * same sections to the writing and round-trip tests, and a table pairs each malformed listing with
 * the expected line and words.
 */
#include "listing.h"

#include <gtest/gtest.h>

namespace {

// The four entries cover the forms clauses take: plain, absent, holding characters that need
// escapes, and present but empty.
std::vector<StrokeSection> Sample() {
    return {{1, {{0x88EA, {"F"}, true, "x1-l1 !l1-x1"}, {0x8145, {"C"}, false, ""}}},
            {2, {{0x8F5C, {"F", "B"}, true, " a\\b\tc "}, {0x836A, {"F", "F"}, true, ""}}}};
}

TEST(Listing, WritesOneEntryALine) {
    size_t undecodable = 0;
    std::string text = WriteListing(Sample(), undecodable);
    EXPECT_EQ(undecodable, 0u);
    EXPECT_NE(text.find("\nstrokes 1\n一 88ea F | x1-l1 !l1-x1\n・ 8145 C\n"), std::string::npos)
        << text;
    // Spaces at the ends of the clauses become \x20, a backslash is doubled and a tab becomes
    // \x09; the space inside "x1-l1 !l1-x1" above stays plain. Empty clauses still leave a '|',
    // which sets them apart from none.
    EXPECT_NE(text.find("\nstrokes 2\n十 8f5c F B | \\x20a\\\\b\\x09c\\x20\nニ 836a F F |\n"),
              std::string::npos)
        << text;
}

TEST(Listing, RoundTripsByteForByte) {
    size_t undecodable = 0;
    std::string text = WriteListing(Sample(), undecodable);
    std::vector<StrokeSection> parsed;
    std::string error;
    ASSERT_TRUE(ParseListing(text, parsed, error)) << error;
    EXPECT_EQ(EncodeDatabase(parsed), EncodeDatabase(Sample()));
    // Windows line ends and comments change nothing.
    std::string crlf;
    // The note goes in front before the line ends are changed, so the comment line also ends in a
    // carriage return.
    for (char c : "# a note\n" + text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // parsed still holds the first result, so this also shows that parsing replaces the list
    // instead of adding to it.
    ASSERT_TRUE(ParseListing(crlf, parsed, error)) << error;
    EXPECT_EQ(EncodeDatabase(parsed), EncodeDatabase(Sample()));
}

TEST(Listing, ErrorsNameTheLine) {
    struct {
        const char *text;
        int line;
        const char *words;
    } cases[] = {
        {"strokes 1\n一 88ea Fe\n", 2, "unknown letter 'e'"},
        {"strokes 1\n一 88ea f\n", 2, "uppercase"},
        {"strokes 1\n\n一 88ea N\n", 3, "unknown letter 'N'"},
        {"strokes 1\né 0000 F\n", 2, "Shift JIS can't encode"},
        {"strokes 1\nA 0041 F\n", 2, "Shift JIS can't encode"},
        {"strokes 1\n一 88eb F\n", 2, "is 88ea, not 88eb"},
        {"strokes 1\n一 F\n", 2, "Shift JIS code"},
        {"strokes 1\n一二 88ea F\n", 2, "not one character"},
        {"strokes 2\n一 88ea F\n", 2, "has 1 stroke descriptions, but its section is for 2"},
        {"strokes 1\n一 88ea F B\n", 2, "has 2 stroke"},
        {"strokes 33\n", 1, "more than 32 strokes"},
        {"strokes 0\n", 1, "at least 1"},
        {"strokes two\n", 1, "strokes N"},
        {"一 88ea F\n", 1, "before the first"},
        {"strokes 1\nstrokes 1\n", 2, "second section"},
        {"strokes 1\n一 88ea F | x1\\q\n", 2, "bad escape"},
        {"strokes 1\n一 88ea F | \\x00\n", 2, "0x01 to 0x7f"},
        {"strokes 1\n一 88ea F | 一\n", 2, "ASCII"},
        {"strokes 1\n一 88ea Mmmmmmmmm\n", 2, "more than 17"},
        // Templates: '@' and one x,y,x,y;x,y,x,y,x,y,b,t per stroke, only
        // in their sections.
        {"strokes 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7,8\n", 2,
         "belong in a \"templates N\" section"},
        {"templates 1\n一 88ea F\n", 2, "needs '@'"},
        {"templates 1\n一 88ea F @\n", 2, "points of stroke 1"},
        {"templates 1\n一 88ea F @ 1,2,3\n", 2, "x,y,x,y;x,y,x,y,x,y,b,t"},
        {"templates 1\n一 88ea F @ 1,2,3,4\n", 2, "not '1,2,3,4'"},  // no course
        {"templates 1\n一 88ea F @ 1,2,3,256;1,2,3,4,5,6,7,8\n", 2, "0 to 255"},
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,256,8\n", 2, "0 to 255"},  // bending
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7,128\n", 2, "-127 to 127"},
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,-7,8\n", 2,
         "not '1,2,3,4;1,2,3,4,5,6,-7,8'"},
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7\n", 2, "not '1,2,3,4;1,2,3,4,5,6,7'"},
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7,8,9\n", 2,
         "not '1,2,3,4;1,2,3,4,5,6,7,8,9'"},
        {"templates 1\n一 88ea F @ 1,2,3,4,5\n", 2, "not '1,2,3,4,5'"},
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7,8 B\n", 2, "only '|' and the clauses"},
        {"templates 1\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7,8 @ 1,2,3,4\n", 2, "second '@'"},
        {"templates 2\n一 88ea F @ 1,2,3,4;1,2,3,4,5,6,7,8\n", 2, "has 1 stroke descriptions"},
        {"templates 1\ntemplates 1\n", 2, "second templates section"},
        {"templates 40\n", 1, "more than 32 strokes"},
        // Drawn counts: the character, its code, counts from 1 to 32.
        {"counts\n一 88ea\n", 2, "at least one stroke count"},
        {"counts\n一 88ea 0\n", 2, "from 1 to 32 after the code, not '0'"},
        {"counts\n一 88ea 1 33\n", 2, "not '33'"},
        {"counts\n一 88ea 1x\n", 2, "not '1x'"},
        {"counts\n一 88eb 1\n", 2, "is 88ea, not 88eb"},
        {"counts\n一 88ea 1\n\n一 88ea 2\n", 4, "second drawn-count line for 88ea"},
        {"counts\ncounts\n", 2, "second \"counts\" section"},
        {"counts 2\n", 1, "\"counts\" alone"},
    };
    for (const auto &c : cases) {
        std::vector<StrokeSection> parsed;
        std::vector<CharacterTemplate> templates;
        std::string error;
        EXPECT_FALSE(ParseListing(c.text, parsed, templates, error)) << c.text;
        EXPECT_EQ(error.rfind(std::to_string(c.line) + ": ", 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Listing, TemplatesRoundTripByteForByte) {
    // The two-stroke templates stand on either side of the one-stroke one, so the writer has to
    // group by stroke count and keep the order within a group. The three course points of these
    // straight strokes lie at a quarter, half and three quarters of the way: from x 20 to 235 that
    // is 73.75, 127.5 and 181.25, rounded to 74, 128 and 181.
    std::vector<CharacterTemplate> templates = {
        {{0x8F5C, {"F", "B"}, true, "x2-x1"},
         {{{20, 128, 235, 128}}, {{128, 0, 128, 255}}},
         {{{74, 128, 128, 128, 181, 128, 5, 0}}, {{128, 64, 128, 128, 128, 191, 0, 0}}}},
        {{0x88EA, {"F"}, false, ""},
         {{{0, 128, 255, 128}}},
         {{{64, 128, 128, 128, 191, 128, 255, 3}}}},
        {{0x8F5C, {"B", "F"}, false, ""},
         {{{128, 0, 128, 255}}, {{20, 128, 235, 128}}},
         {{{128, 64, 128, 128, 128, 191, 9, 0x81}}, {{74, 128, 128, 128, 181, 128, 0, 127}}}},
    };
    // Drawn counts are a set of bits, one per stroke count: 1 and 2 together print as "1 2", and
    // 32 tests the highest count accepted.
    std::vector<DrawnCount> counts = {{0x88EA, DrawnCountBit(1) | DrawnCountBit(2)},
                                      {0x8F5C, DrawnCountBit(32)}};
    size_t undecodable = 0;
    std::string text = WriteListing(Sample(), templates, counts, undecodable);
    // The seventh course value prints unsigned, 255 staying 255, and the eighth signed, 0x81
    // becoming 129 - 256 = -127.
    EXPECT_NE(text.find("\ntemplates 1\n一 88ea F @ 0,128,255,128;64,128,128,128,191,128,255,3\n"
                        "\ntemplates 2\n"
                        "十 8f5c F B @ 20,128,235,128;74,128,128,128,181,128,5,0 "
                        "128,0,128,255;128,64,128,128,128,191,0,0 | x2-x1\n"
                        "十 8f5c B F @ 128,0,128,255;128,64,128,128,128,191,9,-127 "
                        "20,128,235,128;74,128,128,128,181,128,0,127\n"
                        "\ncounts\n一 88ea 1 2\n十 8f5c 32\n"),
              std::string::npos)
        << text;
    std::vector<StrokeSection> parsed;
    std::vector<CharacterTemplate> parsed_templates;
    std::vector<DrawnCount> parsed_counts;
    std::string error;
    ASSERT_TRUE(ParseListing(text, parsed, parsed_templates, parsed_counts, error)) << error;
    EXPECT_EQ(EncodeDatabase(parsed), EncodeDatabase(Sample()));
    std::string file = EncodeTemplates(templates, counts);
    EXPECT_EQ(EncodeTemplates(parsed_templates, parsed_counts), file);
    // The template file decodes back to the same templates, by stroke count.
    std::vector<CharacterTemplate> decoded;
    std::vector<DrawnCount> decoded_counts;
    ASSERT_TRUE(DecodeTemplates(file, decoded, decoded_counts, error)) << error;
    // Decoding returns the templates by stroke count, not in the order of the list above, so the
    // comparison goes through the listing, which groups them the same way.
    EXPECT_EQ(WriteListing(Sample(), decoded, decoded_counts, undecodable), text);
}

TEST(Listing, ThirtyTwoStrokesAreAccepted) {
    // This is the accepted side of the limit; the error table covers 33.
    std::string line = "strokes 32\n一 88ea";
    for (int i = 0; i < 32; ++i)
        line += " F";
    std::vector<StrokeSection> parsed;
    std::string error;
    ASSERT_TRUE(ParseListing(line + "\n", parsed, error)) << error;
    EXPECT_EQ(parsed[0].entries[0].descriptions.size(), 32u);
}

}  // namespace
