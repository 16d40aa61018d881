// Reordering of one segment into visual order with fribidi's lower-level
// steps, on work buffers that live for the whole stream, and the exact
// shortcuts that skip them where their result is known (see
// implicit_reorder.h for the widest of them).
#pragma once

#include <fribidi/fribidi.h>

#include <cstddef>

#include "filter_settings.h"

// How the last segment was laid out.
enum class reorder_path {
    as_is,           // left to right without R, AL, AN or explicit controls
    reversed,        // right to left, of R and neutrals only: reversed and mirrored
    implicit_rules,  // one level, no explicit controls, Arabic or marks
    fribidi_steps,   // every step of fribidi
};

// fribidi's per-character arrays, grown as segments need and reused.
struct reorder_buffers {
    int capacity = 0;  // code points each array holds
    FriBidiCharType *types = nullptr;
    FriBidiBracketType *brackets = nullptr;
    FriBidiLevel *levels = nullptr;
    FriBidiArabicProp *joining = nullptr;
    FriBidiCharType *resolved = nullptr;  // the implicit rules' working types
    int *pairs = nullptr;                 // bracket pairs: opening and closing index
    // Heap made room for fribidi since the arrays last grew
    // (make_room_for_embedding_levels).
    size_t heap_room = 0;
    reorder_path last_path = reorder_path::fribidi_steps;
};

// Makes every array hold at least `capacity` code points; on failure the
// arrays stay as they were, still valid. Returns 1, or 0 when memory runs
// out.
int reserve_reorder_buffers(reorder_buffers &buffers, int capacity);
void release_reorder_buffers(reorder_buffers &buffers);

enum class reorder_mode {
    shortcuts,  // skip fribidi where its result is known
    full_path,  // always run every step (the line filter: and read every item one way)
};

// Lays out `length` code points (at most `buffers.capacity`) in visual
// order into `visual`. The base direction of `state` is read and, while it
// is ON, set from the first strong character; a segment without one is
// laid out in `state.fallback_dir`. Sets `rtl` to whether the segment was
// laid out right to left. When `map` is not null, it is set to the logical
// index of the code point at each visual position. Returns 1, or 0 when
// memory runs out.
int reorder_segment(reorder_buffers &buffers, const FriBidiChar *logical, int length,
                    direction_state &state, FriBidiChar *visual, FriBidiStrIndex *map, bool &rtl,
                    reorder_mode mode = reorder_mode::shortcuts);
