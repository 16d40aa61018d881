// Escape sequences in the decoded input: recognised whole, so that they
// are never taken for text. A sequence that is cut by a line feed or the
// end of input, too long, or malformed is text, code point by code point,
// and what stopped it is read afresh.
#pragma once

#include <fribidi/fribidi.h>

#include <string>
#include <vector>

#include "input_decoder.h"
#include "text_style.h"

// The most code points a sequence holds between its introducer and its
// final character or terminator; a longer one is text.
constexpr size_t kLongestSequence = 4096;

enum class sequence_type {
    control,           // CSI: ESC [ or U+009B, parameters, intermediates, a final character
    operating_system,  // OSC: ESC ] or U+009D, a string, BEL or ST (ESC \ or U+009C)
    string,            // DCS, SOS, PM, APC: ESC P, X, ^ or _, a string, ST
    escape,            // ESC, intermediates, a final character (ESC 7, ESC ( B)
};

struct escape_sequence {
    sequence_type type = sequence_type::escape;
    FriBidiChar introducer = 0;     // of a string: P, X, ^ or _
    std::vector<FriBidiChar> body;  // parameters and intermediates, or the string
    FriBidiChar final = 0;          // the final character, or the terminator (BEL or '\\')
    // Of a CSI: its parameters are digits, ';' and ':' only (no private
    // marker, no intermediates), as SGR's are.
    bool numeric = false;
    // Of an SGR read by scan_escape_quickly: its parameters are in `sgr`,
    // not in `body`.
    bool parameters_read = false;
    sgr_parameters sgr;
};

// The decoder with the sequence recognition on top, and the input that a
// sequence turned out not to be: text that is handed out as it is, then
// the items after it, read afresh.
struct input_scanner {
    byte_source source;
    bool given_back = false;  // `literal` or `again` holds something
    // Text to hand out from `literal_at` on; the code point before it was
    // handed out last.
    std::vector<FriBidiChar> literal;
    size_t literal_at = 0;
    input_item again[4] = {};  // then these, the last first (at most 3 at once)
    int again_count = 0;
    escape_sequence sequence;  // the last sequence recognised
};

// Whether `code_point` is a C0 or C1 control: it may start a sequence or
// be a tab in an overlong form.
inline bool is_control(FriBidiChar code_point) {
    return code_point < 0x20 || code_point - 0x80 < 0x20;
}

// Whether `code_point` may start a sequence: ESC, CSI or OSC (0x1B | 0x80
// is CSI).
inline bool starts_sequence(FriBidiChar code_point) {
    return (code_point | 0x80) == 0x9B || code_point == 0x9D;
}

// After `first`, a code point that starts a sequence: returns an
// input_sequence item with the sequence in `scanner.sequence`, or `first`
// as text with what was read after it given back.
input_item scan_sequence(input_scanner &scanner, FriBidiChar first);

// The parameter bytes that scan_escape_quickly holds; a CSI with more is
// scanned on as any.
constexpr size_t kQuickParameterBytes = 64;

// The ends of scan_escape_quickly, for what is not the SGR it reads: the
// ESC, then `byte`, not '['; or ESC [ and the `count` parameter bytes
// `taken`, then `byte`, which ends no SGR. Scanned on as any sequence.
[[gnu::noinline]] input_item scan_escape_from(input_scanner &scanner, byte_source &source,
                                              int byte);
[[gnu::noinline]] input_item scan_control_from(input_scanner &scanner, byte_source &source,
                                               const FriBidiChar *taken, size_t count, int byte);

// After an ESC byte taken from `source`, a copy of `scanner.source` that
// the caller reads through: what scan_sequence hands out, with the SGR that
// most sequences are (ESC [, digits, ';' and ':', m) taken straight from
// the bytes, its parameters read into `scanner.sequence.sgr`.
[[gnu::always_inline]] inline input_item scan_escape_quickly(input_scanner &scanner,
                                                             byte_source &source) {
    int byte = take_byte(source);
    if (byte != '[')
        return scan_escape_from(scanner, source, byte);
    escape_sequence &sequence = scanner.sequence;
    sgr_parameters::reading parameters{sequence.sgr};
    FriBidiChar taken[kQuickParameterBytes];
    size_t count = 0;
    byte = take_byte(source);
    while (byte >= '0' && byte <= ';' && count < kQuickParameterBytes) {
        taken[count++] = static_cast<FriBidiChar>(byte);
        parameters.take(byte);
        byte = take_byte(source);
    }
    if (byte != 'm')
        return scan_control_from(scanner, source, taken, count, byte);
    parameters.end();
    sequence.type = sequence_type::control;
    sequence.final = 'm';
    sequence.numeric = true;
    sequence.parameters_read = true;
    return {input_sequence, 0};
}

// A C0 or C1 control code point decoded from more than one byte: the
// sequence it starts, a tab (from its overlong form), or itself.
input_item scan_control_code_point(input_scanner &scanner, input_item item);

// Gives back an item read and not taken: it is the next one read. While
// text that was no sequence is handed out, the item is the last of it.
inline void give_back(input_scanner &scanner, input_item item) {
    if (scanner.literal_at < scanner.literal.size()) {
        scanner.literal_at--;
        return;
    }
    scanner.again[scanner.again_count++] = item;
    scanner.given_back = true;
}

// The next item of what was given back.
input_item next_given_back(input_scanner &scanner);

// The next item: a code point, a line feed, a tab, the end of input or a
// sequence.
// Inlined: the filter reads every code point through it.
[[gnu::always_inline]] inline input_item next_scanned(input_scanner &scanner) {
    if (scanner.given_back)
        return next_given_back(scanner);
    int byte = take_byte(scanner.source);
    if (is_printable_ascii(byte))
        return {input_code_point, static_cast<FriBidiChar>(byte)};
    if (byte == 0x1B)
        return scan_sequence(scanner, 0x1B);
    input_item item = decode_after(scanner.source, byte);
    if (item.kind == input_code_point && is_control(item.code_point))
        return scan_control_code_point(scanner, item);
    return item;
}

// Appends `sequence` to `out` as it is written: in its 7-bit form (ESC [
// and ESC ] for the 8-bit introducers, ESC \ for U+009C), its characters
// in the output encoding.
void append_sequence(const escape_sequence &sequence, bool utf8_output, std::string &out);
