#include "output_encoding.h"

#include "column_width.h"
#include "iso8859_8.h"

size_t encode_utf8(const FriBidiChar *text, int length, char *out) {
    char *start = out;
    for (int i = 0; i < length; i++) {
        FriBidiChar c = text[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (is_bidi_control(c)) {
            continue;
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
    }
    return static_cast<size_t>(out - start);
}

size_t encode_iso8859_8(const FriBidiChar *text, int length, char *out) {
    char *start = out;
    for (int i = 0; i < length; i++) {
        FriBidiChar c = text[i];
        if (c < 0x80)
            *out++ = static_cast<char>(c);
        else if (c >= 0x05D0 && c <= 0x05EA)
            *out++ = static_cast<char>(c - 0x05D0 + 0xE0);
        else if (!is_bidi_control(c))
            *out++ = unicode_to_iso8859_8_byte(c);
    }
    return static_cast<size_t>(out - start);
}

void append_encoded(const FriBidiChar *text, size_t length, bool utf8_output, std::string &out) {
    size_t start = out.size();
    out.resize(start + encoded_size_bound(length));
    char *at = out.data() + start;
    int count = static_cast<int>(length);
    size_t bytes = utf8_output ? encode_utf8(text, count, at) : encode_iso8859_8(text, count, at);
    out.resize(start + bytes);
}
