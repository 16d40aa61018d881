// The readable listing of a stroke database that `strokedb dump` writes and
// `strokedb compile` reads back.
//
//   strokes 2
//   十 8f5c F B | x2-x1 !x1-x2
//
// A "strokes N" line opens the section of N strokes. Each entry line holds
// the character in UTF-8, its Shift JIS code in four hexadecimal digits,
// one description per stroke, and, when the entry has clauses, a "|", one
// blank and the clause text to the end of the line, in which a backslash
// starts an escape: "\\" or "\xHH". Blank lines and lines that begin with
// '#' are ignored.
//
//   templates 2
//   十 8f5c F B @ 20,128,235,128;74,128,128,128,181,128,0,0 128,20,128,235;... | x2-x1
//
// A "templates N" line opens the templates of N strokes (the template file
// beside the database): entry lines as above with, after the descriptions,
// "@" and one "x,y,x,y;x,y,x,y,x,y,b,t" word per stroke: its start and end
// point, then its course (stroke_course.h): the points a quarter, half and
// three quarters along it, its bending (0 to 255) and its turning (-127 to
// 127).
//
//   counts
//   逢 88a7 9 10 11
//
// A "counts" line opens the drawn-count record of the template file
// (drawn_counts.h): each line the character, its code and the stroke counts
// it is drawn with, one line per character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database_file.h"
#include "template_file.h"

// The listing of `sections`; characters that Shift JIS can't decode are
// shown as '?', and their codes are counted in `undecodable`.
std::string WriteListing(const std::vector<StrokeSection> &sections, size_t &undecodable);
// The same with the templates after the sections, by stroke count.
std::string WriteListing(const std::vector<StrokeSection> &sections,
                         const std::vector<CharacterTemplate> &templates, size_t &undecodable);
// The same with the drawn counts last, in the order given.
std::string WriteListing(const std::vector<StrokeSection> &sections,
                         const std::vector<CharacterTemplate> &templates,
                         const std::vector<DrawnCount> &drawn_counts, size_t &undecodable);

// Parses a listing. On an error returns false with "LINE: message" in
// `error` (the line number counted from 1).
bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections, std::string &error);
// The same, keeping the templates sections' templates (in listing order).
bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections,
                  std::vector<CharacterTemplate> &templates, std::string &error);
// The same, keeping the drawn counts too (in listing order).
bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections,
                  std::vector<CharacterTemplate> &templates, std::vector<DrawnCount> &drawn_counts,
                  std::string &error);
