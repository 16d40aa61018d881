#include "text_style.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace {

// The SGR that turns every attribute off.
constexpr char kResetText[] = "\x1B[0m";

bool is_byte(int value) {
    return value >= 0 && value <= 255;
}

// The colour of 38 or 48 at `at`, its parts after it joined by ':', or the
// parameters after it by ';'; moves `at` to its last part. Sets `valid`
// when the parts name a colour.
colour extended_colour(const sgr_parameters &parameters, size_t &at, bool &valid) {
    size_t first = at + 1;
    bool joined = first < parameters.count && parameters.items[first].sub;
    size_t end = first;
    if (joined) {
        while (end < parameters.count && parameters.items[end].sub)
            end++;
    } else {
        int kind = first < parameters.count ? parameters.items[first].value : -1;
        end = std::min(parameters.count, first + (kind == 5 ? 2 : kind == 2 ? 4 : 1));
    }
    at = end - 1;
    valid = false;
    colour result;
    size_t count = end - first;
    if (count == 2 && parameters.items[first].value == 5 &&
        is_byte(parameters.items[first + 1].value)) {
        result.kind = colour::indexed;
        result.value = static_cast<uint8_t>(parameters.items[first + 1].value);
        valid = true;
    } else if ((count == 4 || (joined && count == 5)) && parameters.items[first].value == 2) {
        size_t red = end - 3;  // ':' form: 2:R:G:B or 2:SPACE:R:G:B
        bool bytes = is_byte(parameters.items[red].value) &&
                     is_byte(parameters.items[red + 1].value) &&
                     is_byte(parameters.items[red + 2].value);
        if (bytes) {
            result.kind = colour::direct;
            result.red = static_cast<uint8_t>(parameters.items[red].value);
            result.green = static_cast<uint8_t>(parameters.items[red + 1].value);
            result.blue = static_cast<uint8_t>(parameters.items[red + 2].value);
            valid = true;
        }
    }
    return result;
}

colour numbered(colour::kind_type kind, int value) {
    colour result;
    result.kind = kind;
    result.value = static_cast<uint8_t>(value);
    return result;
}

// Sets or clears a flag for 1-9, 22-25 and 27-29; returns false for the
// others.
bool apply_flag(int value, uint16_t &flags) {
    static const uint16_t flag_of[10] = {0,
                                         attribute_bold,
                                         attribute_faint,
                                         attribute_italic,
                                         attribute_underline,
                                         attribute_blink,
                                         attribute_blink,
                                         attribute_inverse,
                                         attribute_conceal,
                                         attribute_strike};
    if (value >= 1 && value <= 9) {
        flags |= flag_of[value];
        return true;
    }
    if (value == 22) {
        flags &= ~(attribute_bold | attribute_faint);
        return true;
    }
    if (value >= 23 && value <= 29 && value != 26) {
        flags &= ~flag_of[value - 20];
        return true;
    }
    return false;
}

// One SGR being written: ESC [, the parameters separated by ';', m.
struct sgr_writer {
    char text[96];  // holds the longest (0, 8 flags, two direct colours)
    size_t length = 2;

    sgr_writer() {
        text[0] = '\x1B';
        text[1] = '[';
    }

    void add(int value) {
        if (length > 2)
            text[length++] = ';';
        length =
            static_cast<size_t>(std::to_chars(text + length, text + sizeof text, value).ptr - text);
    }
    void finish(std::string &out) {
        text[length++] = 'm';
        out.append(text, length);
    }
};

// `base` is 30 for the foreground, 40 for the background.
void add_colour(const colour &c, int base, sgr_writer &sgr) {
    switch (c.kind) {
        case colour::default_colour:
            sgr.add(base + 9);
            break;
        case colour::basic:
            sgr.add(base + c.value);
            break;
        case colour::bright:
            sgr.add(base + 60 + c.value);
            break;
        case colour::indexed:
            sgr.add(base + 8);
            sgr.add(5);
            sgr.add(c.value);
            break;
        case colour::direct:
            sgr.add(base + 8);
            sgr.add(2);
            sgr.add(c.red);
            sgr.add(c.green);
            sgr.add(c.blue);
            break;
    }
}

// The SGR that turns `from` into `to`.
void append_attribute_change(const text_attributes &from, const text_attributes &to,
                             std::string &out) {
    if (from == to)
        return;
    if (to == text_attributes{}) {
        out += kResetText;
        return;
    }
    bool adds_only =
        (from.flags & ~to.flags) == 0 &&
        (to.foreground == from.foreground || to.foreground.kind != colour::default_colour) &&
        (to.background == from.background || to.background.kind != colour::default_colour);
    text_attributes base = adds_only ? from : text_attributes{};
    sgr_writer sgr;
    if (!adds_only)
        sgr.add(0);
    static const int code_of_bit[8] = {1, 2, 3, 4, 5, 7, 8, 9};
    for (int bit = 0; bit < 8; bit++) {
        if ((to.flags & ~base.flags) & (1u << bit))
            sgr.add(code_of_bit[bit]);
    }
    if (to.foreground != base.foreground)
        add_colour(to.foreground, 30, sgr);
    if (to.background != base.background)
        add_colour(to.background, 40, sgr);
    sgr.finish(out);
}

