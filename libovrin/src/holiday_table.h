// The facts of every holiday code of ovrin.h: its type and its names. The
// public enum fixes the codes; this table is the one list of what they mean,
// checked against the enum when it is compiled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "ovrin.h"

namespace ovrin {

struct HolidayFacts {
    int code;
    int type;  // 1 festival day, 2 other holiday, 3 fast or memorial day
    const char *english;
    const char *hebrew;
};

// Index i holds code i + 1.
inline constexpr HolidayFacts kHolidays[] = {
    {OVRIN_ROSH_HASHANA_I, 1, "Rosh Hashana I", "ראש השנה א׳"},
    {OVRIN_ROSH_HASHANA_II, 1, "Rosh Hashana II", "ראש השנה ב׳"},
    {OVRIN_TZOM_GEDALIAH, 3, "Tzom Gedaliah", "צום גדליה"},
    {OVRIN_YOM_KIPPUR, 1, "Yom Kippur", "יום כיפור"},
    {OVRIN_SUKKOT_I, 1, "Sukkot I", "סוכות א׳"},
    {OVRIN_SUKKOT_II, 1, "Sukkot II", "סוכות ב׳"},
    {OVRIN_CHOL_HAMOED_SUKKOT, 2, "Chol HaMoed Sukkot", "חול המועד סוכות"},
    {OVRIN_HOSHANA_RABBA, 2, "Hoshana Rabba", "הושענא רבה"},
    {OVRIN_SHEMINI_ATZERET, 1, "Shemini Atzeret", "שמיני עצרת"},
    {OVRIN_SIMCHAT_TORAH, 1, "Simchat Torah", "שמחת תורה"},
    {OVRIN_CHANUKAH, 2, "Chanukah", "חנוכה"},
    {OVRIN_ASARA_BTEVET, 3, "Asara B'Tevet", "עשרה בטבת"},
    {OVRIN_TU_BISHVAT, 2, "Tu BiShvat", "ט״ו בשבט"},
    {OVRIN_TAANIT_ESTHER, 3, "Ta'anit Esther", "תענית אסתר"},
    {OVRIN_PURIM, 2, "Purim", "פורים"},
    {OVRIN_SHUSHAN_PURIM, 2, "Shushan Purim", "שושן פורים"},
    {OVRIN_PESACH_I, 1, "Pesach I", "פסח א׳"},
    {OVRIN_PESACH_II, 1, "Pesach II", "פסח ב׳"},
    {OVRIN_CHOL_HAMOED_PESACH, 2, "Chol HaMoed Pesach", "חול המועד פסח"},
    {OVRIN_PESACH_VII, 1, "Pesach VII", "שביעי של פסח"},
    {OVRIN_PESACH_VIII, 1, "Pesach VIII", "אחרון של פסח"},
    {OVRIN_YOM_HASHOAH, 3, "Yom HaShoah", "יום השואה"},
    {OVRIN_YOM_HAZIKARON, 3, "Yom HaZikaron", "יום הזיכרון"},
    {OVRIN_YOM_HAATZMAUT, 2, "Yom HaAtzma'ut", "יום העצמאות"},
    {OVRIN_LAG_BAOMER, 2, "Lag BaOmer", "ל״ג בעומר"},
    {OVRIN_YOM_YERUSHALAYIM, 2, "Yom Yerushalayim", "יום ירושלים"},
    {OVRIN_SHAVUOT_I, 1, "Shavuot I", "שבועות א׳"},
    {OVRIN_SHAVUOT_II, 1, "Shavuot II", "שבועות ב׳"},
    {OVRIN_SHIVA_ASAR_BTAMMUZ, 3, "Shiva Asar B'Tammuz", "שבעה עשר בתמוז"},
    {OVRIN_TISHA_BAV, 3, "Tish'a B'Av", "תשעה באב"},
    {OVRIN_TU_BAV, 2, "Tu B'Av", "ט״ו באב"},
    {OVRIN_ROSH_CHODESH, 2, "Rosh Chodesh", "ראש חודש"},
};

constexpr bool holidays_in_code_order() {
    for (size_t i = 0; i < std::size(kHolidays); ++i)
        if (kHolidays[i].code != static_cast<int>(i) + 1)
            return false;
    return true;
}
static_assert(std::size(kHolidays) == OVRIN_HOLYDAY_COUNT - 1, "one record for every holiday code");
static_assert(holidays_in_code_order(), "the records stand in the order of their codes");

// The record of a code, or null for 0 and a number that is no code.
constexpr const HolidayFacts *holiday_facts(int32_t code) {
    if (code < 1 || code >= OVRIN_HOLYDAY_COUNT)
        return nullptr;
    return &kHolidays[code - 1];
}

}  // namespace ovrin
