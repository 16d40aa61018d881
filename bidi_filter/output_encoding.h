// Encoding of a visual segment for the terminal: UTF-8 or ISO-8859-8,
// with the bidi controls left out.
#pragma once

#include <fribidi/fribidi.h>

#include <cstddef>
#include <string>

#include "column_width.h"
#include "iso8859_8.h"

// Bytes that `length` code points may take: 4 each in UTF-8.
constexpr size_t encoded_size_bound(size_t length) {
    return 4 * length;
}

// Encodes one code point at `out` (room for 4 bytes), nothing for a bidi
// control; returns the end of what it wrote.
inline char *put_utf8(FriBidiChar c, char *out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (is_bidi_control(c)) {
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18 & 0x07));
        *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline char *put_iso8859_8(FriBidiChar c, char *out) {
    if (c < 0x80)
        *out++ = static_cast<char>(c);
    else if (c >= 0x05D0 && c <= 0x05EA)
        *out++ = static_cast<char>(c - 0x05D0 + 0xE0);
    else if (!is_bidi_control(c))
        *out++ = unicode_to_iso8859_8_byte(c);
    return out;
}

// Encodes `length` code points into `out` (room for
// encoded_size_bound(length) bytes), without the bidi controls. Returns
// the number of bytes written; NUL characters are written like any other.
size_t encode_utf8(const FriBidiChar *text, int length, char *out);
size_t encode_iso8859_8(const FriBidiChar *text, int length, char *out);

// Appends `length` code points to `out` in UTF-8 or ISO-8859-8, as above.
void append_encoded(const FriBidiChar *text, size_t length, bool utf8_output, std::string &out);
