// The template file beside a stroke database (its path with ".templates"
// added): one drawing of each character, and of its other forms, with the
// start and end point of every stroke.
//
// The file begins with the eight bytes "STRKTPL3", then holds records
// (record_container.h) of one body per stroke count. A body is a sequence of
// templates of that stroke count, each a dictionary entry
// (dictionary_entry.h), one zero byte, four bytes per stroke: the x and y
// of its start and the x and y of its end, with the template's bounding box
// scaled to 0-255; then kCourseBytes per stroke: its course in the same box
// (stroke_course.h). After the terminator may follow the drawn-count record
// (drawn_counts.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary_entry.h"
#include "drawn_counts.h"
#include "stroke_course.h"

constexpr char kTemplateMagic[] = "STRKTPL3";
constexpr size_t kTemplateMagicSize = sizeof kTemplateMagic - 1;

struct CharacterTemplate {
    StrokeEntry entry;
    std::vector<std::array<uint8_t, 4>> ends;               // start x, y, end x, y of each stroke
    std::vector<std::array<uint8_t, kCourseBytes>> course;  // of each stroke
};

// The path of the template file of the database at `database_path`.
std::string TemplatePathFor(const std::string &database_path);

// Whether the size bytes at bytes begin with the magic.
bool HasTemplateMagic(const uint8_t *bytes, size_t size);

// Length of the template at p (at most size bytes) with n strokes, or 0
// when it is malformed (its code bytes, its descriptions, each of at most 17
// codes, its clause text or the zero byte after it) or runs past the end.
// Its points, 4 + kCourseBytes a stroke, are its last bytes.
size_t TemplateLength(const uint8_t *p, size_t size, uint32_t n);

// The bytes of the template file: the magic, one record per stroke count in
// ascending order (templates in the order given), the terminator, and the
// drawn-count record when drawn_counts has any.
std::string EncodeTemplates(const std::vector<CharacterTemplate> &templates,
                            const std::vector<DrawnCount> &drawn_counts = {});

// Reads template file bytes as the recognizer does (a later record for the
// same stroke count replaces an earlier one) into templates, in ascending
// stroke count and file order within each. Returns false with a message
// for a file without the magic, a corrupt record or a malformed template.
bool DecodeTemplates(std::string_view bytes, std::vector<CharacterTemplate> &templates,
                     std::string &error);
// The same, with the drawn-count record (empty without one); a damaged
// drawn-count record makes the file corrupt.
bool DecodeTemplates(std::string_view bytes, std::vector<CharacterTemplate> &templates,
                     std::vector<DrawnCount> &drawn_counts, std::string &error);