// A mix of the attributes' bytes, for the memos.
uint64_t attribute_hash(const text_attributes &a) {
    uint64_t low;
    uint32_t high;
    a.words(low, high);
    return (low ^ high * 0xC2B2AE3D27D4EB4Full) * 0x9E3779B97F4A7C15ull;
}

// The entry of a memo for `hash` that `matches`, with `found` set; else
// the one to fill, with `found` cleared. The memo is 32 sets of two
// entries; a new one takes the place of the first, the first moves on.
template <typename Entry, size_t kCount, typename Matches>
Entry &memo_entry(Entry (&entries)[kCount], uint64_t hash, Matches matches, bool &found) {
    static_assert(kCount == 64, "32 sets of two");
    Entry *set = entries + (hash >> 59) * 2;
    found = true;
    if (matches(set[0]))
        return set[0];
    if (matches(set[1]))
        return set[1];
    found = false;
    set[1] = set[0];
    return set[0];
}

}  // namespace

void apply_sgr(const FriBidiChar *text, size_t length, text_attributes &attributes) {
    sgr_parameters parameters;
    parameters.read(text, length);
    apply_sgr(parameters, attributes);
}

void apply_sgr(const sgr_parameters &parameters, text_attributes &attributes) {
    for (size_t i = 0; i < parameters.count; i++) {
        int value = parameters.items[i].value < 0 ? 0 : parameters.items[i].value;
        if (parameters.items[i].sub)
            continue;  // a part of a parameter this reading does not know
        if (value == 0) {
            attributes = text_attributes{};
        } else if (value == 4 && i + 1 < parameters.count && parameters.items[i + 1].sub) {
            // 4:0 is no underline, 4:1 to 4:5 the underline styles.
            if (parameters.items[i + 1].value > 0)
                attributes.flags |= attribute_underline;
            else
                attributes.flags &= ~attribute_underline;
        } else if (apply_flag(value, attributes.flags)) {
        } else if (value >= 30 && value <= 37) {
            attributes.foreground = numbered(colour::basic, value - 30);
        } else if (value >= 40 && value <= 47) {
            attributes.background = numbered(colour::basic, value - 40);
        } else if (value >= 90 && value <= 97) {
            attributes.foreground = numbered(colour::bright, value - 90);
        } else if (value >= 100 && value <= 107) {
            attributes.background = numbered(colour::bright, value - 100);
        } else if (value == 39) {
            attributes.foreground = colour{};
        } else if (value == 49) {
            attributes.background = colour{};
        } else if (value == 38 || value == 48) {
            bool valid;
            colour c = extended_colour(parameters, i, valid);
            if (valid)
                (value == 38 ? attributes.foreground : attributes.background) = c;
        }
    }
}

namespace {

// Fills `entry` with the SGR from `from` to `to`; returns false, with the
// SGR appended to `out` instead, when it is too long for an entry.
[[gnu::noinline]] bool fill_entry(sgr_memo::entry &entry, const text_attributes &from,
                                  const text_attributes &to, line_buffer &out) {
    std::string text;
    append_attribute_change(from, to, text);
    if (text.size() > sizeof entry.text) {
        out.append(text);
        return false;
    }
    entry.from = from;
    entry.to = to;
    entry.length = static_cast<uint8_t>(text.size());
    std::memcpy(entry.text, text.data(), text.size());
    return true;
}

}  // namespace

void append_link_change(const std::string &link, line_buffer &out) {
    out.append("\x1B]8;", 4);
    if (link.empty())
        out.append(";", 1);
    else
        out.append(link);
    out.append("\x1B\\", 2);
}

void append_reset(line_buffer &out) {
    out.append(kResetText, sizeof kResetText - 1);
}

void append_sgr_change(const text_attributes &a, const text_attributes &b, sgr_memo &memo,
                       line_buffer &out) {
    bool found;
    sgr_memo::entry &entry = memo_entry(
        memo.entries, attribute_hash(a) * 31 ^ attribute_hash(b),
        [&](const sgr_memo::entry &e) { return e.length > 0 && e.from == a && e.to == b; }, found);
    if (!found && !fill_entry(entry, a, b, out))
        return;
    // The whole entry at once: a copy of known size takes no call.
    std::memcpy(out.room(sizeof entry.text), entry.text, sizeof entry.text);
    out.used += entry.length;
}
