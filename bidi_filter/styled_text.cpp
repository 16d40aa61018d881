/*
 * Walks the code points in visual order, finds each one's style through its logical index, and
 * encodes runs of one style straight into the line buffer. The output encoding is a template
 * argument, chosen once per call. During a run the write position lives in a local pointer, so
 * `out.used` lags behind it until a style change, a tab or the end.
 */
#include "styled_text.h"

#include <cstring>

#include "column_width.h"
#include "output_encoding.h"

namespace {

template <bool kUtf8>
void append_encoded_styles(const styled_text &text, line_buffer &out) {
    const text_style plain;
    const text_style *current = &plain;
    // Index 0 is the plain style, so leading plain text causes no change.
    int current_index = 0;
    // The code points are encoded straight into the line, with room for
    // all that are left; a change of style makes its own room.
    char *at = out.room(encoded_size_bound(static_cast<size_t>(text.length)));
    for (int i = 0; i < text.length; i++) {
        FriBidiChar code_point = text.visual[i];
        int logical = text.map[i];
        int index = text.style_of[logical];
        if (index != current_index || code_point == '\t') [[unlikely]] {
            if (is_bidi_control(code_point))
                continue;  // never written: its style is of no matter
            // Counts the bytes written through `at` before anything else is appended.
            out.used = static_cast<size_t>(at - out.bytes.data());
            const text_style &style = text.styles[index];
            append_style_change(*current, style, *text.memo, out);
            current = &style;
            current_index = index;
            if (code_point == '\t') {
                std::memset(out.room(text.tab_columns[logical]), ' ', text.tab_columns[logical]);
                out.used += text.tab_columns[logical];
            }
            // Taken anew after the appends, with room for this code point too: at i = 4 of 10, for
            // 6.
            at = out.room(encoded_size_bound(static_cast<size_t>(text.length - i)));
            if (code_point == '\t')
                continue;
        }
        at = kUtf8 ? put_utf8(code_point, at) : put_iso8859_8(code_point, at);
    }
    out.used = static_cast<size_t>(at - out.bytes.data());
    if (!current->is_plain())
        append_style_change(*current, plain, *text.memo, out);
}

}  // namespace

void append_styled_text(const styled_text &text, bool utf8_output, line_buffer &out) {
    if (utf8_output)
        append_encoded_styles<true>(text, out);
    else
        append_encoded_styles<false>(text, out);
}
