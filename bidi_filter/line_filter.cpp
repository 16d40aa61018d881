#include "line_filter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "array_memory.h"
#include "column_width.h"
#include "escape_sequence.h"
#include "output_encoding.h"
#include "styled_text.h"
#include "text_style.h"

namespace {

// The most code points in a row that take no column (marks, joiners, bidi
// controls) one segment holds after its last character that takes one: a
// longer run goes on in the next segment, so that a letter followed by a
// flood of marks takes memory for the width, not for the flood. Real text
// puts a few marks on a letter.
constexpr int kLongestZeroWidthRun = 4096;

// Other sequences that wait for the line of the character after them, in
// bytes: past this many, the segment ends and they are written at once, so
// that a flood of sequences without text takes no more memory.
constexpr size_t kMostWaitingSequenceBytes = 64 * 1024;

// Tab stops are this many columns apart, from the start of each line.
constexpr int64_t kTabStop = 8;

// The buffers of one stream: taken for `width` code points at its start,
// grown when a segment holds more (zero-width code points take no column),
// reused for every segment.
struct segment_buffers {
    int capacity = 0;                // code points in each array
    FriBidiChar *logical = nullptr;  // the segment in logical order
    FriBidiChar *visual = nullptr;   // the segment in visual order
    char *text = nullptr;            // the encoded segment
    reorder_buffers reorder;
    // Of a styled segment only: the style of each code point (an index into
    // `styles`, whose first is plain), the columns of each tab, and the
    // logical index of each visual code point; the line as written.
    int *style_of = nullptr;
    uint8_t *tab_columns = nullptr;
    FriBidiStrIndex *map = nullptr;
    std::vector<text_style> styles;  // its first `style_count` are the segment's, kept for the next
    int style_count = 1;
    std::string line;  // room for the line as written
    sgr_memo memo;
};

// Per-stream reading state.
struct line_reader {
    input_scanner scanner;
    int segment_length = 0;     // code points stored
    int64_t columns = 0;        // columns that the stored code points take
    bool at_line_start = true;  // nothing stored since the start or the last line feed
    bool new_paragraph = true;  // at the start, and after an empty line
    bool end_of_input = false;
    bool out_of_memory = false;  // a segment outgrew the memory to hold it

