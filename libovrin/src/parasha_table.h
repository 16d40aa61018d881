// The 54 weekly portions of the Torah in its order: their names, and for
// the seven that some years read together with the next one, the name of the
// pair. The one list of the portions; its numbers are those of
// ovrin_get_parasha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace ovrin {

struct ParashaFacts {
    int number;
    const char *english;
    const char *hebrew;
    // The pair with the next portion, or "" when the two are never joined.
    const char *english_with_next;
    const char *hebrew_with_next;
};

// The numbers that the schedule's rules name.
enum Parasha {
    kBereshit = 1,
    kVayakhel = 22,
    kTzav = 25,
    kShemini = 26,
    kTazria = 27,
    kMetzora = 28,
    kAchareiMot = 29,
    kBehar = 32,
    kBamidbar = 34,
    kNaso = 35,
    kChukat = 39,
    kMatot = 42,
    kDevarim = 44,
    kVaetchanan = 45,
    kNitzavim = 51,
    kVayelech = 52,
    kHaazinu = 53,
    kParashaCount = 54,
};

// Index i holds portion i + 1.
inline constexpr ParashaFacts kParashot[] = {
    {1, "Bereshit", "בראשית", "", ""},
    {2, "Noach", "נח", "", ""},
    {3, "Lech Lecha", "לך לך", "", ""},
    {4, "Vayera", "וירא", "", ""},
    {5, "Chayei Sarah", "חיי שרה", "", ""},
    {6, "Toldot", "תולדות", "", ""},
    {7, "Vayetze", "ויצא", "", ""},
    {8, "Vayishlach", "וישלח", "", ""},
    {9, "Vayeshev", "וישב", "", ""},
    {10, "Miketz", "מקץ", "", ""},
    {11, "Vayigash", "ויגש", "", ""},
    {12, "Vayechi", "ויחי", "", ""},
    {13, "Shemot", "שמות", "", ""},
    {14, "Va'era", "וארא", "", ""},
    {15, "Bo", "בא", "", ""},
    {16, "Beshalach", "בשלח", "", ""},
    {17, "Yitro", "יתרו", "", ""},
    {18, "Mishpatim", "משפטים", "", ""},
    {19, "Terumah", "תרומה", "", ""},
    {20, "Tetzaveh", "תצוה", "", ""},
    {21, "Ki Tisa", "כי תשא", "", ""},
    {22, "Vayakhel", "ויקהל", "Vayakhel-Pekudei", "ויקהל-פקודי"},
    {23, "Pekudei", "פקודי", "", ""},
    {24, "Vayikra", "ויקרא", "", ""},
    {25, "Tzav", "צו", "", ""},
    {26, "Shemini", "שמיני", "", ""},
    {27, "Tazria", "תזריע", "Tazria-Metzora", "תזריע-מצורע"},
    {28, "Metzora", "מצורע", "", ""},
    {29, "Acharei Mot", "אחרי מות", "Acharei Mot-Kedoshim", "אחרי מות-קדושים"},
    {30, "Kedoshim", "קדושים", "", ""},
    {31, "Emor", "אמור", "", ""},
    {32, "Behar", "בהר", "Behar-Bechukotai", "בהר-בחקותי"},
    {33, "Bechukotai", "בחקותי", "", ""},
    {34, "Bamidbar", "במדבר", "", ""},
    {35, "Naso", "נשא", "", ""},
    {36, "Beha'alotecha", "בהעלתך", "", ""},
    {37, "Shelach", "שלח", "", ""},
    {38, "Korach", "קרח", "", ""},
    {39, "Chukat", "חקת", "Chukat-Balak", "חקת-בלק"},
    {40, "Balak", "בלק", "", ""},
    {41, "Pinchas", "פינחס", "", ""},
    {42, "Matot", "מטות", "Matot-Masei", "מטות-מסעי"},
    {43, "Masei", "מסעי", "", ""},
    {44, "Devarim", "דברים", "", ""},
    {45, "Va'etchanan", "ואתחנן", "", ""},
    {46, "Eikev", "עקב", "", ""},
    {47, "Re'eh", "ראה", "", ""},
    {48, "Shoftim", "שופטים", "", ""},
    {49, "Ki Tetze", "כי תצא", "", ""},
    {50, "Ki Tavo", "כי תבוא", "", ""},
    {51, "Nitzavim", "נצבים", "Nitzavim-Vayelech", "נצבים-וילך"},
    {52, "Vayelech", "וילך", "", ""},
    {53, "Ha'azinu", "האזינו", "", ""},
    {54, "Vezot Haberakhah", "וזאת הברכה", "", ""},
};

constexpr bool parashot_in_order() {
    for (size_t i = 0; i < std::size(kParashot); ++i)
        if (kParashot[i].number != static_cast<int>(i) + 1)
            return false;
    return true;
}
static_assert(std::size(kParashot) == kParashaCount, "one record for every portion");
static_assert(parashot_in_order(), "the records stand in the order of the Torah");

// A portion that may be joined with the next one.
constexpr bool joinable(int number) {
    return number >= 1 && number < kParashaCount &&
           kParashot[number - 1].english_with_next[0] != '\0';
}

// The record of a portion, or null for a number outside 1..54.
constexpr const ParashaFacts *parasha_facts(int32_t number) {
    if (number < 1 || number > kParashaCount)
        return nullptr;
    return &kParashot[number - 1];
}

}  // namespace ovrin
