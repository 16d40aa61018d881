#include "segment_reorder.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "array_memory.h"
#include "embedding_heap.h"
#include "explicit_nesting.h"
#include "implicit_reorder.h"

namespace {

// The flags of fribidi_log2vis: mirroring, marks kept after their base,
// Arabic presentation forms and ligatures.
constexpr FriBidiFlags reorder_flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;

// One bit per bidi type, to see at once which types a segment holds.
enum type_bit : unsigned {
    bit_l = 1u << 0,
    bit_r = 1u << 1,
    bit_al = 1u << 2,
    bit_en = 1u << 3,
    bit_an = 1u << 4,
    bit_es = 1u << 5,
    bit_et = 1u << 6,
    bit_cs = 1u << 7,
    bit_nsm = 1u << 8,
    bit_bn = 1u << 9,
    bit_ws = 1u << 10,
    bit_on = 1u << 11,
    bit_ss = 1u << 12,
    bit_bs = 1u << 13,
    bit_explicit = 1u << 14,  // embeddings, overrides, PDF, isolates, PDI
    bit_other = 1u << 15,
};

unsigned bit_of(FriBidiCharType type) {
    switch (type) {
        case FRIBIDI_TYPE_LTR:
            return bit_l;
        case FRIBIDI_TYPE_RTL:
            return bit_r;
        case FRIBIDI_TYPE_AL:
            return bit_al;
        case FRIBIDI_TYPE_EN:
            return bit_en;
        case FRIBIDI_TYPE_AN:
            return bit_an;
        case FRIBIDI_TYPE_ES:
            return bit_es;
        case FRIBIDI_TYPE_ET:
            return bit_et;
        case FRIBIDI_TYPE_CS:
            return bit_cs;
        case FRIBIDI_TYPE_NSM:
            return bit_nsm;
        case FRIBIDI_TYPE_BN:
            return bit_bn;
        case FRIBIDI_TYPE_WS:
            return bit_ws;
        case FRIBIDI_TYPE_ON:
            return bit_on;
        case FRIBIDI_TYPE_SS:
            return bit_ss;
        case FRIBIDI_TYPE_BS:
            return bit_bs;
        default:
            return is_explicit_type(type) ? bit_explicit : bit_other;
    }
}

// Types that, in a right-to-left paragraph without L, EN, AN and NSM,
// all end at level 1: R itself, and the neutrals and separators that
// resolve to it.
constexpr unsigned right_to_left_bits = bit_r | bit_ws | bit_on | bit_es | bit_et | bit_cs | bit_ss;
// Types the implicit rules alone resolve (implicit_reorder.h).
constexpr unsigned implicit_bits =
    bit_l | bit_r | bit_en | bit_es | bit_et | bit_cs | bit_ws | bit_on | bit_ss;

// Whether fribidi's Arabic joining and shaping can change `code_point`:
// the Arabic block, and the two lam forms that start a mandatory ligature.
bool shapes_as_arabic(FriBidiChar code_point) {
    return (code_point >= 0x0600 && code_point <= 0x06FF) || code_point == 0xFEDF ||
           code_point == 0xFEE0;
}

// What the shortcuts need to know of a segment.
struct segment_profile {
    bool explicit_controls = false;  // embeddings, overrides, isolates, PDF, PDI
    bool left_to_right_only = true;  // no R, AL, AN or explicit control
    bool right_to_left_only = true;  // only types that resolve to R
    bool implicit_only = true;       // only types the implicit rules alone resolve
    FriBidiParType first_strong = FRIBIDI_TYPE_ON;
    implicit_content content{};  // what the implicit rules have to do
};

// The profile of a segment whose types are `types`, of which `seen` has
// the bits.
segment_profile profile_of(const FriBidiCharType *types, int length, unsigned seen) {
    segment_profile profile;
    for (int i = 0; i < length; i++) {
        if (FRIBIDI_IS_LETTER(types[i])) {
            profile.first_strong = FRIBIDI_IS_RTL(types[i]) ? FRIBIDI_TYPE_RTL : FRIBIDI_TYPE_LTR;
            break;
        }
    }
    profile.explicit_controls = (seen & bit_explicit) != 0;
    profile.left_to_right_only = (seen & (bit_r | bit_al | bit_an | bit_explicit)) == 0;
    profile.right_to_left_only = (seen & ~right_to_left_bits) == 0;
    profile.implicit_only = (seen & ~implicit_bits) == 0;
    profile.content = {(seen & bit_en) != 0, (seen & bit_et) != 0, (seen & bit_on) != 0,
                       (seen & bit_ss) != 0};
    return profile;
}

void set_identity(FriBidiStrIndex *map, int length) {
    for (int i = 0; i < length; i++)
        map[i] = i;
}

// Every step of fribidi_log2vis on the buffers, with `direction` read and
// written as there; the bidi types must already be in `buffers.types`.
int full_layout(reorder_buffers &buffers, const FriBidiChar *logical, int length,
                FriBidiParType &direction, FriBidiChar *visual, FriBidiStrIndex *map) {
    fribidi_get_bracket_types(logical, length, buffers.types, buffers.brackets);
    if (!make_room_for_embedding_levels(buffers.types, buffers.brackets, length, buffers.heap_room))
        return 0;
    if (fribidi_get_par_embedding_levels_ex(buffers.types, buffers.brackets, length, &direction,
                                            buffers.levels) == 0)
        return 0;
    std::memcpy(visual, logical, static_cast<size_t>(length) * sizeof *visual);
    bool arabic = false;
    for (int i = 0; i < length && !arabic; i++)
        arabic = shapes_as_arabic(logical[i]);
    if (arabic) {
        fribidi_get_joining_types(logical, length, buffers.joining);
        fribidi_join_arabic(buffers.types, length, buffers.levels, buffers.joining);
        fribidi_shape_arabic(reorder_flags, buffers.levels, length, buffers.joining, visual);
    }
    fribidi_shape_mirroring(buffers.levels, length, visual);
    if (map != nullptr)
        set_identity(map, length);
    // It takes no memory; it fails only for an empty line, which never
    // comes here.
    return fribidi_reorder_line(reorder_flags, buffers.types, length, 0, direction, buffers.levels,
                                visual, map) != 0;
}

// The reference: the base direction as given, found from the text while
// it is ON; a segment without a strong character laid out again in a copy
// of the fallback direction. The bidi types must already be in
// `buffers.types`.
int reorder_full_path(reorder_buffers &buffers, const FriBidiChar *logical, int length,
                      direction_state &state, FriBidiChar *visual, FriBidiStrIndex *map,
                      bool &rtl) {
    if (!full_layout(buffers, logical, length, state.base_dir, visual, map))
        return 0;
    if (state.base_dir != FRIBIDI_TYPE_ON) {
        rtl = state.base_dir == FRIBIDI_TYPE_RTL;
        return 1;
    }
    FriBidiParType fallback = state.fallback_dir;
    if (!full_layout(buffers, logical, length, fallback, visual, map))
        return 0;
    rtl = fallback == FRIBIDI_TYPE_RTL;
    return 1;
}

// All levels 0: the segment is its own visual order.
void copy_as_is(const FriBidiChar *logical, int length, FriBidiChar *visual, FriBidiStrIndex *map) {
    std::memcpy(visual, logical, static_cast<size_t>(length) * sizeof *visual);
    if (map != nullptr)
        set_identity(map, length);
}

// All levels 1: reversed, and every mirrored character mirrored (only
// characters of type ON have a mirror image).
void reverse_and_mirror(const FriBidiChar *logical, const FriBidiCharType *types, int length,
                        FriBidiChar *visual, FriBidiStrIndex *map) {
    for (int i = 0; i < length; i++) {
        FriBidiChar code_point = logical[i];
        if (types[i] == FRIBIDI_TYPE_ON)
            fribidi_get_mirror_char(code_point, &code_point);
        visual[length - 1 - i] = code_point;
    }
    if (map != nullptr)
        for (int i = 0; i < length; i++)
            map[length - 1 - i] = i;
}

// Whether every code point lies below the Hebrew block: no such code
// point is of type R, AL or AN, nor an explicit control.
bool below_hebrew(const FriBidiChar *logical, int length) {
    for (int i = 0; i < length; i++)
        if (logical[i] >= 0x0590)
            return false;
    return true;
}

// The direction the segment is laid out in, when no explicit control can
// change how it is found; sets the base direction from the first strong
// character while it is ON.
FriBidiParType settle_direction(direction_state &state, FriBidiParType first_strong) {
    if (state.base_dir == FRIBIDI_TYPE_ON && first_strong != FRIBIDI_TYPE_ON)
        state.base_dir = first_strong;
    return state.base_dir != FRIBIDI_TYPE_ON ? state.base_dir : state.fallback_dir;
}

// Text below the Hebrew block in a left-to-right paragraph: needs only the
// first strong character while the direction is still to be found.
bool left_to_right_without_types(const FriBidiChar *logical, int length, direction_state &state) {
    if (!below_hebrew(logical, length))
        return false;
    FriBidiParType first_strong = FRIBIDI_TYPE_ON;
    if (state.base_dir == FRIBIDI_TYPE_ON) {
        for (int i = 0; i < length && first_strong == FRIBIDI_TYPE_ON; i++)
            if (FRIBIDI_IS_LETTER(fribidi_get_bidi_type(logical[i])))
                first_strong = FRIBIDI_TYPE_LTR;
    }
    direction_state settled = state;
    if (settle_direction(settled, first_strong) != FRIBIDI_TYPE_LTR)
        return false;
    state = settled;
    return true;
}

// The bidi types of a segment, in the form fribidi's embedding-level step
// handles. A paragraph separator (NEL, U+2029, U+001C..U+001E) can only
// stand inside a segment, since lines end at line feeds: it is laid out as
// a segment separator, like a tab (fribidi stops resolving explicit levels
// at one and leaves the runs after it unset). Nesting past
// max_explicit_nesting is ignored (explicit_nesting.h).
void read_bidi_types(const FriBidiChar *logical, int length, FriBidiCharType *types) {
    fribidi_get_bidi_types(logical, length, types);
    bool explicit_controls = false;
    for (int i = 0; i < length; i++) {
        if (types[i] == FRIBIDI_TYPE_BS)
            types[i] = FRIBIDI_TYPE_SS;
        explicit_controls = explicit_controls || is_explicit_type(types[i]);
    }
    if (explicit_controls)
        ignore_deep_nesting(types, length);
}

// Code points below this have their bidi type and its bit in a table.
constexpr FriBidiChar table_limit = 0x0600;

// A code point's bidi type as read_bidi_types leaves it, and its bit.
struct typed {
    FriBidiCharType type;
    unsigned bit;
};

typed type_of(FriBidiChar code_point) {
    FriBidiCharType type = fribidi_get_bidi_type(code_point);
    if (type == FRIBIDI_TYPE_BS)
        type = FRIBIDI_TYPE_SS;
    return {type, bit_of(type)};
}

// The Latin, Greek, Cyrillic, Armenian and Hebrew blocks and what comes
// before them, which is most text this filter sees, read from fribidi once.
const typed *low_types() {
    static const std::array<typed, table_limit> table = [] {
        std::array<typed, table_limit> types{};
        for (FriBidiChar code_point = 0; code_point < table_limit; code_point++)
            types[code_point] = type_of(code_point);
        return types;
    }();
    return table.data();
}

// What read_bidi_types gives, with the bits of the types it gave.
unsigned read_bidi_types_and_bits(const FriBidiChar *logical, int length, FriBidiCharType *types) {
    const typed *low = low_types();
    unsigned seen = 0;
    for (int i = 0; i < length; i++) {
        FriBidiChar code_point = logical[i];
        typed found = code_point < table_limit ? low[code_point] : type_of(code_point);
        types[i] = found.type;
        seen |= found.bit;
    }
    if (seen & bit_explicit)
        ignore_deep_nesting(types, length);
    return seen;
}

}  // namespace