    // Styles and sequences.
    text_style *style = nullptr;  // in force; lives for the run
    // The segment has a code point that is not plain, or a tab: it is
    // written through `styled`, with the styles, the tab columns and where
    // each visual code point stands in the input.
    bool styled = false;
    int style_index = 0;             // in the segment's styles: the style of the next code point
    bool style_changed = false;      // a sequence changed the style since the last code point
    bool sequence_waits = false;     // an other sequence came since the last code point
    std::string waiting;             // other sequences, for the start of a line
    size_t waiting_for_segment = 0;  // the bytes of `waiting` that go before this segment
    bool flush_waiting = false;      // too many wait: write them after this segment
};

void release_buffers(segment_buffers &buffers) {
    free_arrays(buffers.logical, buffers.visual, buffers.text, buffers.style_of,
                buffers.tab_columns, buffers.map);
    release_reorder_buffers(buffers.reorder);
    buffers = segment_buffers{};
}

// Makes the buffers hold `capacity` code points; the sizes are computed
// without overflow, so a capacity that cannot be served fails here.
int reserve_buffers(segment_buffers &buffers, int64_t capacity) {
    if (capacity <= buffers.capacity)
        return 1;
    if (capacity > INT_MAX)
        return 0;
    size_t count = static_cast<size_t>(capacity);
    if (count > SIZE_MAX / 4 || !grow_array(buffers.logical, count) ||
        !grow_array(buffers.visual, count) ||
        !grow_array(buffers.text, encoded_size_bound(count)) ||
        !grow_array(buffers.style_of, count) || !grow_array(buffers.tab_columns, count) ||
        !grow_array(buffers.map, count) ||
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

// A hyperlink OSC: 8, its parameters and its URI, separated by ';'.
bool is_hyperlink(const escape_sequence &sequence) {
    const std::vector<FriBidiChar> &body = sequence.body;
    if (sequence.type != sequence_type::operating_system || body.size() < 3 || body[0] != '8' ||
        body[1] != ';')
        return false;
    for (size_t i = 2; i < body.size(); i++)
        if (body[i] == ';')
            return true;
    return false;
}

// The link that a hyperlink OSC opens: its parameters and URI in the output
// encoding; empty when the URI is (the link closes).
std::string link_of(const escape_sequence &sequence, bool utf8_output) {
    const std::vector<FriBidiChar> &body = sequence.body;
    if (body.back() == ';')
        return std::string();
    std::string link;
    append_encoded(body.data() + 2, body.size() - 2, utf8_output, link);
    return link;
}

// Takes a sequence other than an SGR: a hyperlink changes the style, any
// other waits for the line that holds the next code point.
[[gnu::noinline]] void take_other_sequence(line_reader &reader, const filter_settings &settings) {
    const escape_sequence &sequence = reader.scanner.sequence;
    text_style &style = *reader.style;
    if (is_hyperlink(sequence)) {
        std::string link = link_of(sequence, settings.utf8_output);
        reader.style_changed = reader.style_changed || link != style.link;
        style.link = std::move(link);
    } else {
        append_sequence(sequence, settings.utf8_output, reader.waiting);
        reader.sequence_waits = true;
        reader.flush_waiting =
            reader.waiting.size() - reader.waiting_for_segment > kMostWaitingSequenceBytes;
    }
}

// Takes the sequence just recognised: an SGR or a hyperlink changes the
// style, any other waits for the line that holds the next code point.
[[gnu::always_inline]] inline void take_sequence(line_reader &reader,
                                                 const filter_settings &settings) {
    const escape_sequence &sequence = reader.scanner.sequence;
    if (sequence.type != sequence_type::control || sequence.final != 'm' || !sequence.numeric) {
        take_other_sequence(reader, settings);
        return;
    }
    text_attributes &attributes = reader.style->attributes;
    text_attributes before = attributes;
    if (sequence.parameters_read)
        apply_sgr(sequence.sgr, attributes);
    else
        apply_sgr(sequence.body.data(), sequence.body.size(), attributes);
    reader.style_changed = reader.style_changed || !(before == attributes);
}

// The columns a tab takes at `columns`: to the next tab stop, but not past
// the width; none when the line is full.
int tab_columns(int64_t columns, int32_t width) {
    int64_t stop = (columns / kTabStop + 1) * kTabStop;
    return static_cast<int>((stop < width ? stop : width) - columns);
}

// Adds `style` to the segment's styles, in the place of one of an earlier
// segment when there is one: a copy of a link only when there is one.
void add_style(segment_buffers &buffers, const text_style &style) {
    size_t count = static_cast<size_t>(buffers.style_count++);
    if (count == buffers.styles.size()) {
        buffers.styles.push_back(style);
        return;
    }
    text_style &place = buffers.styles[count];
    place.attributes = style.attributes;
    if (!place.link.empty() || !style.link.empty())
        place.link = style.link;
}

// The style in force changed: the code points from `index` on take it, as
// an index into the segment's styles (0 when it is plain), and the segment
// is styled once one is not plain.
[[gnu::always_inline]] inline void take_style(line_reader &reader, segment_buffers &buffers,
                                              int index) {
    reader.style_changed = false;
    if (reader.style->is_plain()) {
        reader.style_index = 0;
    } else {
        add_style(buffers, *reader.style);
        reader.style_index = buffers.style_count - 1;
    }
    if (!reader.styled && reader.style_index != 0) {
        reader.styled = true;
        std::fill(buffers.style_of, buffers.style_of + index, 0);
    }
}

// Before the code point at `index` is stored: gives it the style in force,
// notes a tab's columns, and puts the sequences before it on its line.
void note_code_point(line_reader &reader, segment_buffers &buffers, int index,
                     FriBidiChar code_point, int columns) {
    if (reader.style_changed)
        take_style(reader, buffers, index);
    if (code_point == '\t') {
        if (!reader.styled) {
            reader.styled = true;
            std::fill(buffers.style_of, buffers.style_of + index, 0);
        }
        buffers.tab_columns[index] = static_cast<uint8_t>(columns);
    }
    if (reader.sequence_waits) {
        reader.sequence_waits = false;
        reader.waiting_for_segment = reader.waiting.size();
    }
}

// A new segment starts plain, with the style in force to come.
void start_segment(line_reader &reader, segment_buffers &buffers) {
    if (buffers.styles.empty())
        buffers.styles.resize(1);  // plain
    buffers.style_count = 1;
    reader.styled = false;
    reader.style_index = 0;
    reader.style_changed = !reader.style->is_plain();
}

// How far a segment has been read.
struct segment_progress {
    int length = 0;          // code points stored
    int64_t columns = 0;     // columns they take
    int zero_width_run = 0;  // code points without a column at its end
    bool line_feed = false;  // it ended at a line feed
};

// Why plain reading stopped.
enum class read_stop {
    segment_end,  // a line feed, the end of input, a full line, or memory
    notes_due,    // a tab or a sequence: read on with notes
};

// Doubles the room of a full segment; notes that memory ran out when it
// cannot.
bool grow_segment(line_reader &reader, segment_buffers &buffers) {
    if (reserve_buffers(buffers, 2 * static_cast<int64_t>(buffers.capacity)))
        return true;
    reader.out_of_memory = true;
    return false;
}

// Whether a code point that takes `taken` is kept for the next segment:
// the line has no room for it (a code point that takes no column fits only
// before the last column is taken, a mark always), or it would make the run
// of zero-width code points longer than kLongestZeroWidthRun.
bool starts_next_segment(code_point_columns taken, int length, int64_t columns, int32_t width,
                         int zero_width_run) {
    bool zero_width = taken.attaches || taken.columns == 0;
    bool line_full =
        length > 0 && !taken.attaches && columns + (taken.columns > 0 ? taken.columns : 1) > width;
    return line_full || (zero_width && zero_width_run == kLongestZeroWidthRun);
}

// Quick reading, the shortcut of read_code_points, which it reads as: from
// `progress` on, code points below U+0300 (one column and no mark, as most
// text is) take a shorter way, the bytes are read from a copy of the
// source, and an SGR is taken straight from its bytes. Plain reading (not
// `kWithNotes`) stops at the first tab or sequence and gives it back; the
// reading with notes takes them, a change of style at once, and stores the
// style of each code point. The counts and the byte source live in locals
// while reading: stores into the segment could otherwise alias them.
template <bool kWithNotes>
[[gnu::noinline]] read_stop read_quickly(line_reader &reader, segment_buffers &buffers,
                                         const filter_settings &settings,
                                         segment_progress &progress) {
    const int32_t width = settings.width;
    const bool utf8_output = settings.utf8_output;
    input_scanner &scanner = reader.scanner;
    byte_source source = scanner.source;
    int length = progress.length;
    int64_t columns = progress.columns;
    int zero_width_run = progress.zero_width_run;
    // The code points below this take the shorter way: none while the next
    // code point takes a note.
    FriBidiChar shorter_below = kWithNotes ? 0 : 0x300;
    int style_index = reader.style_index;
    read_stop stop = read_stop::segment_end;
    for (;;) {
        input_item item;
        if (scanner.given_back) {
            scanner.source = source;
            item = next_scanned(scanner);
            source = scanner.source;
        } else {
            int byte = take_byte(source);
            if (is_printable_ascii(byte)) {
                item = {input_code_point, static_cast<FriBidiChar>(byte)};
            } else if (byte == 0x1B) {
                item = scan_escape_quickly(scanner, source);
            } else {
                item = decode_after(source, byte);
                if (item.kind == input_code_point && is_control(item.code_point)) {
                    scanner.source = source;
                    item = scan_control_code_point(scanner, item);
                    source = scanner.source;
                }
            }
        }
        code_point_columns taken;
        if (item.kind == input_code_point) {
            if (item.code_point < shorter_below) {
                if (columns + 1 >
                    width) {  // never when the segment is empty: the width is 1 or more
                    give_back(scanner, item);
                    break;
                }
                if (length == buffers.capacity && !grow_segment(reader, buffers))
                    break;
                if constexpr (kWithNotes)
                    buffers.style_of[length] = style_index;
                buffers.logical[length++] = item.code_point;
                columns++;
                zero_width_run = 0;
                continue;
            }
            taken = columns_of(item.code_point, utf8_output);
        } else if (item.kind == input_line_feed || item.kind == input_end) {
            reader.end_of_input = item.kind == input_end;
            progress.line_feed = !reader.end_of_input;
            break;
        } else if (!kWithNotes) {
            give_back(scanner, item);
            stop = read_stop::notes_due;
            break;
        } else if (item.kind == input_tab) {
            taken = {tab_columns(columns, width), false};
            shorter_below = 0;  // its columns take a note
        } else {
            take_sequence(reader, settings);
            if (reader.flush_waiting)
                break;
            if (reader.sequence_waits) {
                shorter_below = 0;  // the sequences go on the line of the next code point
            } else if (reader.style_changed) {
                // Taken at once: the next code point may take the shorter way.
                take_style(reader, buffers, length);
                style_index = reader.style_index;
            }
            continue;
        }
        FriBidiChar code_point = item.code_point;
        bool zero_width = taken.attaches || taken.columns == 0;
        if (starts_next_segment(taken, length, columns, width, zero_width_run)) {
            give_back(scanner, item);
            break;
        }
        if (length == buffers.capacity && !grow_segment(reader, buffers))
            break;
        if (kWithNotes && shorter_below == 0) {
            note_code_point(reader, buffers, length, code_point, taken.columns);
            shorter_below = 0x300;
            style_index = reader.style_index;
        }
        if constexpr (kWithNotes)
            buffers.style_of[length] = style_index;
        buffers.logical[length++] = code_point;
        columns += taken.columns;
        zero_width_run = zero_width ? zero_width_run + 1 : 0;
    }
    scanner.source = source;
    progress.length = length;
    progress.columns = columns;
    progress.zero_width_run = zero_width_run;
    return stop;
}

// Reads code points into the segment from `progress` on, until a line feed,
// the end of input, or a character that no longer fits the width, which is
// kept for the next segment. A code point that takes no column fits only
// before the last column is taken; marks stay with the character before
// them, up to kLongestZeroWidthRun of them. Escape sequences take no column;
// each code point after a tab, a sequence or a style change takes a note.
// The counts live in locals while reading: stores into the segment could
// otherwise alias them.
void read_code_points(line_reader &reader, segment_buffers &buffers,
                      const filter_settings &settings, segment_progress &progress) {
    const int32_t width = settings.width;
    const bool utf8_output = settings.utf8_output;
    int length = progress.length;
    int64_t columns = progress.columns;
    int zero_width_run = progress.zero_width_run;
    bool note_due = true;  // the next code point takes a note
    bool styled = reader.styled;
    for (;;) {
        input_item item = next_scanned(reader.scanner);
        code_point_columns taken;
        if (item.kind == input_code_point) {
            taken = columns_of(item.code_point, utf8_output);
        } else if (item.kind == input_line_feed || item.kind == input_end) {
            reader.end_of_input = item.kind == input_end;
            progress.line_feed = !reader.end_of_input;
            break;
        } else if (item.kind == input_tab) {
            taken = {tab_columns(columns, width), false};
            note_due = true;  // its columns
        } else {
            take_sequence(reader, settings);
            note_due = true;
            if (reader.flush_waiting)
                break;
            continue;
        }
        FriBidiChar code_point = item.code_point;
        bool zero_width = taken.attaches || taken.columns == 0;
        if (starts_next_segment(taken, length, columns, width, zero_width_run)) {
            give_back(reader.scanner, item);
            break;
        }
        if (length == buffers.capacity && !grow_segment(reader, buffers))
            break;
        if (note_due) {
            note_code_point(reader, buffers, length, code_point, taken.columns);
            note_due = false;
            styled = reader.styled;
        }
        if (styled)
            buffers.style_of[length] = reader.style_index;
        buffers.logical[length++] = code_point;
        columns += taken.columns;
        zero_width_run = zero_width ? zero_width_run + 1 : 0;
    }
    progress.length = length;
    progress.columns = columns;
    progress.zero_width_run = zero_width_run;
}

// Reads one segment: plainly while nothing needs notes, then with them; on
// the full path, code point by code point with every note.
void read_segment(line_reader &reader, segment_buffers &buffers, const filter_settings &settings,
                  reorder_mode mode) {
    start_segment(reader, buffers);
    segment_progress progress;
    if (mode == reorder_mode::full_path)
        read_code_points(reader, buffers, settings, progress);
    else if (reader.style_changed || reader.sequence_waits ||
             read_quickly<false>(reader, buffers, settings, progress) == read_stop::notes_due)
        read_quickly<true>(reader, buffers, settings, progress);
    int length = progress.length;
    reader.segment_length = length;
    reader.columns = progress.columns;
    if (progress.line_feed) {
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

bool write_bytes(FILE *out, const char *bytes, size_t count) {
    return fwrite(bytes, 1, count, out) == count;
}

// Writes a plain segment in visual order, after `padding` blanks.
bool write_plain(FILE *out, segment_buffers &buffers, int length, size_t padding,
                 const filter_settings &settings) {
    size_t bytes = settings.utf8_output ? encode_utf8(buffers.visual, length, buffers.text)
                                        : encode_iso8859_8(buffers.visual, length, buffers.text);
    return write_spaces(out, padding) && write_bytes(out, buffers.text, bytes) &&
           write_line_end(out);
}

// Writes a styled segment in visual order, after `padding` blanks.
bool write_styled(FILE *out, segment_buffers &buffers, int length, size_t padding,
                  const filter_settings &settings) {
    line_buffer line{buffers.line};
    std::memset(line.room(padding), ' ', padding);
    line.used = padding;
    styled_text text{buffers.visual,      buffers.map,           length,       buffers.style_of,
                     buffers.tab_columns, buffers.styles.data(), &buffers.memo};
    append_styled_text(text, settings.utf8_output, line);
    line.append("\n", 1);
    return write_bytes(out, line.bytes.data(), line.used);
}

// Reorders, encodes and writes one segment, after the sequences that wait
// for its line; when memory runs out, writes nothing.
filter_outcome write_segment(FILE *out, segment_buffers &buffers, line_reader &reader,
                             const filter_settings &settings, direction_state &state,
                             reorder_mode mode) {
    int length = reader.segment_length;
    bool rtl = false;
    if (reader.styled)
        buffers.reorder.heap_room = 0;  // the styles may have taken it
    if (!reorder_segment(buffers.reorder, buffers.logical, length, state, buffers.visual,
                         reader.styled ? buffers.map : nullptr, rtl, mode))
        return filter_outcome::out_of_memory;
    size_t padding = 0;
    if (settings.justify_rtl && rtl && reader.columns < settings.width)
        padding = static_cast<size_t>(settings.width - reader.columns);
    if (reader.waiting_for_segment > 0) {
        if (!write_bytes(out, reader.waiting.data(), reader.waiting_for_segment))
            return filter_outcome::write_failed;
        reader.waiting.erase(0, reader.waiting_for_segment);
        reader.waiting_for_segment = 0;
    }
    bool written = reader.styled ? write_styled(out, buffers, length, padding, settings)
                                 : write_plain(out, buffers, length, padding, settings);
    return written ? filter_outcome::done : filter_outcome::write_failed;
}

// Writes every sequence that waits; they stand at the start of a line.
bool write_waiting(FILE *out, line_reader &reader) {
    reader.flush_waiting = false;
    reader.waiting_for_segment = 0;
    bool written = write_bytes(out, reader.waiting.data(), reader.waiting.size());
    reader.waiting.clear();
    return written;
}

// Reads and writes segments to the end of input, or to the first failure;
// the sequences after the last code point are written at the end.
filter_outcome filter_segments(line_reader &reader, FILE *out, segment_buffers &buffers,
                               const filter_settings &settings, direction_state &state,
                               reorder_mode mode) {
    while (!reader.end_of_input) {
        bool reset =
            settings.direction_scope == per_line ? reader.at_line_start : reader.new_paragraph;
        if (reset)
            reset_direction(state);
        reader.new_paragraph = false;

        read_segment(reader, buffers, settings, mode);
        if (reader.out_of_memory)
            return filter_outcome::out_of_memory;
        if (reader.segment_length > 0) {
            filter_outcome written = write_segment(out, buffers, reader, settings, state, mode);
            if (written != filter_outcome::done)
                return written;
        } else if (reader.new_paragraph && !write_line_end(out)) {  // an empty input line
            return filter_outcome::write_failed;
        }
        if (reader.flush_waiting && !write_waiting(out, reader))
            return filter_outcome::write_failed;
    }
    return write_waiting(out, reader) ? filter_outcome::done : filter_outcome::write_failed;
}

}  // namespace

filter_outcome filter_stream(FILE *in, FILE *out, const filter_settings &settings,
                             direction_state &state, text_style &style, reorder_mode mode) {
    segment_buffers buffers;
    unsigned char read_ahead[kReadAhead];
    filter_outcome outcome = filter_outcome::out_of_memory;
    try {
        if (settings.width >= 1 && reserve_buffers(buffers, settings.width)) {
            line_reader reader{};
            reader.scanner.source.in = in;
            reader.scanner.source.ahead = read_ahead;
            reader.style = &style;
            outcome = filter_segments(reader, out, buffers, settings, state, mode);
        }
    } catch (const std::bad_alloc &) {
        outcome = filter_outcome::out_of_memory;  // a style or a sequence could not be held
    }
    int write_errno = errno;
    release_buffers(buffers);
    errno = write_errno;  // free leaves no trace of a write error
    return outcome;
}
