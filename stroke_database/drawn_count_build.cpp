/*
 * Looks up each character's facts by code point and packs its stroke counts from 1 to
 * `kMaxStrokes` into one set of bits. A character gets no record when it has no facts or when no
 * usable count differs from its number of source strokes.
 */
#include "drawn_count_build.h"

#include "format_limits.h"

std::vector<DrawnCount> BuildDrawnCounts(const std::vector<SourceCharacter> &characters,
                                         const std::map<char32_t, KanjiFacts> &facts) {
    std::vector<DrawnCount> out;
    for (const SourceCharacter &c : characters) {
        auto found = facts.find(c.code_point);
        if (found == facts.end())
            continue;
        std::vector<int> counts = found->second.miscounts;
        counts.push_back(found->second.strokes);
        DrawnCount record{c.code, 0};
        bool other = false;
        for (int s : counts) {
            if (s < 1 || s > kMaxStrokes)
                continue;
            record.counts |= DrawnCountBit(s);
            // With 8 source strokes, counts 8 and 9 give a record with both bits; 8 alone gives
            // none.
            other = other || static_cast<size_t>(s) != c.strokes.size();
        }
        if (other)
            out.push_back(record);
    }
    return out;
}
