// The ISO-8859-8 conversion in both directions over all 256 bytes: the
// standard mapping where the charset defines a character, fribidi's
// conversion where it does not; and the same through the built binary.
#include "iso8859_8.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

constexpr FriBidiChar undefined = 0xFFFFFFFF;

// The standard mapping, written out as its ranges.
FriBidiChar expected_code_point(unsigned byte) {
    if (byte < 0xA0)
        return byte;
    if (byte == 0xAA)
        return 0x00D7;
    if (byte == 0xBA)
        return 0x00F7;
    if (byte == 0xDF)
        return 0x2017;
    if (byte >= 0xE0 && byte <= 0xFA)
        return 0x05D0 + byte - 0xE0;
    if (byte == 0xFD)
        return 0x200E;
    if (byte == 0xFE)
        return 0x200F;
    if (byte <= 0xBE && byte != 0xA1)
        return byte;
    return undefined;
}

FriBidiChar fribidi_code_point(unsigned byte) {
    char in = static_cast<char>(byte);
    FriBidiChar code_point = 0;
    fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_ISO8859_8, &in, 1, &code_point);
    return code_point;
}

unsigned char fribidi_byte(FriBidiChar code_point) {
    char out[2];
    fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_ISO8859_8, &code_point, 1, out);
    return static_cast<unsigned char>(out[0]);
}

unsigned char encode(FriBidiChar code_point) {
    char out[2] = {'x', 'x'};
    EXPECT_EQ(unicode_to_iso8859_8(&code_point, 1, out), 1);
    EXPECT_EQ(out[1], '\0');
    return static_cast<unsigned char>(out[0]);
}

TEST(VisorderIso8859_8, DecodesEveryByte) {
    for (unsigned byte = 0; byte < 256; byte++) {
        FriBidiChar expected = expected_code_point(byte);
        if (expected == undefined)
            expected = fribidi_code_point(byte);
        EXPECT_EQ(iso8859_8_to_unicode(static_cast<unsigned char>(byte)), expected)
            << "byte " << std::hex << byte;
    }
}

TEST(VisorderIso8859_8, MendsFribidisSymbolTable) {
    EXPECT_EQ(iso8859_8_to_unicode(0xAA), 0x00D7u);
    EXPECT_EQ(iso8859_8_to_unicode(0xBA), 0x00F7u);
    EXPECT_EQ(iso8859_8_to_unicode(0xDF), 0x2017u);
    EXPECT_EQ(encode(0x00A0), 0xA0);
    EXPECT_EQ(encode(0x00A9), 0xA9);
    EXPECT_EQ(encode(0x00B1), 0xB1);
    EXPECT_EQ(encode(0x00D7), 0xAA);
    EXPECT_EQ(encode(0x00F7), 0xBA);
    EXPECT_EQ(encode(0x2017), 0xDF);
}

TEST(VisorderIso8859_8, EncodesEveryDefinedByteBack) {
    for (unsigned byte = 0; byte < 256; byte++) {
        FriBidiChar code_point = expected_code_point(byte);
        if (code_point != undefined) {
            EXPECT_EQ(encode(code_point), byte) << "U+" << std::hex << code_point;
        }
    }
}

TEST(VisorderIso8859_8, UndefinedCodePointsKeepFribidisConversion) {
    // Everything in the Basic Multilingual Plane that ISO-8859-8 cannot
    // show: fribidi's '?', or its bytes for the embedding controls.
    std::vector<bool> defined(0x10000);
    for (unsigned byte = 0; byte < 256; byte++)
        if (expected_code_point(byte) != undefined)
            defined[expected_code_point(byte)] = true;
    for (FriBidiChar code_point = 0; code_point < 0x10000; code_point++) {
        if (!defined[code_point]) {
            ASSERT_EQ(encode(code_point), fribidi_byte(code_point))
                << "U+" << std::hex << code_point;
        }
    }
    EXPECT_EQ(encode(0x00AA), '?');
    EXPECT_EQ(encode(0x00E9), '?');
    EXPECT_EQ(encode(0x202B), 0xFC);
}

TEST(VisorderIso8859_8, AgreesWithTheCLibrary) {
    iconv_t converter = iconv_open("UTF-32LE", "ISO-8859-8");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1))
        << "the C library has no ISO-8859-8 converter here";
    for (unsigned byte = 0; byte < 256; byte++) {
        char in = static_cast<char>(byte);
        unsigned char out[4] = {};
        char *in_p = &in, *out_p = reinterpret_cast<char *>(out);
        size_t in_left = 1, out_left = 4;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        bool converted =
            iconv(converter, &in_p, &in_left, &out_p, &out_left) != static_cast<size_t>(-1);
        FriBidiChar library =
            out[0] | out[1] << 8 | out[2] << 16 | static_cast<FriBidiChar>(out[3]) << 24;
        EXPECT_EQ(converted ? library : undefined, expected_code_point(byte))
            << "byte " << std::hex << byte;
    }
    iconv_close(converter);
}

// The bidi controls that bytes ISO-8859-8 leaves undefined, and its two
// marks, decode to: they steer the reordering and are not written.
bool is_bidi_control(FriBidiChar code_point) {
    return code_point == 0x200E || code_point == 0x200F ||
           (code_point >= 0x202A && code_point <= 0x202E);
}

// Every byte but line feed and carriage return, each on a line of its own
// after a Latin letter, through the binary in both output encodings (ESC
// and the C1 introducers before a line end start no sequence: text).
TEST(VisorderIso8859_8, EveryByteThroughTheFilter) {
    std::string input = "a\n", expected_iso = "a\n", expected_utf8 = "a\n";
    for (unsigned byte = 0; byte < 256; byte++) {
        if (byte == '\n' || byte == '\r')
            continue;
        input += "a" + std::string(1, static_cast<char>(byte)) + "\n";
        FriBidiChar code_point = expected_code_point(byte);
        if (code_point == undefined)
            code_point = fribidi_code_point(byte);
        if (is_bidi_control(code_point)) {
            expected_utf8 += "a\n";
            expected_iso += "a\n";
            continue;
        }
        if (byte == '\t') {  // blanks to the first tab stop
            expected_utf8 += "a       \n";
            expected_iso += "a       \n";
            continue;
        }
        char utf8[8];
        int length = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, &code_point, 1, utf8);
        expected_utf8 += "a" + std::string(utf8, static_cast<size_t>(length)) + "\n";
        expected_iso += "a" + std::string(1, static_cast<char>(encode(code_point))) + "\n";
    }
    suite_test::RunOptions options;
    options.args = {"-j"};
    options.input = input;
    EXPECT_EQ(suite_test::Run("visorder", options).out, expected_utf8);
    options.locale = "C";
    EXPECT_EQ(suite_test::Run("visorder", options).out, expected_iso);
}

}  // namespace
