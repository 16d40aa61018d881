/*
 * Encodes code points one by one with the header's put functions, whose moving end pointer gives
 * the byte count.
 */
#include "output_encoding.h"

size_t encode_utf8(const FriBidiChar *text, int length, char *out) {
    char *end = out;
    for (int i = 0; i < length; i++)
        end = put_utf8(text[i], end);
    return static_cast<size_t>(end - out);
}

size_t encode_iso8859_8(const FriBidiChar *text, int length, char *out) {
    char *end = out;
    for (int i = 0; i < length; i++)
        end = put_iso8859_8(text[i], end);
    return static_cast<size_t>(end - out);
}

void append_encoded(const FriBidiChar *text, size_t length, bool utf8_output, std::string &out) {
    size_t start = out.size();
    out.resize(start + encoded_size_bound(length));
    // Taken only after the resize, which may move the string's bytes.
    char *at = out.data() + start;
    int count = static_cast<int>(length);
    size_t bytes = utf8_output ? encode_utf8(text, count, at) : encode_iso8859_8(text, count, at);
    // Cuts off the unused room: three Hebrew letters reserve 12 bytes and keep 6 in UTF-8, 3 in
    // ISO-8859-8.
    out.resize(start + bytes);
}
