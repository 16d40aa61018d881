#include "escape_sequence.h"

#include "output_encoding.h"

namespace {

constexpr FriBidiChar kEscape = 0x1B;
constexpr FriBidiChar kBell = 0x07;
constexpr FriBidiChar kControlIntroducer = 0x9B;
constexpr FriBidiChar kOperatingSystemIntroducer = 0x9D;
constexpr FriBidiChar kStringTerminator = 0x9C;

bool in_range(FriBidiChar code_point, FriBidiChar low, FriBidiChar high) {
    return code_point >= low && code_point <= high;
}

// The item that follows: given back, else decoded.
input_item take(input_scanner &scanner) {
    if (scanner.again_count > 0)
        return scanner.again[--scanner.again_count];
    return next_input(scanner.source);
}

// Not a sequence: what was taken after `first` becomes text, and the
// `count` items that stopped it are read afresh after that.
input_item give_back(input_scanner &scanner, FriBidiChar first, const input_item *items,
                     int count) {
    for (int i = count - 1; i >= 0; i--)
        scanner.again[scanner.again_count++] = items[i];
    scanner.literal_at = 0;
    scanner.given_back = true;
    return {input_code_point, first};
}

input_item give_back(input_scanner &scanner, FriBidiChar first, input_item item) {
    return give_back(scanner, first, &item, 1);
}

// A sequence: nothing of it is text.
input_item recognised(input_scanner &scanner) {
    scanner.literal.clear();
    return {input_sequence, 0};
}

// Reads a CSI after its introducer.
input_item scan_control(input_scanner &scanner, FriBidiChar first) {
    escape_sequence &sequence = scanner.sequence;
    sequence.type = sequence_type::control;
    bool intermediates = false;
    for (;;) {
        input_item item = take(scanner);
        FriBidiChar c = item.code_point;
        if (item.kind != input_code_point)
            return give_back(scanner, first, item);
        if (in_range(c, 0x40, 0x7E)) {
            sequence.final = c;
            return recognised(scanner);
        }
        if (in_range(c, 0x20, 0x2F))
            intermediates = true;
        else if (!in_range(c, 0x30, 0x3F) || intermediates)
            return give_back(scanner, first, item);
        if (sequence.body.size() == kLongestSequence)
            return give_back(scanner, first, item);
        sequence.body.push_back(c);
        scanner.literal.push_back(c);
    }
}

// Reads the string of an OSC (ended by BEL or ST) or of DCS, SOS, PM and
// APC (ended by ST) after its introducer.
input_item scan_string(input_scanner &scanner, FriBidiChar first, bool bell_ends) {
    escape_sequence &sequence = scanner.sequence;
    for (;;) {
        input_item item = take(scanner);
        FriBidiChar c = item.code_point;
        if (item.kind != input_code_point)
            return give_back(scanner, first, item);
        if ((c == kBell && bell_ends) || c == kStringTerminator) {
            sequence.final = c == kBell ? kBell : '\\';
            return recognised(scanner);
        }
        if (c == kEscape) {
            input_item after = take(scanner);
            if (after.kind == input_code_point && after.code_point == '\\') {
                sequence.final = '\\';
                return recognised(scanner);
            }
            input_item stopped[2] = {item, after};
            return give_back(scanner, first, stopped, after.kind == input_end ? 1 : 2);
        }
        if (c < 0x20 || in_range(c, 0x7F, 0x9F))
            return give_back(scanner, first, item);
        if (sequence.body.size() == kLongestSequence)
            return give_back(scanner, first, item);
        sequence.body.push_back(c);
        scanner.literal.push_back(c);
    }
}

// Reads the intermediates and the final character of an escape sequence
// after its ESC and first intermediate.
input_item scan_intermediates(input_scanner &scanner, FriBidiChar first) {
    escape_sequence &sequence = scanner.sequence;
    for (;;) {
        input_item item = take(scanner);
        FriBidiChar c = item.code_point;
        if (item.kind != input_code_point)
            return give_back(scanner, first, item);
        if (in_range(c, 0x30, 0x7E)) {
            sequence.final = c;
            return recognised(scanner);
        }
        if (!in_range(c, 0x20, 0x2F))
            return give_back(scanner, first, item);
        if (sequence.body.size() == kLongestSequence)
            return give_back(scanner, first, item);
        sequence.body.push_back(c);
        scanner.literal.push_back(c);
    }
}

// Reads what follows an ESC.
input_item scan_escape(input_scanner &scanner) {
    escape_sequence &sequence = scanner.sequence;
    input_item item = take(scanner);
    FriBidiChar c = item.code_point;
    if (item.kind != input_code_point)
        return give_back(scanner, kEscape, item);
    scanner.literal.push_back(c);
    switch (c) {
        case '[':
            return scan_control(scanner, kEscape);
        case ']':
            sequence.type = sequence_type::operating_system;
            return scan_string(scanner, kEscape, true);
        case 'P':
        case 'X':
        case '^':
        case '_':
            sequence.type = sequence_type::string;
            sequence.introducer = c;
            return scan_string(scanner, kEscape, false);
    }
    sequence.type = sequence_type::escape;
    if (in_range(c, 0x20, 0x2F)) {
        sequence.body.push_back(c);
        return scan_intermediates(scanner, kEscape);
    }
    if (in_range(c, 0x30, 0x7E)) {
        sequence.final = c;
        return recognised(scanner);
    }
    scanner.literal.clear();
    return give_back(scanner, kEscape, item);
}

}  // namespace

input_item scan_sequence(input_scanner &scanner, FriBidiChar first) {
    scanner.sequence.body.clear();
    scanner.sequence.introducer = 0;
    scanner.literal.clear();
    scanner.literal_at = 0;
    if (first == kControlIntroducer)
        return scan_control(scanner, first);
    if (first == kOperatingSystemIntroducer) {
        scanner.sequence.type = sequence_type::operating_system;
        return scan_string(scanner, first, true);
    }
    return scan_escape(scanner);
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
