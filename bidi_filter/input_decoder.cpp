#include "input_decoder.h"

namespace {

// Puts bytes back so that `bytes[0]` is read next; `count` is at most 3.
void give_back(byte_source &source, const int *bytes, int count) {
    for (int i = count - 1; i >= 0; i--)
        push_back(source, bytes[i]);
}

bool is_continuation(int byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// The range that the second byte of a sequence led by `lead` must fall in
// for the sequence to be in shortest form, no surrogate, at most U+10FFFF.
void second_byte_range(int lead, int &low, int &high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
}

// After a lead byte from 0xE0 to 0xF4: the code point of a well-formed
// sequence, or the lead byte as ISO-8859-8 with the bytes read after it
// given back.
FriBidiChar long_sequence(byte_source &source, int lead) {
    int length = lead >= 0xF0 ? 4 : 3;
    int low, high;
    second_byte_range(lead, low, high);
    int taken[3];
    int count = 0;
    FriBidiChar code_point = static_cast<FriBidiChar>(lead & (length == 3 ? 0x0F : 0x07));
    for (int i = 1; i < length; i++) {
        int byte = take_byte(source);
        bool fits = i == 1 ? byte >= low && byte <= high : is_continuation(byte);
        if (!fits) {
            if (byte != EOF)
                taken[count++] = byte;
            give_back(source, taken, count);
            return iso8859_8_to_unicode(static_cast<unsigned char>(lead));
        }
        taken[count++] = byte;
        code_point = code_point << 6 | static_cast<FriBidiChar>(byte & 0x3F);
    }
    return code_point;
}

// Takes into `room` (up to `size` bytes) what `in` holds in its own buffer,
// read and not yet taken: from memory only, never waiting for input. How
// the C library keeps them is its own; without a way to see, none.
size_t take_held(FILE *in, unsigned char *room, size_t size) {
#if defined(__GLIBC__)
    size_t held = static_cast<size_t>(in->_IO_read_end - in->_IO_read_ptr);
    return fread_unlocked(room, 1, held < size ? held : size, in);
#else
    (void)in;
    (void)room;
    (void)size;
    return 0;
#endif
}

}  // namespace

int take_from_stream(byte_source &source) {
    int byte = getc_unlocked(source.in);
    if (byte == EOF) {
        source.held = kAtEnd;
        return EOF;
    }
    if (source.ahead != nullptr) {
        source.next = source.ahead;
        source.end = source.ahead + take_held(source.in, source.ahead, kReadAhead);
    }
    return byte;
}

input_item decode_from(byte_source &source, int byte) {
    for (;; byte = take_byte(source)) {
        if (byte == EOF)
            return {input_end, 0};
        if (byte == '\r')
            continue;
        if (byte == '\n')
            return {input_line_feed, 0};
        if (byte == '\t')
            return {input_tab, '\t'};
        if (byte >= 0x80 && byte <= 0xDF)
            return two_byte_sequence(source, byte);
        if (byte >= 0xE0 && byte <= 0xF4)
            return {input_code_point, long_sequence(source, byte)};
        return {input_code_point, iso8859_8_to_unicode(static_cast<unsigned char>(byte))};
    }
}
