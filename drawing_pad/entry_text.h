// What the pad says about a candidate: the lines of its panel (and of the
// plain-text output of -l), and the JSON of -l -j.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "candidates.h"
#include "lookup_file.h"

// The lines about a character, most telling first: the character, its
// readings (on in katakana, kun in hiragana; romaji for kana), meanings,
// stroke count, grade and JLPT level, frequency rank, then its JIS row-cell
// and Unicode codes. Without an entry: the character, "not in the
// dictionary" (or, when no lookup file is open, "readings are not
// available") and its codes.
std::vector<std::string> EntryLines(const Candidate &candidate,
                                    const std::optional<LookupEntry> &entry,
                                    bool dictionary_open = true);

// The entry lookup of each character (nothing for all without a table).
std::vector<std::optional<LookupEntry>> LookUp(const std::vector<Candidate> &characters,
                                               const LookupTable *table);

// -l: one block of EntryLines per character, blocks separated by an empty
// line, ending with a line feed.
std::string EntryBlocks(const std::vector<Candidate> &characters,
                        const std::vector<std::optional<LookupEntry>> &entries,
                        bool dictionary_open = true);
// -l -j: one JSON array with an object per character, and a line feed.
std::string EntriesJson(const std::vector<Candidate> &characters,
                        const std::vector<std::optional<LookupEntry>> &entries);
