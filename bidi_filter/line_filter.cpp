#include "line_filter.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "column_width.h"
#include "input_decoder.h"
#include "output_encoding.h"

namespace {

// The most code points in a row that take no column (marks, joiners, bidi
// controls) one segment holds after its last character that takes one: a
// longer run goes on in the next segment, so that a letter followed by a
// flood of marks takes memory for the width, not for the flood. Real text
// puts a few marks on a letter.
constexpr int kLongestZeroWidthRun = 4096;

// The buffers of one stream: taken for `width` code points at its start,
// grown when a segment holds more (zero-width code points take no column),
// reused for every segment.
struct segment_buffers {
    int capacity = 0;                // code points in `logical` and `visual`
    FriBidiChar *logical = nullptr;  // the segment in logical order
    FriBidiChar *visual = nullptr;   // the segment in visual order
    char *text = nullptr;            // the encoded segment
    reorder_buffers reorder;
};

// Per-stream reading state.
struct line_reader {
    byte_source source;
    input_item pending{input_end, 0};  // read but not yet stored
    bool has_pending = false;
    int segment_length = 0;     // code points stored
    int64_t columns = 0;        // columns that the stored code points take
    bool at_line_start = true;  // nothing stored since the start or the last line feed
    bool new_paragraph = true;  // at the start, and after an empty line
    bool end_of_input = false;
    bool out_of_memory = false;  // a segment outgrew the memory to hold it
};

void release_buffers(segment_buffers &buffers) {
    std::free(buffers.logical);
    std::free(buffers.visual);
    std::free(buffers.text);
    release_reorder_buffers(buffers.reorder);
    buffers = segment_buffers{};
}

template <typename T>
int grow(T *&array, size_t count) {
    if (count > SIZE_MAX / sizeof(T))
        return 0;
    void *grown = std::realloc(array, count * sizeof(T));
    if (grown == nullptr)
        return 0;
    array = static_cast<T *>(grown);
    return 1;
}

// Makes the buffers hold `capacity` code points; the sizes are computed
// without overflow, so a capacity that cannot be served fails here.
int reserve_buffers(segment_buffers &buffers, int64_t capacity) {
    if (capacity <= buffers.capacity)
        return 1;
    if (capacity > INT_MAX)
        return 0;
    size_t count = static_cast<size_t>(capacity);
    if (count > SIZE_MAX / 4 || !grow(buffers.logical, count) || !grow(buffers.visual, count) ||
        !grow(buffers.text, encoded_size_bound(count)) ||
        !reserve_reorder_buffers(buffers.reorder, static_cast<int>(capacity)))
        return 0;
    buffers.capacity = static_cast<int>(capacity);
    return 1;
}

// At the start of a scope the direction is found afresh; the one found
// last becomes the fallback for segments without a strong character.
void reset_direction(direction_state &state) {
    if (state.base_dir != FRIBIDI_TYPE_ON) {
        state.fallback_dir = state.base_dir;
        state.base_dir = FRIBIDI_TYPE_ON;
    }
}

input_item next_item(line_reader &reader) {
    if (reader.has_pending) {
        reader.has_pending = false;
        return reader.pending;
    }
    return next_input(reader.source);
}

// Reads input until a line feed, the end of input, or a character that
// no longer fits the width, which is kept for the next segment. A code
// point that takes no column fits only before the last column is taken;
// marks stay with the character before them, up to kLongestZeroWidthRun
// of them. The counts live in locals while reading: stores into the segment
// could otherwise alias them.
void read_segment(line_reader &reader, segment_buffers &buffers, const filter_settings &settings) {
    const int32_t width = settings.width;
    const bool utf8_output = settings.utf8_output;
    int length = 0;
    int64_t columns = 0;
    int zero_width_run = 0;
    bool line_feed = false;
    for (;;) {
        input_item item = next_item(reader);
        if (item.kind != input_code_point) {
            reader.end_of_input = item.kind == input_end;
            line_feed = !reader.end_of_input;
            break;
        }
        code_point_columns taken = columns_of(item.code_point, utf8_output);
        bool zero_width = taken.attaches || taken.columns == 0;
        bool line_full = length > 0 && !taken.attaches &&
                         columns + (taken.columns > 0 ? taken.columns : 1) > width;
        if (line_full || (zero_width && zero_width_run == kLongestZeroWidthRun)) {
            reader.pending = item;
            reader.has_pending = true;
            break;
        }
        if (length == buffers.capacity &&
            !reserve_buffers(buffers, 2 * static_cast<int64_t>(buffers.capacity))) {
            reader.out_of_memory = true;
            break;
        }
        buffers.logical[length++] = item.code_point;
        columns += taken.columns;
        zero_width_run = zero_width ? zero_width_run + 1 : 0;
    }
    reader.segment_length = length;
    reader.columns = columns;
    if (line_feed) {
        if (length == 0 && reader.at_line_start)
            reader.new_paragraph = true;
        reader.at_line_start = true;
    } else if (length > 0) {
        reader.at_line_start = false;
    }
}

bool write_spaces(FILE *out, size_t count) {
    static const char spaces[] = "                                                                ";
    while (count > 0) {
        size_t chunk = count < sizeof spaces - 1 ? count : sizeof spaces - 1;
        if (fwrite(spaces, 1, chunk, out) != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

bool write_line_end(FILE *out) {
    return putc_unlocked('\n', out) != EOF;
}

// Reorders, encodes and writes one segment; when memory runs out, writes
// nothing.
filter_outcome write_segment(FILE *out, segment_buffers &buffers, const line_reader &reader,
                             const filter_settings &settings, direction_state &state,
                             reorder_mode mode) {
    int length = reader.segment_length;
    bool rtl = false;
    if (!reorder_segment(buffers.reorder, buffers.logical, length, state, buffers.visual, rtl,
                         mode))
        return filter_outcome::out_of_memory;
    size_t bytes = settings.utf8_output ? encode_utf8(buffers.visual, length, buffers.text)
                                        : encode_iso8859_8(buffers.visual, length, buffers.text);
    if (settings.justify_rtl && rtl && reader.columns < settings.width &&
        !write_spaces(out, static_cast<size_t>(settings.width - reader.columns)))
        return filter_outcome::write_failed;
    if (fwrite(buffers.text, 1, bytes, out) != bytes || !write_line_end(out))
        return filter_outcome::write_failed;
    return filter_outcome::done;
}

// Reads and writes segments to the end of input, or to the first failure.
filter_outcome filter_segments(line_reader &reader, FILE *out, segment_buffers &buffers,
                               const filter_settings &settings, direction_state &state,
                               reorder_mode mode) {
    while (!reader.end_of_input) {
        bool reset =
            settings.direction_scope == per_line ? reader.at_line_start : reader.new_paragraph;
        if (reset)
            reset_direction(state);
        reader.new_paragraph = false;

        read_segment(reader, buffers, settings);
        if (reader.out_of_memory)
            return filter_outcome::out_of_memory;
        if (reader.segment_length > 0) {
            filter_outcome written = write_segment(out, buffers, reader, settings, state, mode);
            if (written != filter_outcome::done)
                return written;
        } else if (reader.new_paragraph && !write_line_end(out)) {  // an empty input line
            return filter_outcome::write_failed;
        }
    }
    return filter_outcome::done;
}

}  // namespace

filter_outcome filter_stream(FILE *in, FILE *out, const filter_settings &settings,
                             direction_state &state, reorder_mode mode) {
    segment_buffers buffers;
    filter_outcome outcome = filter_outcome::out_of_memory;
    if (settings.width >= 1 && reserve_buffers(buffers, settings.width)) {
        line_reader reader{};
        reader.source.in = in;
        outcome = filter_segments(reader, out, buffers, settings, state, mode);
    }
    int write_errno = errno;
    release_buffers(buffers);
    errno = write_errno;  // free leaves no trace of a write error
    return outcome;
}
