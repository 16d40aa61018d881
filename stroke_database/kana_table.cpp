/*
 * Builds the lookup entries for kana and marks from constant tables. One pass over the romaji
 * table makes each hiragana together with the katakana at a fixed distance from it; the extra
 * katakana and the marks follow. Each entry goes through Add, which fills in its Shift JIS code
 * and drops a character that has none.
 */
#include "kana_table.h"

#include <iterator>
#include <string_view>

#include "shift_jis.h"

namespace {

constexpr char32_t kFirstHiragana = U'\u3041';  // ぁ
// The distance is 0x60, so U+3042 pairs with U+30A2.
constexpr char32_t kKatakanaOffset = U'\u30A1' - U'\u3041';

// The romaji of U+3041 (ぁ) to U+3093 (ん) in order; the katakana of
// U+30A1..U+30F3 read the same. ぢ and づ read ji and zu (Hepburn), を wo.
constexpr std::string_view kRomaji[] = {
    "a",  "a",  "i",  "i",  "u",   "u",  "e",   "e",   "o",   "o",  "ka", "ga", "ki", "gi",
    "ku", "gu", "ke", "ge", "ko",  "go", "sa",  "za",  "shi", "ji", "su", "zu", "se", "ze",
    "so", "zo", "ta", "da", "chi", "ji", "tsu", "tsu", "zu",  "te", "de", "to", "do", "na",
    "ni", "nu", "ne", "no", "ha",  "ba", "pa",  "hi",  "bi",  "pi", "fu", "bu", "pu", "he",
    "be", "pe", "ho", "bo", "po",  "ma", "mi",  "mu",  "me",  "mo", "ya", "ya", "yu", "yu",
    "yo", "yo", "ra", "ri", "ru",  "re", "ro",  "wa",  "wa",  "wi", "we", "wo", "n"};
// A romaji's index is its character's distance from U+3041, so one missing or extra string would
// shift the readings after it. The check catches a wrong count (83 are needed), but not two
// strings swapped.
static_assert(std::size(kRomaji) == U'\u3093' - U'\u3041' + 1);

// The small kana among them: ぁぃぅぇぉっゃゅょゎ.
constexpr char32_t kSmall[] = {U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049',
                               U'\u3063', U'\u3083', U'\u3085', U'\u3087', U'\u308E'};

// These lie past the range that the romaji table covers by index, so each carries its own code
// point and size flag.
struct ExtraKana {
    char32_t code_point;
    std::string_view romaji;
    bool small;
};
// The katakana past ン.
constexpr ExtraKana kExtraKatakana[] = {
    {U'\u30F4', "vu", false}, {U'\u30F5', "ka", true}, {U'\u30F6', "ke", true}};

// A mark has no romaji here; its description goes into the entry's meanings instead.
struct Mark {
    char32_t code_point;
    std::string_view meaning;
};
constexpr Mark kMarks[] = {
    {U'\u3001', "ideographic comma"},
    {U'\u3002', "ideographic full stop"},
    {U'\u30FB', "middle dot"},
    {U'\uFF01', "exclamation mark"},
    {U'\u309B', "voiced sound mark (dakuten)"},
    {U'\u309C', "semi-voiced sound mark (handakuten)"},
    {U'\u30FD', "katakana iteration mark"},
    {U'\u30FE', "katakana voiced iteration mark"},
    {U'\u309D', "hiragana iteration mark"},
    {U'\u309E', "hiragana voiced iteration mark"},
    {U'\u4EDD', "ditto mark"},
    {U'\u3005', "kanji iteration mark"},
    {U'\u3006', "closing mark (shime)"},
    {U'\u30FC', "long vowel mark"},
};

// Takes the hiragana form only. KanaEntries uses the answer for the matching katakana too, so the
// small ones need listing once.
bool IsSmall(char32_t hiragana) {
    for (char32_t small : kSmall)
        if (small == hiragana)
            return true;
    return false;
}

// The only place that sets `shift_jis`, so entries built by hand must pass through here to get
// their key.
void Add(std::vector<LookupEntry> &entries, LookupEntry entry) {
    if (auto code = ShiftJisCode(entry.code_point)) {
        entry.shift_jis = *code;
        entries.push_back(std::move(entry));
    }
}

LookupEntry Kana(char32_t code_point, CharacterKind kind, std::string_view romaji, bool small) {
    LookupEntry entry;
    entry.code_point = code_point;
    entry.kind = kind;
    entry.romaji = romaji;
    entry.small = small;
    return entry;
}

}  // namespace

std::vector<LookupEntry> KanaEntries() {
    std::vector<LookupEntry> entries;
    // Index 1, for example, gives U+3042 and U+30A2, both read "a" and neither small. The output
    // alternates hiragana and katakana, and the whole list has at most 2 * 83 + 3 + 14 = 183
    // entries.
    for (size_t i = 0; i < std::size(kRomaji); ++i) {
        char32_t hiragana = kFirstHiragana + static_cast<char32_t>(i);
        bool small = IsSmall(hiragana);
        Add(entries, Kana(hiragana, CharacterKind::kHiragana, kRomaji[i], small));
        Add(entries, Kana(hiragana + kKatakanaOffset, CharacterKind::kKatakana, kRomaji[i], small));
    }
    for (const ExtraKana &kana : kExtraKatakana)
        Add(entries, Kana(kana.code_point, CharacterKind::kKatakana, kana.romaji, kana.small));
    for (const Mark &mark : kMarks) {
        LookupEntry entry;
        entry.code_point = mark.code_point;
        entry.kind = CharacterKind::kMark;
        entry.meanings = {std::string(mark.meaning)};
        Add(entries, std::move(entry));
    }
    return entries;
}
