// Writes stroke databases from readable entries, so that every test shows
// its fixture.
//
// One entry per line: four hex digits of the character's code, then its
// stroke descriptions, then optionally '|' and the clause text, e.g.
//     889f B F |y2-y1
// Blanks before the '|' only separate descriptions and are dropped; the
// clause text is kept byte for byte. "\xHH" stands for any byte. An entry
// goes into the section of as many strokes as it has descriptions, unless
// the line begins with "[n]" (e.g. "[3] 889f B F", an entry one short).
// Empty lines and lines beginning with '#' are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace testdb {

// The bytes of one entry written as above (without the "[n]" prefix).
std::string Entry(const std::string &readable);

// One record: 8-byte header (stroke_count, byte_length, big-endian) and body.
std::string Record(uint32_t stroke_count, const std::string &body);
std::string Record(uint32_t stroke_count, uint32_t byte_length, const std::string &body);
// The terminator record.
std::string Terminator();

// Sections (stroke count -> entries) from readable text, each section ended
// by its zero byte.
std::map<uint32_t, std::string> Sections(const std::string &readable);

// A whole database file from readable text: one record per section in
// ascending stroke count, then the terminator.
std::string Database(const std::string &readable);

}  // namespace testdb
