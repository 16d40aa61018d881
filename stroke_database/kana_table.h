// The kana and the few marks of the stroke database, which KANJIDIC leaves
// out: their romaji, their kind and, for the marks, what they are.
#pragma once

#include <vector>

#include "lookup_file.h"

// Every hiragana (U+3041..U+3093), every katakana (U+30A1..U+30F6) and the
// marks, as lookup entries keyed by their Shift JIS codes.
std::vector<LookupEntry> KanaEntries();
