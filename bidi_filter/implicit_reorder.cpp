#include "implicit_reorder.h"

#include <cstring>

namespace {

constexpr int max_bracket_depth = 63;  // fribidi's limit of open brackets (BD16)

bool is_strong(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_LTR || type == FRIBIDI_TYPE_RTL;
}

// The direction a resolved type counts as for brackets and neutrals:
// numbers count as R.
FriBidiCharType as_direction(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_EN ? FRIBIDI_TYPE_RTL : type;
}

// W4, W5 and W7 on `types`, a copy of the original types `original`; W5
// only when there are terminators. W6 makes the separators and
// terminators left neutral, as is_neutral takes them already.
void resolve_weak_types(const FriBidiCharType *original, FriBidiCharType *types, int length,
                        bool terminators, FriBidiCharType embedding) {
    // W4: a single separator between two European numbers (the common
    // separator too: there are no Arabic numbers here).
    for (int i = 1; i + 1 < length; i++) {
        FriBidiCharType type = original[i];
        if ((type == FRIBIDI_TYPE_ES || type == FRIBIDI_TYPE_CS) &&
            original[i - 1] == FRIBIDI_TYPE_EN && original[i + 1] == FRIBIDI_TYPE_EN)
            types[i] = FRIBIDI_TYPE_EN;
    }
    // W5: a sequence of terminators next to a European number.
    for (int i = 0; i < length && terminators;) {
        if (original[i] != FRIBIDI_TYPE_ET) {
            i++;
            continue;
        }
        int end = i;
        while (end < length && original[end] == FRIBIDI_TYPE_ET)
            end++;
        bool number_before = i > 0 && types[i - 1] == FRIBIDI_TYPE_EN;
        bool number_after = end < length && original[end] == FRIBIDI_TYPE_EN;
        if (number_before || number_after)
            for (int k = i; k < end; k++)
                types[k] = FRIBIDI_TYPE_EN;
        i = end;
    }
    // W7: European numbers after a left-to-right strong character (or
    // start) are L.
    FriBidiCharType last_strong = embedding;
    for (int i = 0; i < length; i++) {
        if (types[i] == FRIBIDI_TYPE_EN && last_strong == FRIBIDI_TYPE_LTR)
            types[i] = FRIBIDI_TYPE_LTR;
        if (is_strong(original[i]))
            last_strong = original[i];
    }
}

// BD16: the bracket pairs, as opening and closing index, in the order of
// their opening brackets. Returns their number. Only characters of type ON
// are brackets, and no weak rule changes that type.
int find_bracket_pairs(const FriBidiChar *logical, const FriBidiCharType *types, int length,
                       int *pairs) {
    int stack[max_bracket_depth];
    FriBidiBracketType open_ids[max_bracket_depth];
    int depth = 0, count = 0;
    for (int i = 0; i < length; i++) {
        if (types[i] != FRIBIDI_TYPE_ON)
            continue;
        FriBidiBracketType bracket = fribidi_get_bracket(logical[i]);
        if (bracket == FRIBIDI_NO_BRACKET)
            continue;
        if (FRIBIDI_IS_BRACKET_OPEN(bracket)) {
            if (depth == max_bracket_depth)
                break;  // past the limit no further pair is looked for
            open_ids[depth] = FRIBIDI_BRACKET_ID(bracket);
            stack[depth++] = i;
            continue;
        }
        for (int k = depth - 1; k >= 0; k--) {
            if (open_ids[k] == FRIBIDI_BRACKET_ID(bracket)) {
                depth = k;
                // Insert in the order of the opening brackets; a pair is out
                // of order only against the pairs nested in it.
                int at = count++;
                while (at > 0 && pairs[2 * (at - 1)] > stack[k]) {
                    pairs[2 * at] = pairs[2 * (at - 1)];
                    pairs[2 * at + 1] = pairs[2 * (at - 1) + 1];
                    at--;
                }
                pairs[2 * at] = stack[k];
                pairs[2 * at + 1] = i;
                break;
            }
        }
    }
    return count;
}

// The direction a bracket pair takes (N0): the embedding direction when it
// holds a strong character of that direction; else, when it holds one of
// the other, the direction of the strong character before it (or of the
// paragraph); else it stays neutral (ON).
FriBidiCharType bracket_direction(const FriBidiCharType *types, int open, int close,
                                  FriBidiCharType embedding) {
    bool other_inside = false;
    for (int k = open; k < close; k++) {
        FriBidiCharType direction = as_direction(types[k]);
        if (direction == embedding)
            return embedding;
        other_inside = other_inside || is_strong(direction);
    }
    if (!other_inside)
        return FRIBIDI_TYPE_ON;
    for (int k = open - 1; k >= 0; k--) {
        FriBidiCharType direction = as_direction(types[k]);
        if (is_strong(direction))
            return direction;
    }
    return embedding;
}

// The resolved types: `types` itself until a rule changes one, from then
// on `work.types`, a copy of it.
struct resolved_types {
    const FriBidiCharType *types;
    int length;
    implicit_work &work;
    const FriBidiCharType *current = types;

