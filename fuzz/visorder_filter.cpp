// Fuzzes the visorder line filter: decoding, cutting, reordering and both
// output encodings, with the direction state carried over two streams; the
// reorderer's shortcuts must write what its full path writes.
//
// Input layout: byte 0 picks the width (1 to 64) and byte 1 the flags
// (scope, right alignment, encoding, where the input splits into two
// streams); the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "line_filter.h"

static void filter_bytes(const uint8_t *data, size_t size, FILE *out,
                         const filter_settings &settings, direction_state &state,
                         reorder_mode mode) {
    if (size == 0)
        return;
    FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (in == nullptr)
        return;
    if (!filter_stream(in, out, settings, state, mode))
        __builtin_trap();  // a small width must always be served
    std::fclose(in);
}

// Both streams in one mode; returns what they wrote (to be freed).
static char *filter_both(const uint8_t *data, size_t size, size_t split,
                         const filter_settings &settings, reorder_mode mode, size_t &length) {
    char *text = nullptr;
    FILE *out = open_memstream(&text, &length);
    if (out == nullptr)
        __builtin_trap();
    direction_state state;
    filter_bytes(data, split, out, settings, state, mode);
    filter_bytes(data + split, size - split, out, settings, state, mode);
    std::fclose(out);
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2)
        return 0;
    filter_settings settings;
    settings.width = 1 + data[0] % 64;
    settings.direction_scope = data[1] & 1 ? per_line : per_paragraph;
    settings.justify_rtl = data[1] & 2;
    settings.utf8_output = data[1] & 4;
    data += 2;
    size -= 2;
    size_t split = size * (data[-1] >> 3) / 31;

    size_t fast_length = 0, full_length = 0;
    char *fast = filter_both(data, size, split, settings, reorder_mode::shortcuts, fast_length);
    char *full = filter_both(data, size, split, settings, reorder_mode::full_path, full_length);
    if (fast_length != full_length || std::memcmp(fast, full, fast_length) != 0)
        __builtin_trap();  // a shortcut wrote what the full path does not
    std::free(fast);
    std::free(full);
    return 0;
}
