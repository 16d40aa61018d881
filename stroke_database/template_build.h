// The template file that strokedb writes beside a database: one template
// per character in its textbook order, with the entry's description and
// clauses, and one per other form or order that KanjiVG's variant files
// draw; each with the start and end point of every stroke in the
// character's bounding box scaled to 0-255. strokematch -o reads it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database_build.h"
#include "database_file.h"
#include "kanjivg_reader.h"
#include "template_file.h"

// One KanjiVG variant file: the character, the variant's name ("Kaisho",
// "HzFst"...) and its strokes.
struct KanjiVGVariant {
    KanjiVGCharacter character;
    std::string name;
};

// Reads every variant file (CODEPOINT-NAME.svg) of a folder, in file name
// order. Returns false with a message when the folder or a file can't be
// read.
bool ReadKanjiVGVariantFolder(const std::string &folder, std::vector<KanjiVGVariant> &variants,
                              std::string &error);

// The variants that Shift JIS encodes in two bytes, scaled to the 0-255 box
// like the characters.
std::vector<SourceCharacter> SelectVariants(const std::vector<KanjiVGVariant> &variants);

// The start and end points of strokes scaled by their common bounding box.
std::vector<std::array<uint8_t, 4>> ScaledStrokeEnds(const std::vector<Outline> &strokes);

// The course of each stroke (stroke_course.h) in the same box.
std::vector<std::array<uint8_t, kCourseBytes>> ScaledStrokeCourses(
    const std::vector<Outline> &strokes);

// The textbook template of every character: the first entries of each
// section (one per character, in the order of characters) with the points
// of the character's strokes; then one template for each variant whose
// strokes differ from those already there.
std::vector<CharacterTemplate> BuildTemplates(const std::vector<SourceCharacter> &characters,
                                              const std::vector<StrokeSection> &sections,
                                              const std::vector<SourceCharacter> &variants);