    FriBidiCharType *writable() {
        if (current == types) {
            std::memcpy(work.types, types, static_cast<size_t>(length) * sizeof *types);
            current = work.types;
        }
        return work.types;
    }
};

// N0 on every bracket pair, in the order of their opening brackets.
void resolve_brackets(const FriBidiChar *logical, resolved_types &resolved,
                      FriBidiCharType embedding, int *pairs) {
    int count = find_bracket_pairs(logical, resolved.types, resolved.length, pairs);
    for (int p = 0; p < count; p++) {
        int open = pairs[2 * p], close = pairs[2 * p + 1];
        FriBidiCharType direction = bracket_direction(resolved.current, open, close, embedding);
        if (direction != FRIBIDI_TYPE_ON) {
            FriBidiCharType *types = resolved.writable();
            types[open] = types[close] = direction;
        }
    }
}

// Neutrals for N1 and N2: besides WS, ON and S, the separators and
// terminators that W6 makes ON (only these types come here).
bool is_neutral(FriBidiCharType type) {
    return (type & (FRIBIDI_MASK_NEUTRAL | FRIBIDI_MASK_NUMSEPTER)) != 0;
}

// I1 and I2: the level of a resolved strong type or number.
FriBidiLevel level_of(FriBidiCharType type, FriBidiLevel paragraph) {
    if (type == FRIBIDI_TYPE_RTL)
        return 1;
    if (type == FRIBIDI_TYPE_EN)
        return 2;
    return paragraph == 0 ? 0 : 2;
}

// A character at `level`, mirrored when the level is odd (only characters
// of type ON have a mirror image).
FriBidiChar shown(FriBidiChar code_point, FriBidiCharType original, FriBidiLevel level) {
    if ((level & 1) && original == FRIBIDI_TYPE_ON)
        fribidi_get_mirror_char(code_point, &code_point);
    return code_point;
}

// N1, N2, I1 and I2 at once: the level of every character, and each
// character as shown there, into `visual` in logical order. A sequence of
// neutrals between two characters of the same direction takes it, any
// other the embedding direction.
void resolve_levels(const FriBidiChar *logical, const FriBidiCharType *original,
                    const FriBidiCharType *types, int length, FriBidiLevel paragraph,
                    FriBidiLevel *levels, FriBidiChar *visual) {
    FriBidiCharType embedding = paragraph == 0 ? FRIBIDI_TYPE_LTR : FRIBIDI_TYPE_RTL;
    for (int i = 0; i < length;) {
        if (!is_neutral(types[i])) {
            FriBidiLevel level = level_of(types[i], paragraph);
            levels[i] = level;
            visual[i] = shown(logical[i], original[i], level);
            i++;
            continue;
        }
        int end = i + 1;
        while (end < length && is_neutral(types[end]))
            end++;
        FriBidiCharType before = i > 0 ? as_direction(types[i - 1]) : embedding;
        FriBidiCharType after = end < length ? as_direction(types[end]) : embedding;
        FriBidiLevel level = level_of(before == after ? before : embedding, paragraph);
        for (int k = i; k < end; k++) {
            levels[k] = level;
            visual[k] = shown(logical[k], original[k], level);
        }
        i = end;
    }
}

bool is_space_or_separator(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_WS || type == FRIBIDI_TYPE_SS;
}

// L1: segment separators, the white space before them and at the end of
// the line at the paragraph level. Without separators only the end needs
// looking at.
void reset_white_space(const FriBidiCharType *original, int length, bool separators,
                       FriBidiLevel paragraph, FriBidiLevel *levels) {
    bool reset = true;  // at the end of the line, or before a segment separator
    for (int i = length - 1; i >= 0; i--) {
        if (original[i] == FRIBIDI_TYPE_SS)
            reset = true;
        else if (!is_space_or_separator(original[i]))
            reset = false;
        if (reset)
            levels[i] = paragraph;
        else if (!separators)
            return;
    }
}

template <typename T>
void reverse(T *text, int from, int to) {
    for (to--; from < to; from++, to--) {
        T kept = text[from];
        text[from] = text[to];
        text[to] = kept;
    }
}

void reverse_both(FriBidiChar *visual, FriBidiStrIndex *map, int from, int to) {
    reverse(visual, from, to);
    if (map != nullptr)
        reverse(map, from, to);
}

// L2 for levels 0 to 2: within each run above level 0, the runs at level 2
// are reversed, then the whole run.
void reverse_runs(const FriBidiLevel *levels, int length, FriBidiChar *visual,
                  FriBidiStrIndex *map) {
    for (int i = 0; i < length;) {
        if (levels[i] == 0) {
            i++;
            continue;
        }
        int start = i;
        while (i < length && levels[i] != 0) {
            if (levels[i] == 1) {
                i++;
                continue;
            }
            int high = i;
            while (i < length && levels[i] == 2)
                i++;
            reverse_both(visual, map, high, i);
        }
        reverse_both(visual, map, start, i);
    }
}

}  // namespace

void implicit_reorder(const FriBidiChar *logical, const FriBidiCharType *types, int length,
                      implicit_content content, bool rtl, implicit_work &work, FriBidiChar *visual,
                      FriBidiStrIndex *map) {
    FriBidiCharType embedding = rtl ? FRIBIDI_TYPE_RTL : FRIBIDI_TYPE_LTR;
    FriBidiLevel paragraph = rtl ? 1 : 0;
    resolved_types resolved{types, length, work};
    // Without European numbers W4, W5 and W7 change nothing, and the
    // separators and terminators that W6 makes ON count as neutrals as they
    // are.
    if (content.numbers)
        resolve_weak_types(types, resolved.writable(), length, content.terminators, embedding);
    if (content.others)
        resolve_brackets(logical, resolved, embedding, work.pairs);
    resolve_levels(logical, types, resolved.current, length, paragraph, work.levels, visual);
    reset_white_space(types, length, content.separators, paragraph, work.levels);
    if (map != nullptr)
        for (int i = 0; i < length; i++)
            map[i] = i;
    reverse_runs(work.levels, length, visual, map);
}
