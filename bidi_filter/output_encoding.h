// Encoding of a visual segment for the terminal: UTF-8 or ISO-8859-8,
// with the bidi controls left out.
#pragma once

#include <fribidi/fribidi.h>

#include <cstddef>
#include <string>

// Bytes that `length` code points may take: 4 each in UTF-8.
constexpr size_t encoded_size_bound(size_t length) {
    return 4 * length;
}

// Encodes `length` code points into `out` (room for
// encoded_size_bound(length) bytes), without the bidi controls. Returns
// the number of bytes written; NUL characters are written like any other.
size_t encode_utf8(const FriBidiChar *text, int length, char *out);
size_t encode_iso8859_8(const FriBidiChar *text, int length, char *out);

// Appends `length` code points to `out` in UTF-8 or ISO-8859-8, as above.
void append_encoded(const FriBidiChar *text, size_t length, bool utf8_output, std::string &out);
