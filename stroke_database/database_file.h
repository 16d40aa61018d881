// The stroke database file: section records of dictionary entries, one
// section per stroke count, ended by a terminator record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stroke_records.h"  // kMaxStrokes, kMaxDescriptionCodes

// One dictionary entry: a character's two-byte Shift JIS code, one stroke
// description per stroke ("B", "Fb", "J"...) and, when `has_clauses`, the
// constraint-clause text that follows the vertical bar.
struct StrokeEntry {
    uint16_t code = 0;
    std::vector<std::string> descriptions;
    bool has_clauses = false;
    std::string clauses;
};

struct StrokeSection {
    uint32_t stroke_count = 0;
    std::vector<StrokeEntry> entries;
};

// Checks one stroke description: an uppercase letter of the alphabet, then
// lowercase ones, at most 17 direction codes. Returns false with a reason.
bool CheckDescription(std::string_view description, std::string &error);

// Checks an entry against its section: its code, its number of
// descriptions, each description, and the bytes of its clause text.
bool CheckEntry(const StrokeEntry &entry, uint32_t stroke_count, std::string &error);

// Appends `value` as four bytes, most significant first.
void AppendBigEndian(std::string &out, uint32_t value);

// The bytes of one entry in a section body: the code (high byte first), the
// descriptions, and "|" and the clause text when it has clauses.
std::string EncodeEntry(const StrokeEntry &entry);

// The file bytes for the sections, in the order given, and the terminator.
std::string EncodeDatabase(const std::vector<StrokeSection> &sections);

// Reads database file bytes the way the recognizer loads them (a later
// record for the same stroke count replaces an earlier one) and splits each
// section into its entries. Sections come out in ascending stroke count.
// Returns false with a message for a corrupt file or a malformed entry.
bool DecodeDatabase(std::string_view bytes, std::vector<StrokeSection> &sections,
                    std::string &error);
