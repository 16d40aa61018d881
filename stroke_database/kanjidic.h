// Frequency ranks and school grades from a KANJIDIC file.
#pragma once

#include <map>
#include <string>

struct KanjiFacts {
    int frequency_rank = 0;  // 1 = most used in newspapers; 0 = not ranked
    int grade = 0;           // 1-6 primary school, 8 secondary, 9-10 names; 0 = none
};

// Reads the KANJIDIC file at `path` (EUC-JP text, one kanji a line, with
// fields such as U4e00, F2 and G1) into `facts`, keyed by code point.
// Returns false with a message when the file can't be read.
bool ReadKanjidic(const std::string &path, std::map<char32_t, KanjiFacts> &facts,
                  std::string &error);

// The fields of one KANJIDIC line; false for comment lines and lines
// without a U field.
bool ParseKanjidicLine(const std::string &line, char32_t &code_point, KanjiFacts &facts);
