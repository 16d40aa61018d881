/*
 * Checks the template file's layout byte by byte, its round trip, and the messages for damaged
 * files. TemplateLength is tried alone on single templates first; then whole files are encoded,
 * walked with the record reader and decoded again. The damaged files are hand-built or made by
 * cutting good ones, each aimed at one stage of the decoder: the magic, the records, a template,
 * its code or the drawn counts. The expected bytes fix 8 course bytes a stroke, so changing that
 * size means changing them.
 */
#include "template_file.h"

#include <gtest/gtest.h>

#include "record_container.h"

namespace {

const uint8_t *Data(const std::string &bytes) {
    return reinterpret_cast<const uint8_t *>(bytes.data());
}

// The bytes of one stroke's points: its ends and its course.
constexpr size_t kStroke = 4 + kCourseBytes;

// One template's bytes: the entry, its zero byte, then `points` bytes.
std::string Template(const std::string &entry, size_t points) {
    // The zero byte is added as a char, since as a string literal it would add nothing. The points
    // are filled with a byte that isn't zero, so they can't pass for the end of an entry.
    return entry + '\0' + std::string(points, '\x40');
}

TEST(TemplateFile, TemplateLengthChecksEveryPart) {
    struct Case {
        std::string bytes;
        uint32_t strokes;
        size_t length;  // 0: malformed
    };
    // Kept apart from the letters because "F" is a hex digit and would be taken into the escape
    // before it.
    const std::string code = "\x88\xea";
    // A stroke's points take 12 bytes, so "F" alone has length 2 + 1 + 1 + 12 = 16. "FBc" is two
    // descriptions, "F" and "Bc", as an uppercase letter begins a new one: 2 + 3 + 1 + 24 = 30.
    // Bytes after a whole template are left for the next call and don't make it malformed.
    const Case cases[] = {
        {Template(code + "F", kStroke), 1, 4 + kStroke},
        {Template(code + "FBc", 2 * kStroke), 2, 6 + 2 * kStroke},
        {Template(code + "F|x1-x2", kStroke), 1, 10 + kStroke},
        {Template(code + "F|", kStroke), 1, 5 + kStroke},
        {Template(code + "F", kStroke) + "next", 1, 4 + kStroke},  // the first alone
        {Template(code + "Mmmmmmmmf", kStroke), 1, 12 + kStroke},  // 17 codes
        {Template(code + "Mmmmmmmmm", kStroke), 1, 0},             // 18 codes
        {Template(code + "F", kStroke - 1), 1, 0},                 // points cut short
        {Template(code + "F", 4), 1, 0},                           // no course
        {Template(code + "F", kStroke), 2, 0},        // fewer descriptions than strokes
        {Template(code + "FB", 2 * kStroke), 1, 0},   // more
        {Template(code + "f", kStroke), 1, 0},        // no uppercase letter first
        {Template(code + "Fx", kStroke), 1, 0},       // not a letter of the alphabet
        {Template(code + "F|x\x80", kStroke), 1, 0},  // clause byte out of range
        {Template(std::string("\0\x41", 2) + "F", kStroke), 1, 0},
        {Template(std::string("\x88\0", 2) + "F", kStroke), 1, 0},
        {code + "F", 1, 0},  // no zero byte
        {code, 1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TemplateLength(Data(c.bytes), c.bytes.size(), c.strokes), c.length) << c.bytes;
    }
}

TEST(TemplateFile, EncodesTheMagicAndOneRecordPerStrokeCount) {
    using Course = std::array<uint8_t, kCourseBytes>;
    const Course course{30, 31, 32, 33, 34, 35, 36, 0xFE};  // bending 36, turning -2
    // The one-stroke template stands between two of two strokes, so the encoder has to regroup
    // them, and its record has to come first.
    std::vector<CharacterTemplate> templates = {
        {{0x88EA, {"F", "B"}, false, ""}, {{1, 2, 3, 4}, {5, 6, 7, 8}}, {course, course}},
        {{0x88EB, {"F"}, true, "x1"}, {{9, 10, 11, 12}}, {course}},
        {{0x88EC, {"C", "D"}, false, ""}, {{13, 14, 15, 16}, {17, 18, 19, 20}}, {course, course}},
    };
    std::string bytes = EncodeTemplates(templates);
    ASSERT_TRUE(HasTemplateMagic(Data(bytes), bytes.size()));
    // The bytes are right but the size given is one short of the magic.
    EXPECT_FALSE(HasTemplateMagic(Data(bytes), kTemplateMagicSize - 1));
    EXPECT_EQ(bytes.substr(0, kTemplateMagicSize), "STRKTPL3");

    RecordReader reader{Data(bytes), bytes.size(), kTemplateMagicSize};
    RecordHeader header;
    const uint8_t *body = nullptr;
    ASSERT_EQ(NextRecord(reader, header, body), RecordStatus::kSection);
    EXPECT_EQ(header.stroke_count, 1u);
    // The 13 bytes after the text are the zero byte, 4 for the ends and 8 for the course. The code
    // and "F" are separate literals to keep "F" out of the hex escape.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(body), header.byte_length),
              "\x88\xeb"
              "F|x1" +
                  std::string("\0\x09\x0a\x0b\x0c"
                              "\x1e\x1f\x20\x21\x22\x23\x24\xfe",
                              13));
    ASSERT_EQ(NextRecord(reader, header, body), RecordStatus::kSection);
    EXPECT_EQ(header.stroke_count, 2u);
    size_t first = TemplateLength(body, header.byte_length, 2);
    // Two code bytes, "FB" and the zero byte make 5, and two strokes 24, so 29 in all. The second
    // template is as long and begins right behind the first, with nothing in between.
    ASSERT_EQ(first, 5 + 2 * (4 + kCourseBytes));
    EXPECT_EQ(TemplateLength(body + first, header.byte_length - first, 2), first);
    // The second byte of the next template's code: 88EC comes after 88EA as it did in the input.
    EXPECT_EQ(body[first + 1], 0xEC);
    EXPECT_EQ(NextRecord(reader, header, body), RecordStatus::kEnd);
    // Without drawn counts the file ends with its terminator.
    EXPECT_EQ(reader.at, bytes.size());
}