int reserve_reorder_buffers(reorder_buffers &buffers, int capacity) {
    if (capacity <= buffers.capacity)
        return 1;
    auto count = static_cast<size_t>(capacity);
    if (!grow_array(buffers.types, count) || !grow_array(buffers.brackets, count) ||
        !grow_array(buffers.levels, count) || !grow_array(buffers.joining, count) ||
        !grow_array(buffers.resolved, count) || !grow_array(buffers.pairs, count))
        return 0;
    buffers.capacity = capacity;
    buffers.heap_room = 0;  // the arrays may have taken it
    return 1;
}

void release_reorder_buffers(reorder_buffers &buffers) {
    free_arrays(buffers.types, buffers.brackets, buffers.levels, buffers.joining, buffers.resolved,
                buffers.pairs);
    buffers = reorder_buffers{};
}

int reorder_segment(reorder_buffers &buffers, const FriBidiChar *logical, int length,
                    direction_state &state, FriBidiChar *visual, FriBidiStrIndex *map, bool &rtl,
                    reorder_mode mode) {
    buffers.last_path = reorder_path::fribidi_steps;
    if (mode == reorder_mode::full_path) {
        read_bidi_types(logical, length, buffers.types);
        return reorder_full_path(buffers, logical, length, state, visual, map, rtl);
    }

    if (left_to_right_without_types(logical, length, state)) {
        copy_as_is(logical, length, visual, map);
        rtl = false;
        buffers.last_path = reorder_path::as_is;
        return 1;
    }
    unsigned seen = read_bidi_types_and_bits(logical, length, buffers.types);
    segment_profile profile = profile_of(buffers.types, length, seen);
    if (profile.explicit_controls) {
        // Isolates hide strong characters from the search for the base
        // direction: fribidi finds it, as on the full path.
        return reorder_full_path(buffers, logical, length, state, visual, map, rtl);
    }
    FriBidiParType direction = settle_direction(state, profile.first_strong);
    rtl = direction == FRIBIDI_TYPE_RTL;
    if (!rtl && profile.left_to_right_only) {
        copy_as_is(logical, length, visual, map);
        buffers.last_path = reorder_path::as_is;
        return 1;
    }
    if (rtl && profile.right_to_left_only) {
        reverse_and_mirror(logical, buffers.types, length, visual, map);
        buffers.last_path = reorder_path::reversed;
        return 1;
    }
    if (profile.implicit_only) {
        implicit_work work{buffers.resolved, buffers.levels, buffers.pairs};
        implicit_reorder(logical, buffers.types, length, profile.content, rtl, work, visual, map);
        buffers.last_path = reorder_path::implicit_rules;
        return 1;
    }
    // Without explicit controls, fribidi finds the same direction as the
    // first strong character gives: lay the segment out in it at once.
    return full_layout(buffers, logical, length, direction, visual, map);
}
