/*
 * Collects the lookup entries in one vector: first the kanji in ascending code point order, as the
 * map yields them, then the kana entries moved in behind them.
 */
#include "lookup_build.h"

#include "kana_table.h"
#include "shift_jis.h"

std::vector<LookupEntry> LookupEntries(const std::map<char32_t, KanjiFacts> &facts) {
    std::vector<LookupEntry> entries;
    for (const auto &[code_point, kanji] : facts) {
        auto code = ShiftJisCode(code_point);
        // A kanji without a code is left out, because the Shift JIS code is the key of the lookup
        // file.
        if (!code)
            continue;
        LookupEntry entry;
        entry.shift_jis = *code;
        entry.code_point = code_point;
        entry.kind = CharacterKind::kKanji;
        entry.strokes = kanji.strokes;
        entry.grade = kanji.grade;
        entry.jlpt = kanji.jlpt;
        entry.frequency = kanji.frequency_rank;
        entry.on_readings = kanji.on_readings;
        entry.kun_readings = kanji.kun_readings;
        entry.meanings = kanji.meanings;
        entries.push_back(std::move(entry));
    }
    for (LookupEntry &kana : KanaEntries())
        entries.push_back(std::move(kana));
    return entries;
}
