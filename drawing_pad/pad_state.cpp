/*
 * Joins the picked characters and moves the highlight in a circle.
 */
#include "pad_state.h"

std::string PickedText(const PadState &state) {
    std::string text;
    for (const Candidate &character : state.picked) {
        text += character.utf8;
    }
    return text;
}

void MoveHighlight(PadState &state, int step) {
    long count = static_cast<long>(state.candidates.size());
    if (count == 0) {
        return;
    }
    // A remainder keeps its sign: with 5 candidates, 0 - 1 gives -1, wrapped to 4.
    long next = (static_cast<long>(state.highlight) + step) % count;
    state.highlight = static_cast<size_t>(next < 0 ? next + count : next);
}
