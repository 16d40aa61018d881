// Memory for fribidi's embedding-level step, made sure of before the step
// runs: it takes small blocks for bracket pairs without checking them.
#pragma once

#include <fribidi/fribidi.h>

#include <cstddef>

// Embeddings, overrides, PDF, isolates and PDI: each is a run of its own
// for fribidi, and they change how a segment is laid out.
inline bool is_explicit_type(FriBidiCharType type) {
    return FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) || type == FRIBIDI_TYPE_PDI;
}

// Before the embedding-level step on a segment with these bidi and
// bracket types: when the step may take more than `heap_room` (the room
// made earlier in this stream, 0 after the stream's arrays grew), takes
// and frees a block large enough for everything it may take, so that the
// step finds its memory in the heap (fribidi gives back all it takes, and
// nothing else takes memory between segments but the output stream's
// buffer, once), and records the new room. Returns 1, or 0 when that much
// memory cannot be had.
int make_room_for_embedding_levels(const FriBidiCharType *types, const FriBidiBracketType *brackets,
                                   int length, size_t &heap_room);

// Keeps freed memory in the heap, for make_room_for_embedding_levels: large
// blocks come from the heap rather than being mapped on their own (a freed
// mapping goes back to the system), and the heap's top is never trimmed.
// Called once, before the first stream; without it, a step that runs out
// of memory may crash inside fribidi.
void keep_freed_memory_in_heap();
