// The entries of the lookup file, from KANJIDIC and the kana table.
#pragma once

#include <map>
#include <vector>

#include "kanjidic.h"
#include "lookup_file.h"

// Every KANJIDIC kanji that Shift JIS encodes in two bytes, then the kana
// and marks of KanaEntries(); a code that KANJIDIC has keeps its entry.
std::vector<LookupEntry> LookupEntries(const std::map<char32_t, KanjiFacts> &facts);
