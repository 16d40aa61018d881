/*
 * Encoding reads the header's decode table backwards where byte and code point are equal and lists
 * the other pairs by hand, so a change to one direction needs the same change here; what the
 * charset lacks goes to fribidi.
 */
#include "iso8859_8.h"

using iso8859_8_detail::decode_table;

namespace {

// The byte that ISO-8859-8 assigns to `code_point`, or -1.
int standard_byte(FriBidiChar code_point) {
    if (code_point < 0x100) {
        // 0x41 decodes to itself and is returned; 0xAA decodes to 0xD7, so it falls through to -1.
        // `undefined` is above 0xFF and never matches.
        if (decode_table[code_point] == code_point)
            return static_cast<int>(code_point);
        switch (code_point) {
            case 0x00D7:
                return 0xAA;
            case 0x00F7:
                return 0xBA;
        }
        return -1;
    }
    // The letters keep their order: 0x05D1 gives 0xE1, 0x05EA gives 0xFA.
    if (code_point >= 0x05D0 && code_point <= 0x05EA)
        return static_cast<int>(code_point - 0x05D0 + 0xE0);
    switch (code_point) {
        case 0x2017:
            return 0xDF;
        case 0x200E:
            return 0xFD;
        case 0x200F:
            return 0xFE;
    }
    return -1;
}

}  // namespace

FriBidiChar iso8859_8_detail::fribidi_code_point(unsigned char byte) {
    char in = static_cast<char>(byte);
    FriBidiChar code_point = 0;
    fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_ISO8859_8, &in, 1, &code_point);
    return code_point;
}

char unicode_to_iso8859_8_byte(FriBidiChar code_point) {
    int byte = standard_byte(code_point);
    if (byte >= 0)
        return static_cast<char>(byte);
    // One byte, and the NUL that fribidi writes after it.
    char encoded[2];
    fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_ISO8859_8, &code_point, 1, encoded);
    return encoded[0];
}

int unicode_to_iso8859_8(const FriBidiChar *text, int length, char *out) {
    for (int i = 0; i < length; i++)
        out[i] = unicode_to_iso8859_8_byte(text[i]);
    // Written even when `length` is 0.
    out[length] = '\0';
    return length;
}
