// Fuzzes the visorder line filter: decoding, cutting, reordering and both
// output encodings, with the direction state carried over two streams.
//
// Input layout: byte 0 picks the width (1 to 64) and byte 1 the flags
// (scope, right alignment, encoding, where the input splits into two
// streams); the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "line_filter.h"

static FILE *sink() {
    static FILE *null_output = std::fopen("/dev/null", "w");
    return null_output;
}

static void filter_bytes(const uint8_t *data, size_t size, FILE *out,
                         const filter_settings &settings, direction_state &state) {
    if (size == 0)
        return;
    FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (in == nullptr)
        return;
    if (!filter_stream(in, out, settings, state))
        __builtin_trap();  // a small width must always be served
    std::fclose(in);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2 || sink() == nullptr)
        return 0;
    filter_settings settings;
    settings.width = 1 + data[0] % 64;
    settings.direction_scope = data[1] & 1 ? per_line : per_paragraph;
    settings.justify_rtl = data[1] & 2;
    settings.utf8_output = data[1] & 4;
    data += 2;
    size -= 2;
    size_t split = size * (data[-1] >> 3) / 31;

    direction_state state;
    filter_bytes(data, split, sink(), settings, state);
    filter_bytes(data + split, size - split, sink(), settings, state);
    return 0;
}
