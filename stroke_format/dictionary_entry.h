// Dictionary entries, the contents of a database section and of a template.
//
// An entry is two code bytes (the character's Shift JIS code, high byte
// first), then one stroke description per stroke (description_alphabet.h),
// then optionally '|' and constraint-clause text of bytes 0x01 to 0x7f. In a
// section the next entry begins with a Shift JIS lead byte (0x80 or above)
// and a zero byte ends the section; in the template file a zero byte ends
// each entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether two bytes are a two-byte Shift JIS code: lead byte 0x81-0x9F or
// 0xE0-0xFC, trail byte 0x40-0xFC but 0x7F. The format lets any code bytes
// stand; a damaged database splits into entries whose codes are not.
constexpr bool IsTwoByteShiftJis(uint8_t lead, uint8_t trail) {
    bool lead_ok = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    return lead_ok && trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

// One dictionary entry: a character's two-byte Shift JIS code, one stroke
// description per stroke ("B", "Fb", "J"...) and, when `has_clauses`, the
// constraint-clause text that follows the vertical bar.
struct StrokeEntry {
    uint16_t code = 0;
    std::vector<std::string> descriptions;
    bool has_clauses = false;
    std::string clauses;
};

// The parts of the entry at the start of some bytes, as they stand; nothing
// in them is checked.
struct EntryView {
    uint16_t code = 0;
    std::string_view descriptions;  // the letters of all its descriptions
    bool has_clauses = false;
    std::string_view clauses;  // the text after '|'
    size_t size = 0;           // bytes from the first code byte to the end of the clauses
};

// Splits the entry that begins bytes, which holds at least its two code
// bytes: the descriptions are the longest run of descriptions after them,
// the clause text runs from a '|' after those to the first byte that is 0
// or 0x80 and above.
EntryView ScanEntry(std::string_view bytes);

// The descriptions of a run of description letters, one by one.
std::vector<std::string> SplitDescriptions(std::string_view letters);

// Checks one stroke description: an uppercase letter of the alphabet, then
// lowercase ones, at most 17 direction codes. Returns false with a reason.
bool CheckDescription(std::string_view description, std::string &error);

// Checks an entry against its section: its code, its number of
// descriptions, each description, and the bytes of its clause text.
bool CheckEntry(const StrokeEntry &entry, uint32_t stroke_count, std::string &error);

// The bytes of one entry: the code (high byte first), the descriptions, and
// "|" and the clause text when it has clauses.
std::string EncodeEntry(const StrokeEntry &entry);

// A two-byte code as four lowercase hexadecimal digits ("889f").
std::string HexCode(uint16_t code);
