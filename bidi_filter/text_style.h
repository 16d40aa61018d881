// The look of a character as the input's SGR sequences and OSC 8
// hyperlinks set it, and the sequences that set it again on output.
#pragma once

#include <fribidi/fribidi.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "line_buffer.h"

// A foreground or background colour, in the form the input gave it, so
// that it is written back in that form.
struct colour {
    enum kind_type : uint8_t {
        default_colour,
        basic,    // 30-37, 40-47: `value` 0 to 7
        bright,   // 90-97, 100-107: `value` 0 to 7
        indexed,  // 38;5;N, 48;5;N: `value` 0 to 255
        direct,   // 38;2;R;G;B, 48;2;R;G;B
    };
    kind_type kind = default_colour;
    uint8_t value = 0;
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const colour &) const = default;
};

enum attribute_flag : uint16_t {
    attribute_bold = 1 << 0,
    attribute_faint = 1 << 1,
    attribute_italic = 1 << 2,
    attribute_underline = 1 << 3,
    attribute_blink = 1 << 4,
    attribute_inverse = 1 << 5,
    attribute_conceal = 1 << 6,
    attribute_strike = 1 << 7,
};

struct text_attributes {
    uint16_t flags = 0;  // attribute_flag bits
    colour foreground, background;
    // The attributes as two words, for comparing and hashing them whole:
    // the members leave no padding, and a colour's unused parts stay 0.
    void words(uint64_t &low, uint32_t &high) const {
        std::memcpy(&low, this, sizeof low);
        std::memcpy(&high, reinterpret_cast<const char *>(this) + sizeof low, sizeof high);
    }
    bool operator==(const text_attributes &other) const {
        uint64_t low, other_low;
        uint32_t high, other_high;
        words(low, high);
        other.words(other_low, other_high);
        return low == other_low && high == other_high;
    }
};
static_assert(sizeof(text_attributes) == 12, "text_attributes has no padding");

struct text_style {
    text_attributes attributes;
    // The hyperlink's parameters and URI ("id=x;https://..."), in the
    // output encoding; empty when the text is no link.
    std::string link;
    bool operator==(const text_style &) const = default;
    bool is_plain() const { return attributes == text_attributes{} && link.empty(); }
};

// The parameters of an SGR, read from its characters (digits, ';' and
// ':'): the value of each, its digits read up to 65535 (-1 when it has
// none), and whether it follows a ':' (a part of the parameter before it).
// Those after the first kMost are left out.
struct sgr_parameters {
    struct parameter {
        int value;
        bool sub;
    };
    static constexpr size_t kMost = 64;
    parameter items[kMost];
    size_t count = 0;

    // Reads the characters one at a time: made from the parameters, then
    // given each character, then ended. The parameter being read lives in
    // the reading, out of the parameters' memory, until a separator ends it.
    struct reading {
        sgr_parameters &into;
        parameter current = {-1, false};
        size_t ended = 0;  // parameters before `current`; kMost once the rest is left out

        void take(int c) {
            if (ended == kMost)
                return;
            if (c == ';' || c == ':') {
                if (ended + 1 == kMost) {
                    into.items[kMost - 1] = current;
                    ended = kMost;
                    return;
                }
                into.items[ended++] = current;
                current = {-1, c == ':'};
                return;
            }
            current.value = current.value < 0 ? 0 : current.value;
            if (current.value < 65535)
                current.value = current.value * 10 + (c - '0');
        }
        void end() {
            if (ended == kMost) {
                into.count = kMost;
                return;
            }
            into.items[ended] = current;
            into.count = ended + 1;
        }
    };

    // Reads `length` characters.
    template <typename Char>
    void read(const Char *text, size_t length) {
        reading parameters{*this};
        for (size_t i = 0; i < length; i++)
            parameters.take(static_cast<int>(text[i]));
        parameters.end();
    }
};

// Applies SGR parameters to `attributes`: 0 (or none) resets, 1-9 and
// 22-29 set and clear the attributes, 30-49 and 90-107 the colours, with
// 38 and 48 in their ';' and ':' forms. Other parameters are left out.
void apply_sgr(const sgr_parameters &parameters, text_attributes &attributes);

// The same for the parameters as characters (digits, ';' and ':').
void apply_sgr(const FriBidiChar *parameters, size_t length, text_attributes &attributes);

// The SGRs that change the attributes from one to another, kept for the
// changes that come again.
struct sgr_memo {
    struct entry {
        text_attributes from, to;
        uint8_t length = 0;  // 0: empty
        char text[45] = {};
    };
    entry entries[64];
};

// Appends the OSC 8 that opens `link`, or closes the link when it is empty.
[[gnu::noinline]] void append_link_change(const std::string &link, line_buffer &out);

// Appends the SGR that turns every attribute off.
[[gnu::noinline]] void append_reset(line_buffer &out);

// Appends the SGR that changes the attributes from `a` to `b`, which
// differ, through the memo.
[[gnu::noinline]] void append_sgr_change(const text_attributes &a, const text_attributes &b,
                                         sgr_memo &memo, line_buffer &out);

// Appends what changes the terminal's style from `from` to `to`: the SGR
// that adds to the attributes, or resets them first when it cannot, and the
// hyperlink opened, changed or closed. Nothing when they are equal.
inline void append_style_change(const text_style &from, const text_style &to, sgr_memo &memo,
                                line_buffer &out) {
    if (from.link != to.link)
        append_link_change(to.link, out);
    if (from.attributes == to.attributes)
        return;
    if (to.attributes == text_attributes{})
        append_reset(out);  // as the memo would have it, without its look-up
    else
        append_sgr_change(from.attributes, to.attributes, memo, out);
}
