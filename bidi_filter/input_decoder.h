// Input decoding: ISO-8859-8 bytes and UTF-8 sequences, mixed freely byte
// by byte. The locale plays no part in it.
#pragma once

#include <fribidi/fribidi.h>

#include <cstddef>
#include <cstdio>

#include "iso8859_8.h"

// One input stream with room for the bytes that a sequence turned out not
// to need: they are read again, as if they had never been taken.
struct byte_source {
    FILE *in = nullptr;
    // Bytes taken from `in` ahead of the reading, from `next` to `end`: as
    // many as `in` holds in its own buffer already, so that reading ahead
    // never waits for input. `ahead` has room for kReadAhead bytes; without
    // it, each byte is taken from `in` on its own.
    unsigned char *ahead = nullptr;
    const unsigned char *next = nullptr;
    const unsigned char *end = nullptr;
    unsigned char pushed[3] = {};
    // How many bytes `pushed` holds (the low bits), and kAtEnd once the end
    // of input was met (it is not asked for again): 0 while the bytes come
    // straight from `in`, so that one test serves both.
    unsigned held = 0;
};

constexpr unsigned kHeldCount = 3;  // the bits of byte_source::held that count
constexpr unsigned kAtEnd = 4;
constexpr size_t kReadAhead = 4096;

// The next byte of `in`, with what it holds after it read ahead; EOF (and
// the end noted) at the end of input or a read error.
[[gnu::noinline]] int take_from_stream(byte_source &source);

// Gives back `byte`, just taken, to be read again.
inline void push_back(byte_source &source, int byte) {
    source.pushed[source.held & kHeldCount] = static_cast<unsigned char>(byte);
    source.held++;
}

enum input_kind {
    input_code_point,
    input_line_feed,
    input_tab,       // a tab; its code_point is '\t'
    input_end,       // end of input, or a read error
    input_sequence,  // an escape sequence (escape_sequence.h; never from the decoder)
};

struct input_item {
    input_kind kind;
    FriBidiChar code_point;  // for input_code_point
};

// The next byte: a byte given back, else the stream's next one.
inline int take_byte(byte_source &source) {
    if (source.held != 0) [[unlikely]] {
        if ((source.held & kHeldCount) == 0)
            return EOF;
        source.held--;
        return source.pushed[source.held & kHeldCount];
    }
    if (source.next != source.end) [[likely]]
        return *source.next++;
    return take_from_stream(source);
}

// After a lead byte from 0x80 to 0xDF: the two-byte sequence it starts,
// or the lead byte as ISO-8859-8 with the byte read after it given back.
inline input_item two_byte_sequence(byte_source &source, int lead) {
    int next = take_byte(source);
    if (next >= 0x80 && next <= 0xBF)
        return {input_code_point, static_cast<FriBidiChar>((lead & 0x1F) << 6 | (next & 0x3F))};
    if (next != EOF)
        push_back(source, next);
    return {input_code_point, iso8859_8_to_unicode(static_cast<unsigned char>(lead))};
}

// Decodes the item that starts with `byte`, a byte just taken.
input_item decode_from(byte_source &source, int byte);

// Printable ASCII: a byte that is its own code point and nothing else.
inline bool is_printable_ascii(int byte) {
    return byte >= 0x20 && byte < 0x80;
}

// Decodes the item that starts with `byte`, a byte just taken that is not
// printable ASCII.
inline input_item decode_after(byte_source &source, int byte) {
    if (byte >= 0x80 && byte <= 0xDF)
        return two_byte_sequence(source, byte);
    // A byte from 0xE0 on (the Hebrew letters of ISO-8859-8) followed by one
    // already read ahead that continues no sequence: the character itself,
    // without the byte after it taken and given back.
    if (byte >= 0xE0 && source.held == 0 && source.next != source.end &&
        (*source.next < 0x80 || *source.next > 0xBF))
        return {input_code_point, iso8859_8_to_unicode(static_cast<unsigned char>(byte))};
    return decode_from(source, byte);
}

// Decodes the next item; carriage returns are skipped.
//
// A byte from 0x80 to 0xDF followed by a byte from 0x80 to 0xBF is one
// two-byte sequence (overlong forms included); a well-formed three- or
// four-byte sequence (shortest form, no surrogate, at most U+10FFFF) is its
// code point; every other byte is one ISO-8859-8 character, and the bytes
// after it are read afresh.
inline input_item next_input(byte_source &source) {
    int byte = take_byte(source);
    if (is_printable_ascii(byte))
        return {input_code_point, static_cast<FriBidiChar>(byte)};
    return decode_after(source, byte);
}
