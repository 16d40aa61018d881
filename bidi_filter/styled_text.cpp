#include "styled_text.h"

#include "column_width.h"
#include "output_encoding.h"

namespace {

// Where the run of code points from `from` in one style without a tab ends.
int run_end(const styled_text &text, int from) {
    int style = text.style_of[text.map[from]];
    int end = from + 1;
    while (end < text.length && text.visual[end] != '\t' && text.style_of[text.map[end]] == style)
        end++;
    return end;
}

}  // namespace

void append_styled_text(const styled_text &text, bool utf8_output, std::string &out) {
    const text_style plain;
    const text_style *current = &plain;
    for (int at = 0; at < text.length;) {
        FriBidiChar code_point = text.visual[at];
        if (is_bidi_control(code_point)) {
            at++;  // never written: its style is of no matter
            continue;
        }
        int logical = text.map[at];
        const text_style &style = text.styles[text.style_of[logical]];
        if (&style != current && !(style == *current)) {
            append_style_change(*current, style, out);
            current = &style;
        }
        if (code_point == '\t') {
            out.append(text.tab_columns[logical], ' ');
            at++;
            continue;
        }
        int end = run_end(text, at);
        append_encoded(text.visual + at, static_cast<size_t>(end - at), utf8_output, out);
        at = end;
    }
    if (!current->is_plain())
        append_style_change(*current, plain, out);
}
