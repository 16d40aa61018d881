// The drawn-count record of the template file: the stroke counts that a
// dictionary gives a character besides the count of its templates (the
// counts people commonly draw it with), so that strokematch -o also tries
// a drawing of such a count against that character's templates.
//
// The record follows the template file's terminator; a file without it
// reads as before, and bytes after the terminator that do not begin with
// the magic are ignored as they always were. Layout (numbers big-endian):
//   8 bytes  "STRKCNT1"
//   4 bytes  record count N
//   N records of kDrawnCountSize bytes, in ascending code order, each code
//   once: 2 Shift JIS code, 4 counts (bit s - 1 set: drawn with s strokes,
//   s from 1 to 32)
// Nothing else: the record is exactly 12 + 6 N bytes long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr char kDrawnCountMagic[] = "STRKCNT1";
constexpr size_t kDrawnCountMagicSize = sizeof kDrawnCountMagic - 1;
constexpr size_t kDrawnCountHeaderSize = kDrawnCountMagicSize + 4;
constexpr size_t kDrawnCountSize = 6;

struct DrawnCount {
    uint16_t code = 0;    // Shift JIS
    uint32_t counts = 0;  // bit s - 1: drawn with s strokes
    bool operator==(const DrawnCount &) const = default;
};

// The bit of counts for s strokes (1 to 32).
constexpr uint32_t DrawnCountBit(int s) {
    return uint32_t{1} << (s - 1);
}

// Appends the record for counts, sorted here by code (a repeated code keeps
// the first); nothing at all when counts is empty.
void AppendDrawnCounts(std::string &out, std::vector<DrawnCount> counts);

// How many records the bytes after a template file's terminator hold: 0
// when they are empty or do not begin with the magic; nothing when they
// begin with it but are damaged (cut, too long, codes out of order,
// repeated or zero counts).
std::optional<size_t> DrawnCountRecords(const uint8_t *bytes, size_t size);

// Record k (< DrawnCountRecords) of checked bytes.
DrawnCount DrawnCountAt(const uint8_t *bytes, size_t k);
