// A segment in visual order written with the styles of its code points:
// each change of style where it happens, tabs as blanks.
#pragma once

#include <fribidi/fribidi.h>

#include <cstdint>

#include "line_buffer.h"
#include "text_style.h"

struct styled_text {
    const FriBidiChar *visual;   // the code points in visual order
    const FriBidiStrIndex *map;  // the logical index of each
    int length;
    const int *style_of;         // by logical index: an index into `styles`
    const uint8_t *tab_columns;  // by logical index: the columns of a tab
    const text_style *styles;    // the first is plain
    sgr_memo *memo;
};

// Appends the text to `out`: the code points in the output encoding (bidi
// controls left out) with the style changes between them, each tab as its
// columns of blanks in its style, and a change back to plain at the end. It
// starts from plain.
void append_styled_text(const styled_text &text, bool utf8_output, line_buffer &out);
