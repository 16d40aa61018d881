#include "iso8859_8.h"

#include <array>

namespace {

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

constexpr std::array<FriBidiChar, 256> decode_table = make_decode_table();

// The byte that ISO-8859-8 assigns to `code_point`, or -1.
int standard_byte(FriBidiChar code_point) {
    if (code_point < 0x100) {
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

FriBidiChar iso8859_8_to_unicode(unsigned char byte) {
    FriBidiChar code_point = decode_table[byte];
    if (code_point != undefined)
        return code_point;
    char in = static_cast<char>(byte);
    fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_ISO8859_8, &in, 1, &code_point);
    return code_point;
}

int unicode_to_iso8859_8(const FriBidiChar *text, int length, char *out) {
    for (int i = 0; i < length; i++) {
        int byte = standard_byte(text[i]);
        if (byte >= 0) {
            out[i] = static_cast<char>(byte);
        } else {
            char encoded[2];
            fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_ISO8859_8, &text[i], 1, encoded);
            out[i] = encoded[0];
        }
    }
    out[length] = '\0';
    return length;
}
