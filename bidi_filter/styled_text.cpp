#include "styled_text.h"

#include <cstring>

#include "column_width.h"
#include "output_encoding.h"

namespace {

// Appends the code points from `from` to `to` in the output encoding.
[[gnu::always_inline]] inline void append_run(const styled_text &text, int from, int to,
                                              bool utf8_output, line_buffer &out) {
    if (from == to)
        return;
    char *at = out.room(encoded_size_bound(static_cast<size_t>(to - from)));
    out.used += utf8_output ? encode_utf8(text.visual + from, to - from, at)
                            : encode_iso8859_8(text.visual + from, to - from, at);
}

}  // namespace

void append_styled_text(const styled_text &text, bool utf8_output, line_buffer &out) {
    const text_style plain;
    const text_style *current = &plain;
    int current_index = 0;
    int run_start = 0;  // the code points from here on are in `current`, not yet written
    for (int at = 0; at < text.length; at++) {
        FriBidiChar code_point = text.visual[at];
        if (is_bidi_control(code_point))
            continue;  // never written: its style is of no matter
        int logical = text.map[at];
        int index = text.style_of[logical];
        if (index != current_index || code_point == '\t') {
            append_run(text, run_start, at, utf8_output, out);
            run_start = at;
            const text_style &style = text.styles[index];
            if (!(style == *current))
                append_style_change(*current, style, *text.memo, out);
            current = &style;
            current_index = index;
        }
        if (code_point == '\t') {
            std::memset(out.room(text.tab_columns[logical]), ' ', text.tab_columns[logical]);
            out.used += text.tab_columns[logical];
            run_start = at + 1;
        }
    }
    append_run(text, run_start, text.length, utf8_output, out);
    if (!current->is_plain())
        append_style_change(*current, plain, *text.memo, out);
}
