// How many terminal columns a code point takes, and which code points
// belong to the character before them or only steer the reordering.
#pragma once

#include <fribidi/fribidi.h>

#include "column_width_table.h"

// Columns of `code_point` in UTF-8 output, as the C library's wcwidth
// counts them: 0 for combining marks and format characters, 2 for East
// Asian wide characters, 1 for the rest (controls and unassigned code
// points included). Code points past U+10FFFF count 1.
inline int utf8_column_width(FriBidiChar code_point) {
    if (code_point < 0x300)
        return 1;
    if (code_point >= 0x110000)
        return 1;
    return column_width_table::blocks
        [column_width_table::block_index[code_point >> column_width_table::block_shift]]
        [code_point & 0xFF];
}

// The Unicode bidi controls: ALM, LRM, RLM, the embeddings and overrides,
// the isolates. They steer the reordering and are never written.
inline bool is_bidi_control(FriBidiChar code_point) {
    if (code_point < 0x200E)  // the Hebrew letters and all below them at once
        return code_point == 0x061C;
    return code_point <= 0x200F || (code_point >= 0x202A && code_point <= 0x202E) ||
           (code_point >= 0x2066 && code_point <= 0x2069);
}

struct code_point_columns {
    int columns;  // in the output encoding
    // Whether the code point stays on the line of the character before
    // it: a zero-width code point that is not a bidi control (a combining
    // mark, a joiner). A line is never cut right before one.
    bool attaches;
};

// Columns of `code_point` in the chosen output encoding. ISO-8859-8 output
// writes every code point but the bidi controls as one byte, a character
// it cannot hold as '?', so each takes one column there.
inline code_point_columns columns_of(FriBidiChar code_point, bool utf8_output) {
    if (code_point < 0x300)
        return {1, false};
    if (is_bidi_control(code_point))
        return {0, false};
    int width = utf8_column_width(code_point);
    return {utf8_output ? width : 1, width == 0};
}
