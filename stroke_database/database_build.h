// Building a stroke database from KanjiVG characters: descriptions from
// the stroke outlines, relations that tell each character from its near
// neighbours, and the order of the entries.
#pragma once

#include <map>
#include <vector>

#include "database_file.h"
#include "kanjidic.h"
#include "kanjivg_reader.h"
#include "stroke_shape.h"

struct BuildOptions {
    bool add_clauses = true;
    bool add_swapped_orders = true;  // crossing neighbours drawn the other way round
    size_t swap_all_up_to = 6;       // strokes: every neighbour pair swapped
    bool add_joined_strokes = true;  // neighbours drawn in one movement
    size_t join_all_up_to = 4;       // strokes: every neighbour pair joined (kana)
    size_t max_joined_codes = 3;     // longer joined strokes cost the matcher too much time
    int drawings_per_character = 8;  // varied drawings the choice of relations sees
    double variation_spread = 1.6;   // their variation, in multiples of a careful hand's
    uint64_t rival_slack = 80;       // a rival scores within this of the right entry
    size_t max_relations = 8;        // per entry
};

// One character as the compiler sees it: its code point, its Shift JIS code
// and its outlines in the 0-255 box.
struct SourceCharacter {
    char32_t code_point = 0;
    uint16_t code = 0;
    std::vector<Outline> strokes;
};

// Keeps the characters that Shift JIS encodes in two bytes, scaled to the
// 0-255 box, in entry order: kana first, then kanji by frequency rank, then
// by school grade, then the rest by code.
std::vector<SourceCharacter> SelectCharacters(const std::vector<KanjiVGCharacter> &characters,
                                              const std::map<char32_t, KanjiFacts> &facts);

// The sections of the database, in ascending stroke count.
std::vector<StrokeSection> BuildSections(const std::vector<SourceCharacter> &characters,
                                         const BuildOptions &options);
