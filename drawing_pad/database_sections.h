// What the pad checks of a stroke database before it starts: which stroke
// counts it has sections for, read from its record headers, and whether its
// template file is there.
#pragma once

#include <bitset>
#include <string>

#include "format_limits.h"

// Bit n is set when the database has a section for n strokes (1..32).
using SectionCounts = std::bitset<kMaxStrokes + 1>;

// Reads the record headers of the database at `path` into counts; false
// with a message in `error` when the file cannot be read or its records are
// cut short.
bool ReadSectionCounts(const std::string &path, SectionCounts &counts, std::string &error);

// Reads and decodes the template file beside the database at `path`; false
// with a message in `error` when it is missing, malformed or empty (the
// recognizer then matches strokes in drawing order only).
bool ReadTemplatesBeside(const std::string &path, std::string &error);
