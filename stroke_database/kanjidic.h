// What a KANJIDIC file says about each kanji: the frequency ranks and school
// grades that order the database, the readings, meanings and counts of the
// lookup file, and the stroke counts people draw it with (the template
// file's drawn counts).
#pragma once

#include <map>
#include <string>
#include <vector>

struct KanjiFacts {
    int frequency_rank = 0;      // 1 = most used in newspapers; 0 = not ranked
    int grade = 0;               // 1-6 primary school, 8 secondary, 9-10 names; 0 = none
    int strokes = 0;             // the first S field
    std::vector<int> miscounts;  // the later S fields: counts people commonly draw instead
    int jlpt = 0;                // J: the old JLPT level, 1-4; 0 = none
    // UTF-8: on readings in katakana, kun readings in hiragana with the
    // okurigana after a dot ("かた.る"), English meanings. Name readings
    // (after T1 or T2) are left out.
    std::vector<std::string> on_readings;
    std::vector<std::string> kun_readings;
    std::vector<std::string> meanings;
};

// Reads the KANJIDIC file at `path` (EUC-JP text, one kanji a line, with
// fields such as U4e00, F2 and G1) into `facts`, keyed by code point.
// Returns false with a message when the file can't be read.
bool ReadKanjidic(const std::string &path, std::map<char32_t, KanjiFacts> &facts,
                  std::string &error);

// The fields of one KANJIDIC line; false for comment lines and lines
// without a U field.
bool ParseKanjidicLine(const std::string &line, char32_t &code_point, KanjiFacts &facts);
