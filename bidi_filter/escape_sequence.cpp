#include "escape_sequence.h"

#include "output_encoding.h"

namespace {

// The code points that start and end sequences.
enum : FriBidiChar {
    kEscape = 0x1B,
    kControlIntroducer = 0x9B,          // 8-bit CSI
    kOperatingSystemIntroducer = 0x9D,  // 8-bit OSC
    kStringTerminator = 0x9C,           // ST, also written ESC backslash
    kBell = 0x07,                       // ends an OSC too
};

bool in_range(FriBidiChar code_point, FriBidiChar low, FriBidiChar high) {
    return code_point >= low && code_point <= high;
}

// The item that follows: given back, else decoded (printable ASCII, as
// most of a sequence is, at once).
[[gnu::always_inline]] inline input_item take(input_scanner &scanner) {
    if (scanner.again_count > 0)
        return scanner.again[--scanner.again_count];
    int byte = take_byte(scanner.source);
    if (is_printable_ascii(byte))
        return {input_code_point, static_cast<FriBidiChar>(byte)};
    return decode_after(scanner.source, byte);
}

// Takes the digits, ':' and ';' that follow straight from the bytes, as
// most parameters are (an SGR's all); returns the byte after them, taken.
int take_numeric_parameters(input_scanner &scanner) {
    std::vector<FriBidiChar> &body = scanner.sequence.body;
    int byte = take_byte(scanner.source);
    while (byte >= '0' && byte <= ';' && body.size() < kLongestSequence) {
        body.push_back(static_cast<FriBidiChar>(byte));
        byte = take_byte(scanner.source);
    }
    return byte;
}

// Not a sequence: what was taken after `first` (the introducer after an
// ESC, then the body) becomes text, and the `count` items that stopped it
// are read afresh after that.
input_item not_a_sequence(input_scanner &scanner, FriBidiChar first, const input_item *items,
                          int count) {
    const escape_sequence &sequence = scanner.sequence;
    scanner.literal.assign(1, first);  // handed out now: held, should it be given back
    if (sequence.introducer != 0)
        scanner.literal.push_back(sequence.introducer);
    scanner.literal.insert(scanner.literal.end(), sequence.body.begin(), sequence.body.end());
    scanner.literal_at = 1;
    for (int i = count - 1; i >= 0; i--)
        scanner.again[scanner.again_count++] = items[i];
    scanner.given_back = true;
    return {input_code_point, first};
}

input_item not_a_sequence(input_scanner &scanner, FriBidiChar first, input_item item) {
    return not_a_sequence(scanner, first, &item, 1);
}

input_item recognised() {
    return {input_sequence, 0};
}

// Reads up to the final character: the parameters (0x30 to 0x3F, in a CSI
// only), the intermediates (0x20 to 0x2F), then a final character from
// `lowest_final` to 0x7E.
input_item scan_to_final(input_scanner &scanner, FriBidiChar first, bool parameters,
                         FriBidiChar lowest_final) {
    escape_sequence &sequence = scanner.sequence;
    sequence.numeric = true;
    bool intermediates = false;
    for (;;) {
        if (parameters && !intermediates && scanner.again_count == 0) {
            int byte = take_numeric_parameters(scanner);
            if (in_range(static_cast<FriBidiChar>(byte), lowest_final, 0x7E)) {
                sequence.final = static_cast<FriBidiChar>(byte);
                return recognised();
            }
            if (byte != EOF)  // read again below
                push_back(scanner.source, byte);
        }
        input_item item = take(scanner);
        FriBidiChar c = item.code_point;
        if (item.kind != input_code_point)
            return not_a_sequence(scanner, first, item);
        if (in_range(c, lowest_final, 0x7E)) {
            sequence.final = c;
            return recognised();
        }
        if (in_range(c, 0x20, 0x2F))
            intermediates = true;
        else if (!parameters || !in_range(c, 0x30, 0x3F) || intermediates)
            return not_a_sequence(scanner, first, item);
        sequence.numeric = sequence.numeric && in_range(c, '0', ';');
        if (sequence.body.size() == kLongestSequence)
            return not_a_sequence(scanner, first, item);
        sequence.body.push_back(c);
    }
}

// Reads a CSI after its introducer.
input_item scan_control(input_scanner &scanner, FriBidiChar first) {
    scanner.sequence.type = sequence_type::control;
    return scan_to_final(scanner, first, true, 0x40);
}

// Reads the string of an OSC (ended by BEL or ST) or of DCS, SOS, PM and
// APC (ended by ST) after its introducer.
input_item scan_string(input_scanner &scanner, FriBidiChar first, bool bell_ends) {
    escape_sequence &sequence = scanner.sequence;
    for (;;) {
        input_item item = take(scanner);
        FriBidiChar c = item.code_point;
        if (item.kind != input_code_point)
            return not_a_sequence(scanner, first, item);
        if ((c == kBell && bell_ends) || c == kStringTerminator) {
            sequence.final = c == kBell ? FriBidiChar{kBell} : FriBidiChar{'\\'};
            return recognised();
        }
        if (c == kEscape) {
            input_item after = take(scanner);
            if (after.kind == input_code_point && after.code_point == '\\') {
                sequence.final = '\\';
                return recognised();
            }
            input_item stopped[2] = {item, after};
            return not_a_sequence(scanner, first, stopped, after.kind == input_end ? 1 : 2);
        }
        if (c < 0x20 || in_range(c, 0x7F, 0x9F))
            return not_a_sequence(scanner, first, item);
        if (sequence.body.size() == kLongestSequence)
            return not_a_sequence(scanner, first, item);
        sequence.body.push_back(c);
    }
}

// Reads what follows an ESC.
input_item scan_escape(input_scanner &scanner) {
    escape_sequence &sequence = scanner.sequence;
    input_item item = take(scanner);
    FriBidiChar c = item.code_point;
    if (item.kind != input_code_point)
        return not_a_sequence(scanner, kEscape, item);
    switch (c) {
        case '[':
            sequence.introducer = c;
            return scan_control(scanner, kEscape);
        case ']':
            sequence.introducer = c;
            sequence.type = sequence_type::operating_system;
            return scan_string(scanner, kEscape, true);
        case 'P':
        case 'X':
        case '^':
        case '_':
            sequence.introducer = c;
            sequence.type = sequence_type::string;
            return scan_string(scanner, kEscape, false);
    }
    sequence.type = sequence_type::escape;
    if (in_range(c, 0x20, 0x2F)) {
        sequence.body.push_back(c);
        return scan_to_final(scanner, kEscape, false, 0x30);
    }
    if (in_range(c, 0x30, 0x7E)) {
        sequence.final = c;
        return recognised();
    }
    return not_a_sequence(scanner, kEscape, item);
}

}  // namespace

