// The stroke database file: one record (record_container.h) per stroke
// count whose body is the section's dictionary entries (dictionary_entry.h)
// one after another and one zero byte, then the terminator record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary_entry.h"

struct StrokeSection {
    uint32_t stroke_count = 0;
    std::vector<StrokeEntry> entries;
};

// The file bytes for the sections, in the order given, and the terminator.
std::string EncodeDatabase(const std::vector<StrokeSection> &sections);

// Reads database file bytes the way the recognizer loads them (a later
// record for the same stroke count replaces an earlier one) and splits each
// section into its entries. Sections come out in ascending stroke count.
// Returns false with a message for a corrupt file or a malformed entry.
bool DecodeDatabase(std::string_view bytes, std::vector<StrokeSection> &sections,
                    std::string &error);
