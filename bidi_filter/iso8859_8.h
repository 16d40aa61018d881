// ISO-8859-8 conversion: the standard mapping for every byte and code point
// that the charset defines, fribidi's conversion for the rest.
#pragma once

#include <fribidi/fribidi.h>

#include <array>

namespace iso8859_8_detail {

constexpr FriBidiChar undefined = 0xFFFFFFFF;

// The code point that ISO-8859-8 assigns to `byte`, or `undefined`.
constexpr FriBidiChar standard_code_point(unsigned byte) {
    switch (byte) {
        case 0xA1:
        case 0xBF:
        case 0xFB:
        case 0xFC:
        case 0xFF:
            return undefined;
        case 0xAA:
            return 0x00D7;  // multiplication sign
        case 0xBA:
            return 0x00F7;  // division sign
        case 0xDF:
            return 0x2017;  // double low line
        case 0xFD:
            return 0x200E;  // left-to-right mark
        case 0xFE:
            return 0x200F;  // right-to-left mark
    }
    if (byte <= 0xBE)
        return byte;  // C0 controls, ASCII, C1 controls, the symbol row
    if (byte >= 0xE0)
        return 0x05D0 + (byte - 0xE0);  // alef to tav
    return undefined;                   // 0xC0 to 0xDE
}

constexpr std::array<FriBidiChar, 256> make_decode_table() {
    std::array<FriBidiChar, 256> table{};
    for (unsigned byte = 0; byte < 256; byte++)
        table[byte] = standard_code_point(byte);
    return table;
}

inline constexpr std::array<FriBidiChar, 256> decode_table = make_decode_table();

// fribidi's code point for a byte that ISO-8859-8 leaves undefined.
FriBidiChar fribidi_code_point(unsigned char byte);

}  // namespace iso8859_8_detail

// The code point of one ISO-8859-8 byte.
inline FriBidiChar iso8859_8_to_unicode(unsigned char byte) {
    FriBidiChar code_point = iso8859_8_detail::decode_table[byte];
    if (code_point != iso8859_8_detail::undefined)
        return code_point;
    return iso8859_8_detail::fribidi_code_point(byte);
}

// The ISO-8859-8 byte for `code_point`: the standard one where the charset
// has the character, else fribidi's ('?' for most).
char unicode_to_iso8859_8_byte(FriBidiChar code_point);

// Encodes `length` code points as ISO-8859-8 into `out`, one byte each,
// followed by a NUL byte; `out` holds at least `length` + 1 bytes.
// Returns the number of bytes written before the NUL, that is `length`.
int unicode_to_iso8859_8(const FriBidiChar *text, int length, char *out);