input_item scan_sequence(input_scanner &scanner, FriBidiChar first) {
    scanner.sequence.body.clear();
    scanner.sequence.introducer = 0;
    scanner.sequence.parameters_read = false;
    if (first == kControlIntroducer)
        return scan_control(scanner, first);
    if (first == kOperatingSystemIntroducer) {
        scanner.sequence.type = sequence_type::operating_system;
        return scan_string(scanner, first, true);
    }
    return scan_escape(scanner);
}

input_item scan_control_code_point(input_scanner &scanner, input_item item) {
    if (starts_sequence(item.code_point))
        return scan_sequence(scanner, item.code_point);
    if (item.code_point == '\t')
        item.kind = input_tab;
    return item;
}

input_item next_given_back(input_scanner &scanner) {
    if (scanner.literal_at < scanner.literal.size())
        return {input_code_point, scanner.literal[scanner.literal_at++]};
    if (scanner.again_count == 0) {
        scanner.given_back = false;
        return next_scanned(scanner);
    }
    input_item item = scanner.again[--scanner.again_count];
    scanner.given_back = scanner.again_count > 0;
    if (item.kind == input_code_point && starts_sequence(item.code_point))
        return scan_sequence(scanner, item.code_point);
    return item;  // a tab given back is a tab item already
}

input_item scan_escape_from(input_scanner &scanner, byte_source &source, int byte) {
    if (byte != EOF)
        push_back(source, byte);
    scanner.source = source;
    input_item item = scan_sequence(scanner, kEscape);
    source = scanner.source;
    return item;
}

input_item scan_control_from(input_scanner &scanner, byte_source &source, const FriBidiChar *taken,
                             size_t count, int byte) {
    escape_sequence &sequence = scanner.sequence;
    sequence.type = sequence_type::control;
    sequence.introducer = '[';
    sequence.parameters_read = false;
    sequence.body.assign(taken, taken + count);
    if (byte != EOF)
        push_back(source, byte);
    scanner.source = source;
    input_item item = scan_to_final(scanner, kEscape, true, 0x40);
    source = scanner.source;
    return item;
}

void append_sequence(const escape_sequence &sequence, bool utf8_output, std::string &out) {
    out += '\x1B';
    switch (sequence.type) {
        case sequence_type::control:
            out += '[';
            break;
        case sequence_type::operating_system:
            out += ']';
            break;
        case sequence_type::string:
            out += static_cast<char>(sequence.introducer);
            break;
        case sequence_type::escape:
            break;
    }
    append_encoded(sequence.body.data(), sequence.body.size(), utf8_output, out);
    if (sequence.type == sequence_type::operating_system ||
        sequence.type == sequence_type::string) {
        out += sequence.final == kBell ? "\a" : "\x1B\\";
    } else {
        out += static_cast<char>(sequence.final);
    }
}
