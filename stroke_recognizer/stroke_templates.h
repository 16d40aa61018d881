// Stroke templates: one drawing of each character (and of its other forms)
// with the start and end point of every stroke, the data of the
// order-tolerant matcher. They live in a file beside the stroke database
// (its path with ".templates" added), which the database loader never reads.
//
// The file begins with the eight bytes "STRKTPL1", then holds records like
// the database's: a 4-byte big-endian stroke count (1 to 32, 0 ends the
// file) and a 4-byte big-endian body length, then the body. A body is a
// sequence of templates of that stroke count, each a dictionary entry (two
// code bytes, one description per stroke, optionally '|' and clause text),
// one zero byte, and four bytes per stroke: the x and y of its start and the
// x and y of its end, with the template's bounding box scaled to 0-255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stroke_records.h"

constexpr char kTemplateMagic[] = "STRKTPL1";
constexpr size_t kTemplateMagicSize = 8;

struct StrokeTemplate {
    const uint8_t *entry;   // code bytes, descriptions, clauses; ends at a zero byte
    const uint8_t *points;  // start x, start y, end x, end y of each stroke
    // The start xs of the strokes in ascending order, then the start ys,
    // the end xs and the end ys (4 x the stroke count bytes, owned by the
    // set): what the matcher's first, coarse bound reads.
    const uint8_t *sorted;
};

struct TemplateSection {
    StrokeTemplate *templates;
    uint8_t *sorted;  // the sorted points of all its templates
    uint32_t count;
};

// The n values at values (every stride-th byte) in ascending order into out.
void SortedCoordinates(const uint8_t *values, int32_t stride, int32_t n, uint8_t *out);

struct TemplateSet {
    uint8_t *bytes;                             // the file, owned
    TemplateSection sections[kMaxStrokes + 1];  // by stroke count; 0 unused
};

// Checks and indexes file bytes (copied); null when they are not a template
// file or memory runs out.
TemplateSet *TemplateSetParse(const uint8_t *bytes, size_t size);

// Reads and parses the file at path; null when it can't be read or parsed.
TemplateSet *TemplateSetLoad(const char *path);

void TemplateSetFree(TemplateSet *set);

// Where the template file of the database at database_path lives; owned by
// the caller (free), null when memory runs out.
char *TemplatePathFor(const char *database_path);
