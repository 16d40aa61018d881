#include "embedding_heap.h"

#include <malloc.h>

#include <climits>
#include <cstdlib>

namespace {

// Room for the output stream's buffer, which may be taken from the heap
// after the room for fribidi was made, and for the small blocks that the
// allocator keeps aside for reuse by one size only.
constexpr size_t heap_slack = 128 * 1024;

// An upper bound of the heap that fribidi_get_par_embedding_levels_ex takes
// for a segment of `runs` runs (a run ends where the bidi type changes, and
// every bracket and explicit control is a run of its own): the run list,
// at most as many runs again where explicit controls and the end-of-line
// rules split runs, two more lists of that size, all at 64 bytes with the
// allocator's overhead; a pairing node per bracket (32 bytes); a bracket
// stack per isolate level past the 16 it keeps on its stack (512 bytes
// each, 125 levels at most).
size_t embedding_heap_bound(size_t runs, size_t brackets, size_t isolates) {
    size_t bound = 64 * (4 * runs + 8) + 32 * brackets + 4096;
    if (isolates >= 16)
        bound += 512 * 125;
    return bound;
}

}  // namespace

// fribidi checks its runs, but not the pairing nodes of brackets nor the
// extra bracket stacks, and only a segment with brackets takes those.
int make_room_for_embedding_levels(const FriBidiCharType *types, const FriBidiBracketType *brackets,
                                   int length, size_t &heap_room) {
    size_t runs = 1, bracket_count = 0, isolates = 0;
    bool own_run = false;  // the code point before is a run of its own
    for (int i = 0; i < length; i++) {
        bool bracket = brackets[i] != FRIBIDI_NO_BRACKET;
        bool alone = bracket || is_explicit_type(types[i]);
        if (i > 0 && (alone || own_run || types[i] != types[i - 1]))
            runs++;
        own_run = alone;
        bracket_count += bracket;
        isolates += FRIBIDI_IS_ISOLATE(types[i]);
    }
    size_t bound = embedding_heap_bound(runs, bracket_count, isolates);
    if (bracket_count == 0 || bound <= heap_room)
        return 1;
    void *room = std::malloc(bound + heap_slack);
    if (room == nullptr)
        return 0;
    std::free(room);
    heap_room = bound;
    return 1;
}

void keep_freed_memory_in_heap() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}
