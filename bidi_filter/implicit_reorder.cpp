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

bool is_neutral(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_ON || type == FRIBIDI_TYPE_WS || type == FRIBIDI_TYPE_SS;
}

// W4 to W7 on `types`, a copy of the original types `original`.
void resolve_weak_types(const FriBidiCharType *original, FriBidiCharType *types, int length,
                        FriBidiCharType embedding) {
    // W4: a single separator between two European numbers (the common
    // separator too: there are no Arabic numbers here).
    for (int i = 1; i + 1 < length; i++) {
        FriBidiCharType type = original[i];
        if ((type == FRIBIDI_TYPE_ES || type == FRIBIDI_TYPE_CS) &&
            original[i - 1] == FRIBIDI_TYPE_EN && original[i + 1] == FRIBIDI_TYPE_EN)
            types[i] = FRIBIDI_TYPE_EN;
    }
    // W5: a sequence of terminators next to a European number.
    for (int i = 0; i < length;) {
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
    // W6: the other separators and terminators are neutral. W7: European
    // numbers after a left-to-right strong character (or start) are L.
    FriBidiCharType last_strong = embedding;
    for (int i = 0; i < length; i++) {
        FriBidiCharType type = types[i];
        if (type == FRIBIDI_TYPE_ES || type == FRIBIDI_TYPE_ET || type == FRIBIDI_TYPE_CS)
            types[i] = FRIBIDI_TYPE_ON;
        else if (type == FRIBIDI_TYPE_EN && last_strong == FRIBIDI_TYPE_LTR)
            types[i] = FRIBIDI_TYPE_LTR;
        if (is_strong(original[i]))
            last_strong = original[i];
    }
}

// BD16: the bracket pairs, as opening and closing index, in the order of
// their opening brackets. Returns their number.
int find_bracket_pairs(const FriBidiCharType *types, const FriBidiBracketType *brackets, int length,
                       int *pairs) {
    int stack[max_bracket_depth];
    int depth = 0, count = 0;
    for (int i = 0; i < length; i++) {
        if (brackets[i] == FRIBIDI_NO_BRACKET || types[i] != FRIBIDI_TYPE_ON)
            continue;
        if (FRIBIDI_IS_BRACKET_OPEN(brackets[i])) {
            if (depth == max_bracket_depth)
                break;  // past the limit no further pair is looked for
            stack[depth++] = i;
            continue;
        }
        for (int k = depth - 1; k >= 0; k--) {
            if (FRIBIDI_BRACKET_ID(brackets[stack[k]]) == FRIBIDI_BRACKET_ID(brackets[i])) {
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

// N0: each bracket pair takes the embedding direction when it holds a
// strong character of that direction; else, when it holds one of the
// other, the direction of the strong character before it (or of the
// paragraph); else it stays neutral.
void resolve_brackets(FriBidiCharType *types, const FriBidiBracketType *brackets, int length,
                      FriBidiCharType embedding, int *pairs) {
    int count = find_bracket_pairs(types, brackets, length, pairs);
    for (int p = 0; p < count; p++) {
        int open = pairs[2 * p], close = pairs[2 * p + 1];
        bool embedding_inside = false, other_inside = false;
        for (int k = open; k < close && !embedding_inside; k++) {
            FriBidiCharType direction = as_direction(types[k]);
            if (direction == embedding)
                embedding_inside = true;
            else if (is_strong(direction))
                other_inside = true;
        }
        FriBidiCharType resolved;
        if (embedding_inside) {
            resolved = embedding;
        } else if (other_inside) {
            resolved = embedding;
            for (int k = open - 1; k >= 0; k--) {
                FriBidiCharType direction = as_direction(types[k]);
                if (is_strong(direction)) {
                    resolved = direction;
                    break;
                }
            }
        } else {
            continue;
        }
        types[open] = types[close] = resolved;
    }
}

// N1 and N2: a sequence of neutrals between two characters of the same
// direction takes it, any other the embedding direction.
void resolve_neutrals(FriBidiCharType *types, int length, FriBidiCharType embedding) {
    for (int i = 0; i < length;) {
        if (!is_neutral(types[i])) {
            i++;
            continue;
        }
        int end = i;
        while (end < length && is_neutral(types[end]))
            end++;
        FriBidiCharType before = i > 0 ? as_direction(types[i - 1]) : embedding;
        FriBidiCharType after = end < length ? as_direction(types[end]) : embedding;
        FriBidiCharType resolved = before == after ? before : embedding;
        for (int k = i; k < end; k++)
            types[k] = resolved;
        i = end;
    }
}

bool is_space_or_separator(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_WS || type == FRIBIDI_TYPE_SS;
}

// I1, I2 and L1: levels from the resolved types; segment separators, the
// white space before them and at the end of the line at the paragraph
// level.
void resolve_levels(const FriBidiCharType *original, const FriBidiCharType *types, int length,
                    FriBidiLevel paragraph, FriBidiLevel *levels) {
    for (int i = 0; i < length; i++) {
        FriBidiCharType type = types[i];
        if (type == FRIBIDI_TYPE_EN)
            levels[i] = 2;
        else if (type == FRIBIDI_TYPE_RTL)
            levels[i] = 1;
        else
            levels[i] = paragraph == 0 ? 0 : 2;
    }
    bool reset = true;  // at the end of the line, or before a segment separator
    for (int i = length - 1; i >= 0; i--) {
        if (original[i] == FRIBIDI_TYPE_SS)
            reset = true;
        else if (!is_space_or_separator(original[i]))
            reset = false;
        if (reset)
            levels[i] = paragraph;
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

}  // namespace

void implicit_reorder(const FriBidiChar *logical, const FriBidiCharType *types,
                      const FriBidiBracketType *brackets, int length, bool rtl, implicit_work &work,
                      FriBidiChar *visual, FriBidiStrIndex *map) {
    FriBidiCharType embedding = rtl ? FRIBIDI_TYPE_RTL : FRIBIDI_TYPE_LTR;
    FriBidiLevel paragraph = rtl ? 1 : 0;
    std::memcpy(work.types, types, static_cast<size_t>(length) * sizeof *types);
    resolve_weak_types(types, work.types, length, embedding);
    resolve_brackets(work.types, brackets, length, embedding, work.pairs);
    resolve_neutrals(work.types, length, embedding);
    resolve_levels(types, work.types, length, paragraph, work.levels);

    // Mirroring at odd levels (only characters of type ON have a mirror
    // image), then L2: from the highest level down, every run at that level
    // or above is reversed.
    FriBidiLevel highest = 0;
    if (map != nullptr)
        for (int i = 0; i < length; i++)
            map[i] = i;
    for (int i = 0; i < length; i++) {
        FriBidiChar code_point = logical[i];
        if ((work.levels[i] & 1) && types[i] == FRIBIDI_TYPE_ON)
            fribidi_get_mirror_char(code_point, &code_point);
        visual[i] = code_point;
        if (work.levels[i] > highest)
            highest = work.levels[i];
    }
    for (FriBidiLevel level = highest; level > 0; level--) {
        for (int i = 0; i < length;) {
            if (work.levels[i] < level) {
                i++;
                continue;
            }
            int end = i;
            while (end < length && work.levels[end] >= level)
                end++;
            reverse(visual, i, end);
            if (map != nullptr)
                reverse(map, i, end);
            i = end;
        }
    }
}
