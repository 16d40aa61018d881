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
    // Byte by byte: the members leave no padding, and a colour's unused
    // parts stay 0.
    bool operator==(const text_attributes &other) const {
        return std::memcmp(this, &other, sizeof *this) == 0;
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

// Applies SGR parameters (digits, ';' and ':') to `attributes`: 0 (or none) resets, 1-9 and
// 22-29 set and clear the attributes, 30-49 and 90-107 the colours, with
// 38 and 48 in their ';' and ':' forms. Other parameters are left out.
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

// Appends what changes the terminal's style from `from` to `to`: the SGR
// that adds to the attributes, or resets them first when it cannot, and the
// hyperlink opened, changed or closed. Nothing when they are equal.
void append_style_change(const text_style &from, const text_style &to, sgr_memo &memo,
                         line_buffer &out);
