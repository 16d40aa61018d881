// The drawn-count record of the template file (drawn_counts.h) from
// KANJIDIC: the stroke counts it gives a character, its own and those
// people commonly miscount it as, where any differs from the count of the
// character's KanjiVG strokes.
#pragma once

#include <map>
#include <vector>

#include "database_build.h"
#include "drawn_counts.h"
#include "kanjidic.h"

std::vector<DrawnCount> BuildDrawnCounts(const std::vector<SourceCharacter> &characters,
                                         const std::map<char32_t, KanjiFacts> &facts);
