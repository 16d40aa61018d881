// Which stroke counts a stroke database has sections for, read from its
// record headers: the pad checks the database with it before it starts.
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
