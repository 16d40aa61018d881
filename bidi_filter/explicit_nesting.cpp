#include "explicit_nesting.h"

#include <cstdint>

namespace {

// The initiators in force, innermost last: bit i of `isolates` says
// whether entry i is an isolate.
struct nesting_stack {
    int depth = 0;
    uint64_t isolates = 0;
    int open_isolates = 0;
    int ignored_isolates = 0;    // isolates opened past the bound, still open
    int ignored_embeddings = 0;  // embeddings opened past the bound, still open

    bool top_is_isolate() const { return depth > 0 && (isolates >> (depth - 1) & 1) != 0; }
};
static_assert(max_explicit_nesting <= 64, "the stack's bits hold every entry");

bool is_embedding_initiator(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_LRE || type == FRIBIDI_TYPE_RLE || type == FRIBIDI_TYPE_LRO ||
           type == FRIBIDI_TYPE_RLO;
}

// Whether the initiator of kind `isolate` is ignored; pushes it if not.
bool open_initiator(nesting_stack &stack, bool isolate) {
    if (stack.depth < max_explicit_nesting && stack.ignored_isolates == 0 &&
        stack.ignored_embeddings == 0) {
        if (isolate) {
            stack.isolates |= uint64_t{1} << stack.depth;
            stack.open_isolates++;
        } else {
            stack.isolates &= ~(uint64_t{1} << stack.depth);
        }
        stack.depth++;
        return false;
    }
    if (isolate)
        stack.ignored_isolates++;
    else if (stack.ignored_isolates == 0)
        stack.ignored_embeddings++;
    return true;
}

// Whether the PDI closes an ignored isolate; closes what it matches.
bool close_isolate(nesting_stack &stack) {
    if (stack.ignored_isolates > 0) {
        stack.ignored_isolates--;
        return true;
    }
    if (stack.open_isolates == 0)
        return false;  // matches nothing: fribidi takes it as a neutral
    stack.ignored_embeddings = 0;
    while (!stack.top_is_isolate())
        stack.depth--;
    stack.depth--;
    stack.open_isolates--;
    return false;
}

// Whether the PDF closes an ignored embedding; closes what it matches.
bool close_embedding(nesting_stack &stack) {
    if (stack.ignored_isolates > 0)
        return true;  // inside an ignored isolate it closes nothing
    if (stack.ignored_embeddings > 0) {
        stack.ignored_embeddings--;
        return true;
    }
    if (stack.depth > 0 && !stack.top_is_isolate())
        stack.depth--;
    return false;
}

}  // namespace

void ignore_deep_nesting(FriBidiCharType *types, int length) {
    nesting_stack stack;
    for (int i = 0; i < length; i++) {
        FriBidiCharType type = types[i];
        bool ignored = false;
        if (is_embedding_initiator(type))
            ignored = open_initiator(stack, false);
        else if (FRIBIDI_IS_ISOLATE(type) && type != FRIBIDI_TYPE_PDI)
            ignored = open_initiator(stack, true);
        else if (type == FRIBIDI_TYPE_PDI)
            ignored = close_isolate(stack);
        else if (type == FRIBIDI_TYPE_PDF)
            ignored = close_embedding(stack);
        if (ignored)
            types[i] = FRIBIDI_TYPE_BN;
    }
}
