// The Unicode Bidirectional Algorithm for a segment that needs only its
// implicit part: one paragraph level, no explicit controls, isolates,
// boundary neutrals or paragraph separators, no Arabic letters or numbers
// and no non-spacing marks. It gives what fribidi's embedding-level and
// reordering steps give for such a segment, without their run lists.
#pragma once

#include <fribidi/fribidi.h>

// Working arrays, each for the segment's length.
struct implicit_work {
    FriBidiCharType *types;
    FriBidiLevel *levels;
    int *pairs;
};

// Which of the types that need work of their own a segment holds. A type
// said to be missing must be missing; one said to be there may be missing.
struct implicit_content {
    bool numbers;      // EN: the weak types need resolving
    bool terminators;  // ET: terminators that may take a number's type
    bool others;       // ON: brackets to pair, characters to mirror
    bool separators;   // S: white space to reset before each one
};

// Lays out `length` code points whose bidi types (only L, R, EN, ES, ET,
// CS, WS, ON and S) are given, in a paragraph of the given direction, into
// `visual`: the weak types (W4 to W7), bracket pairs (N0), the other
// neutrals (N1, N2), the levels (I1, I2, L1), mirroring and reversal (L2).
// When `map` is not null, it is set to the logical index of the code point
// at each visual position.
void implicit_reorder(const FriBidiChar *logical, const FriBidiCharType *types, int length,
                      implicit_content content, bool rtl, implicit_work &work, FriBidiChar *visual,
                      FriBidiStrIndex *map);
