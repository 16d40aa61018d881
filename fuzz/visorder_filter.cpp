// Fuzzes the visorder line filter: decoding, cutting, reordering and both
// output encodings, with the direction state carried over two streams, a
// read error and a write error. Three runs of the same text must agree:
// - the reorderer's shortcuts write what its full path writes;
// - a read error ends the second stream as if its text ended there;
// - a failed write stops the filter with what it wrote before a prefix of
//   the whole output.
//
// Input layout: byte 0 picks the width (1 to 64), byte 1 the flags (scope,
// right alignment, encoding, where the text splits into the two streams),
// byte 2 where the second stream's read fails and byte 3 where the output
// fails (0: never); the rest is the text.
#define _GNU_SOURCE 1
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "line_filter.h"

namespace {

// Bytes handed out by a read that fails once they are used up.
struct failing_source {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

ssize_t read_then_fail(void *cookie, char *buffer, size_t size) {
    failing_source &source = *static_cast<failing_source *>(cookie);
    if (source.at == source.size) {
        errno = EIO;
        return -1;
    }
    size_t count = source.size - source.at < size ? source.size - source.at : size;
    std::memcpy(buffer, source.data + source.at, count);
    source.at += count;
    return static_cast<ssize_t>(count);
}

// Output that takes `room` bytes, then fails every write (a cookie's write
// says so by writing nothing).
struct failing_sink {
    std::string taken;
    size_t room;
};

ssize_t write_then_fail(void *cookie, const char *buffer, size_t size) {
    failing_sink &sink = *static_cast<failing_sink *>(cookie);
    size_t left = sink.room - sink.taken.size();
    if (left == 0) {
        errno = ENOSPC;
        return 0;
    }
    size_t count = size < left ? size : left;
    sink.taken.append(buffer, count);
    return static_cast<ssize_t>(count);
}

struct fuzz_run {
    filter_settings settings;
    reorder_mode mode = reorder_mode::shortcuts;
    bool second_read_fails = false;  // the second stream is `fail_at` bytes, then a read error
};

// Filters `size` bytes as one stream onto `out`; returns the outcome.
filter_outcome filter_bytes(const uint8_t *data, size_t size, bool read_fails, FILE *out,
                            const fuzz_run &run, direction_state &state, text_style &style) {
    failing_source source{data, size};
    FILE *in = nullptr;
    if (read_fails)
        in = fopencookie(&source, "r",
                         cookie_io_functions_t{read_then_fail, nullptr, nullptr, nullptr});
    else if (size > 0)
        in = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (in == nullptr)
        return filter_outcome::done;  // fmemopen takes no empty buffer: nothing to filter
    filter_outcome outcome = filter_stream(in, out, run.settings, state, style, run.mode);
    std::fclose(in);
    return outcome;
}

// Both streams onto `out`, the second cut at `second_size`; returns the
// first outcome that is not `done`, else `done`.
filter_outcome filter_both(const uint8_t *data, size_t split, size_t second_size, FILE *out,
                           const fuzz_run &run) {
    direction_state state;
    text_style style;
    filter_outcome first = filter_bytes(data, split, false, out, run, state, style);
    if (first != filter_outcome::done)
        return first;
    return filter_bytes(data + split, second_size, run.second_read_fails, out, run, state, style);
}

std::string filter_to_memory(const uint8_t *data, size_t split, size_t second_size,
                             const fuzz_run &run) {
    char *text = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    if (out == nullptr)
        __builtin_trap();
    if (filter_both(data, split, second_size, out, run) != filter_outcome::done)
        __builtin_trap();  // a small width is always served, memory never fails
    std::fclose(out);
    std::string result(text, length);
    std::free(text);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4)
        return 0;
    fuzz_run run;
    run.settings.width = 1 + data[0] % 64;
    run.settings.direction_scope = data[1] & 1 ? per_line : per_paragraph;
    run.settings.justify_rtl = data[1] & 2;
    run.settings.utf8_output = data[1] & 4;
    unsigned split_at = data[1] >> 3, read_fail_at = data[2], write_fail_at = data[3];
    data += 4;
    size -= 4;
    size_t split = size * split_at / 31;
    size_t second_size = size - split;
    if (read_fail_at != 0)
        second_size = second_size * (read_fail_at - 1) / 254;

    // The full path on the text the read error leaves.
    fuzz_run full = run;
    full.mode = reorder_mode::full_path;
    std::string expected = filter_to_memory(data, split, second_size, full);

    // The shortcuts, reading through the read error.
    run.second_read_fails = read_fail_at != 0;
    if (filter_to_memory(data, split, run.second_read_fails ? second_size : size - split, run) !=
        expected)
        __builtin_trap();  // a shortcut or the read error changed what is written

    // The output fails after some bytes; unbuffered, so each write counts.
    failing_sink sink{{}, expected.size() * write_fail_at / 255};
    FILE *out =
        fopencookie(&sink, "w", cookie_io_functions_t{nullptr, write_then_fail, nullptr, nullptr});
    if (out == nullptr)
        return 0;
    setvbuf(out, nullptr, _IONBF, 0);
    filter_outcome outcome =
        filter_both(data, split, run.second_read_fails ? second_size : size - split, out, run);
    std::fclose(out);
    bool fits = sink.room == expected.size();
    if (outcome != (fits ? filter_outcome::done : filter_outcome::write_failed))
        __builtin_trap();  // a failed write went unnoticed, or a write failed that had room
    if (expected.compare(0, sink.taken.size(), sink.taken) != 0)
        __builtin_trap();  // what was written is not the start of the output
    return 0;
}
