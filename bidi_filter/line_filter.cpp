#include "line_filter.h"

#include <cstdint>
#include <cstdlib>

#include "iso8859_8.h"

namespace {

// The buffers of one stream, sized from the width and reused for every
// segment.
struct segment_buffers {
    FriBidiChar *logical = nullptr;  // width + 1 code points
    FriBidiChar *visual = nullptr;   // width + 1 code points
    char *text = nullptr;            // 7 * width + 1 bytes: the encoded segment
};

// Per-stream reading state.
struct line_reader {
    FILE *in;
    int segment_length = 0;
    bool at_line_start = true;  // nothing stored since the start or the last line feed
    bool new_paragraph = true;  // at the start, and after an empty line
    bool end_of_input = false;
};

void release_buffers(segment_buffers &buffers) {
    std::free(buffers.logical);
    std::free(buffers.visual);
    std::free(buffers.text);
    buffers = segment_buffers{};
}

// Takes the three buffers; the sizes are computed without overflow, so a
// width that cannot be served fails here instead of wrapping around.
int take_buffers(segment_buffers &buffers, int32_t width) {
    size_t count = static_cast<size_t>(width) + 1;
    if (width < 1 || count > SIZE_MAX / sizeof(FriBidiChar) ||
        static_cast<size_t>(width) > (SIZE_MAX - 1) / 7)
        return 0;
    buffers.logical = static_cast<FriBidiChar *>(std::malloc(count * sizeof(FriBidiChar)));
    buffers.visual = static_cast<FriBidiChar *>(std::malloc(count * sizeof(FriBidiChar)));
    buffers.text = static_cast<char *>(std::malloc(7 * static_cast<size_t>(width) + 1));
    if (buffers.logical == nullptr || buffers.visual == nullptr || buffers.text == nullptr) {
        release_buffers(buffers);
        return 0;
    }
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

void store(line_reader &reader, FriBidiChar *logical, FriBidiChar code_point) {
    logical[reader.segment_length++] = code_point;
    reader.at_line_start = false;
}

// Reads bytes until a line feed, the end of input or `width` stored code
// points. Two-byte UTF-8 sequences and ISO-8859-8 bytes may be mixed: a
// byte from 0x80 to 0xDF followed by a continuation byte is one sequence,
// otherwise it stands alone and the byte after it is read afresh.
void read_segment(line_reader &reader, FriBidiChar *logical, int32_t width) {
    FILE *in = reader.in;
    while (reader.segment_length < width) {
        int byte = getc_unlocked(in);
        if (byte == EOF) {
            reader.end_of_input = true;
            return;
        }
        if (byte == '\r')
            continue;
        if (byte == '\n') {
            if (reader.at_line_start)
                reader.new_paragraph = true;
            reader.at_line_start = true;
            return;
        }
        if (byte >= 0x80 && byte <= 0xDF) {
            int next = getc_unlocked(in);
            if (next >= 0x80 && next <= 0xBF) {
                store(reader, logical,
                      static_cast<FriBidiChar>((byte & 0x1F) << 6 | (next & 0x3F)));
                continue;
            }
            if (next == EOF)
                reader.end_of_input = true;
            else
                ungetc(next, in);
            store(reader, logical, iso8859_8_to_unicode(static_cast<unsigned char>(byte)));
            if (reader.end_of_input)
                return;
            continue;
        }
        store(reader, logical, iso8859_8_to_unicode(static_cast<unsigned char>(byte)));
    }
}

void write_spaces(FILE *out, size_t count) {
    static const char spaces[] = "                                                                ";
    while (count > 0) {
        size_t chunk = count < sizeof spaces - 1 ? count : sizeof spaces - 1;
        fwrite(spaces, 1, chunk, out);
        count -= chunk;
    }
}

// Reorders, encodes and writes one segment of `length` code points.
// Returns 0, writing nothing, when fribidi runs out of memory.
int write_segment(FILE *out, segment_buffers &buffers, int length, const filter_settings &settings,
                  direction_state &state) {
    if (fribidi_log2vis(buffers.logical, length, &state.base_dir, buffers.visual, nullptr, nullptr,
                        nullptr) == 0)
        return 0;
    bool rtl;
    if (state.base_dir == FRIBIDI_TYPE_ON) {
        // No strong character yet in this scope: lay it out in the fallback
        // direction, and keep looking in the next segment.
        FriBidiParType fallback = state.fallback_dir;
        if (fribidi_log2vis(buffers.logical, length, &fallback, buffers.visual, nullptr, nullptr,
                            nullptr) == 0)
            return 0;
        rtl = fallback == FRIBIDI_TYPE_RTL;
    } else {
        rtl = state.base_dir == FRIBIDI_TYPE_RTL;
    }

    // The encoders return the byte count, so a NUL inside the text is kept.
    int bytes;
    if (settings.utf8_output)
        bytes =
            fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, buffers.visual, length, buffers.text);
    else
        bytes = unicode_to_iso8859_8(buffers.visual, length, buffers.text);

    if (settings.justify_rtl && rtl)
        write_spaces(out, static_cast<size_t>(settings.width - length));
    fwrite(buffers.text, 1, static_cast<size_t>(bytes), out);
    putc_unlocked('\n', out);
    return 1;
}

}  // namespace

int filter_stream(FILE *in, FILE *out, const filter_settings &settings, direction_state &state) {
    segment_buffers buffers;
    if (!take_buffers(buffers, settings.width))
        return 0;

    line_reader reader{in};
    while (!reader.end_of_input) {
        bool reset =
            settings.direction_scope == per_line ? reader.at_line_start : reader.new_paragraph;
        if (reset)
            reset_direction(state);
        reader.new_paragraph = false;
        reader.segment_length = 0;

        read_segment(reader, buffers.logical, settings.width);

        if (reader.segment_length > 0) {
            if (!write_segment(out, buffers, reader.segment_length, settings, state)) {
                release_buffers(buffers);
                return 0;
            }
        } else if (reader.new_paragraph) {
            putc_unlocked('\n', out);  // an empty input line
        }
    }
    release_buffers(buffers);
    return 1;
}
