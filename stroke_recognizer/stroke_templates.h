// Stroke templates, the data of the order-tolerant matcher: the template
// file (template_file.h) indexed by stroke count, each template with its
// stroke ends sorted for the matcher's first bound. The database loader
// never reads the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stroke_records.h"

struct StrokeTemplate {
    const uint8_t *entry;   // code bytes, descriptions, clauses; ends at a zero byte
    const uint8_t *points;  // start x, start y, end x, end y of each stroke
    const uint8_t *course;  // kCourseBytes a stroke (stroke_course.h)
    // The start xs of the strokes in ascending order, then the start ys,
    // the end xs and the end ys (4 x the stroke count bytes, owned by the
    // set): what the matcher's first, coarse bound reads.
    const uint8_t *sorted;
    // The same four coordinates in stroke order (4 x the stroke count
    // bytes, owned by the set, with kTemplateLanes readable bytes after the
    // section's last): what the matcher's finer bounds read kTemplateLanes
    // strokes at a time.
    const uint8_t *coordinates;
    // The stroke counts a dictionary gives the character (drawn_counts.h):
    // bit s - 1 set for s strokes; 0 when it gives none but the template's.
    uint32_t drawn_counts;
};

// Templates that the matcher's coarse bound reads side by side.
constexpr int32_t kTemplateLanes = 16;

struct TemplateSection {
    StrokeTemplate *templates;
    uint8_t *sorted;       // the sorted points of all its templates
    uint8_t *coordinates;  // the points of all its templates, coordinate by coordinate
    // The same values in blocks of kTemplateLanes templates, value by
    // value: of a section of n strokes, value k of sorted coordinate c of
    // template kTemplateLanes * b + t is byte (4 n b + n c + k) *
    // kTemplateLanes + t; 0 past the last template.
    uint8_t *sorted_lanes;
    uint32_t count;
    // The indices of its templates whose drawn_counts name another count
    // than the section's, in template order.
    uint32_t *miscounted;
    uint32_t miscounted_count;
};

// The n values at values (every stride-th byte) in ascending order into out.
void SortedCoordinates(const uint8_t *values, int32_t stride, int32_t n, uint8_t *out);

struct TemplateSet {
    uint8_t *bytes;                             // the file, owned
    TemplateSection sections[kMaxStrokes + 1];  // by stroke count; 0 unused
};

// Checks and indexes file bytes (copied), with the drawn-count record when
// one follows the terminator; null when they are not a template file (or
// the drawn-count record is damaged) or memory runs out.
TemplateSet *TemplateSetParse(const uint8_t *bytes, size_t size);

// Reads and parses the file at path; null when it can't be read or parsed.
TemplateSet *TemplateSetLoad(const char *path);

void TemplateSetFree(TemplateSet *set);

// Where the template file of the database at database_path lives; owned by
// the caller (free), null when memory runs out.
char *TemplatePathFor(const char *database_path);