TEST(TemplateFile, DecodesWhatItEncodes) {
    std::vector<CharacterTemplate> templates = {
        {{0x88EB, {"F"}, true, "x1"}, {{9, 10, 11, 12}}, {{1, 2, 3, 4, 5, 6, 7, 8}}},
        {{0x88EA, {"F", "B"}, false, ""},
         {{1, 2, 3, 4}, {5, 6, 7, 8}},
         {{8, 9, 10, 11, 12, 13, 14, 15}, {15, 16, 17, 18, 19, 20, 255, 0x81}}},
    };
    std::string bytes = EncodeTemplates(templates);
    std::vector<CharacterTemplate> decoded;
    std::string error;
    ASSERT_TRUE(DecodeTemplates(bytes, decoded, error)) << error;
    // Comparing the bytes of a second encoding covers the fields that aren't looked at one by one
    // below.
    EXPECT_EQ(EncodeTemplates(decoded), bytes);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0].entry.clauses, "x1");
    EXPECT_EQ(decoded[1].ends[1], (std::array<uint8_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(decoded[1].course[1], templates[1].course[1]);
    // The last two course bytes are the bending, read as unsigned, and the turning, read as
    // signed: 255 stays 255, while 0x81 is 129 - 256 = -127.
    EXPECT_EQ(CourseBending(decoded[1].course[1].data()), 255);
    EXPECT_EQ(CourseTurning(decoded[1].course[1].data()), -127);

    // In the fifth case the body has 5 bytes, so the points are cut after one. In the last the
    // body has 16 (octal 20), just right for one stroke, so its length passes and it is the check
    // of the entry that refuses the code.
    struct Case {
        std::string bytes, error;
    } bad[] = {
        {"STRKTPL", "not a template file: it does not begin with STRKTPL3"},
        // A file of the layout before the strokes' bending.
        {"STRKTPL2", "not a template file: it does not begin with STRKTPL3"},
        {"STRKTPL3", "corrupt template file: bad record at byte 8"},
        {bytes.substr(0, bytes.size() - 8), "corrupt template file: bad record at byte "},
        {"STRKTPL3" +
             std::string("\0\0\0\1\0\0\0\5\x88\xea"
                         "F\0\1",
                         13) +
             std::string(8, '\0'),
         "template file, 1 strokes, byte 0: malformed template"},
        {"STRKTPL3" +
             std::string("\0\0\0\1\0\0\0\20\x41\x42"
                         "F\0\1\2\3\4\5\6\7\10\11\12\13\14",
                         24) +
             std::string(8, '\0'),
         "template file, 1 strokes, byte 0: code 4142 is not a two-byte Shift JIS code"},
    };
    for (const Case &c : bad) {
        EXPECT_FALSE(DecodeTemplates(c.bytes, decoded, error));
        // Only the start is compared, so a case may leave off the end of a message, such as the
        // byte position.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

TEST(TemplateFile, DrawnCountRecordFollowsTheTerminator) {
    std::vector<CharacterTemplate> templates = {
        {{0x88EB, {"F"}, false, ""}, {{9, 10, 11, 12}}, {{{9, 10, 10, 11, 11, 12, 0, 0}}}}};
    // Sorted by code, a repeated code keeping the first.
    std::vector<DrawnCount> counts = {{0x93F1, DrawnCountBit(2) | DrawnCountBit(3)},
                                      {0x88EB, DrawnCountBit(1) | DrawnCountBit(32)},
                                      {0x93F1, DrawnCountBit(5)}};
    std::string plain = EncodeTemplates(templates);
    std::string bytes = EncodeTemplates(templates, counts);
    ASSERT_EQ(bytes.substr(0, plain.size()), plain);
    // After the 8 magic bytes and the number of records come 6 bytes a record: the code and a mask
    // in which count n is bit n - 1. Counts 1 and 32 give 80000001, and 2 and 3 give 6. The
    // repeated 93F1 with count 5 is dropped.
    EXPECT_EQ(bytes.substr(plain.size()), std::string("STRKCNT1\0\0\0\2"
                                                      "\x88\xeb\x80\0\0\1"
                                                      "\x93\xf1\0\0\0\6",
                                                      24));
    std::vector<CharacterTemplate> decoded;
    std::vector<DrawnCount> decoded_counts;
    std::string error;
    ASSERT_TRUE(DecodeTemplates(bytes, decoded, decoded_counts, error)) << error;
    EXPECT_EQ(decoded_counts, (std::vector<DrawnCount>{counts[1], counts[0]}));
    EXPECT_EQ(EncodeTemplates(decoded, decoded_counts), bytes);
    // Without the magic, bytes after the terminator are ignored as before.
    ASSERT_TRUE(DecodeTemplates(plain + "later bytes", decoded, decoded_counts, error)) << error;
    // The two counts from the decoding before must be gone: a good file without the record clears
    // the list.
    EXPECT_TRUE(decoded_counts.empty());

    // The cuts below follow its layout: magic at 0, number of records at 8, first record at 12,
    // second at 18, the second's mask at 20.
    std::string record = bytes.substr(plain.size());
    const std::string damaged[] = {
        record.substr(0, 10),                                                // cut in the count
        record.substr(0, record.size() - 1),                                 // cut in a record
        record + "x",                                                        // a byte too many
        record.substr(0, 18) + record.substr(12, 6),                         // the same code twice
        record.substr(0, 12) + record.substr(18, 6) + record.substr(12, 6),  // out of order
        record.substr(0, 20) + std::string(4, '\0'),                         // no count
    };
    for (const std::string &trailer : damaged) {
        EXPECT_FALSE(DecodeTemplates(plain + trailer, decoded, decoded_counts, error))
            << testing::PrintToString(trailer);
        // The 46 characters reach just short of "at byte", so the position isn't compared.
        EXPECT_EQ(error.substr(0, 46), "corrupt template file: bad drawn-count record ");
    }
    // The encoder writes this code without complaint and the record is well formed, so the refusal
    // comes from the check of the codes and has its own message.
    EXPECT_FALSE(DecodeTemplates(EncodeTemplates(templates, {{0x0041, DrawnCountBit(1)}}), decoded,
                                 decoded_counts, error));
    EXPECT_EQ(error, "template file, drawn counts: code 0041 is not a two-byte Shift JIS code");
}

}  // namespace
