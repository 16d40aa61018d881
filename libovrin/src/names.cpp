// Names of months, weekdays, holidays and Torah portions, in English or,
// when the messages locale's language is Hebrew, in Hebrew (UTF-8).
#include <clocale>
#include <cstring>

#include "holiday_table.h"
#include "ovrin.h"
#include "parasha_table.h"

namespace {

// True when the language part of the LC_MESSAGES locale name ("he" in
// "he_IL.UTF-8") is Hebrew.
bool hebrew_messages() {
    // A null locale argument only queries the current setting. Since it is read on each call,
    // names follow a later setlocale; until the program sets a locale, the "C" locale gives
    // English.
    const char *name = setlocale(LC_MESSAGES, nullptr);
    if (name == nullptr || strncmp(name, "he", 2) != 0)
        return false;
    // The language must end after two letters, so a longer code that merely starts with "he" is
    // refused. name[2] exists because both letters matched; at worst it is the terminator.
    return name[2] == '\0' || name[2] == '_' || name[2] == '.' || name[2] == '@';
}

// One entry of a table indexed from 1, or "" for a number it lacks.
const char *pick(const char *const *table, int32_t count, int32_t number) {
    // The table arrives as a bare pointer, so count must equal its real length; nothing else stops
    // a read past the end.
    if (number < 1 || number > count)
        return "";
    return table[number - 1];
}

const char *const kMonthsEn[12] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char *const kMonthsEnShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kMonthsHe[12] = {"ינואר", "פברואר", "מרץ",    "אפריל",   "מאי",    "יוני",
                                   "יולי",  "אוגוסט", "ספטמבר", "אוקטובר", "נובמבר", "דצמבר"};
// March, May, June and July have the same text here as in the full table.
const char *const kMonthsHeShort[12] = {"ינו׳", "פבר׳", "מרץ",  "אפר׳", "מאי",  "יוני",
                                        "יולי", "אוג׳", "ספט׳", "אוק׳", "נוב׳", "דצמ׳"};

const char *const kHebrewMonthsEn[14] = {"Tishrei", "Heshvan", "Kislev", "Tevet",  "Shevat",
                                         "Adar",    "Nisan",   "Iyar",   "Sivan",  "Tammuz",
                                         "Av",      "Elul",    "Adar I", "Adar II"};
const char *const kHebrewMonthsHe[14] = {"תשרי", "חשון", "כסלו", "טבת", "שבט",  "אדר",    "ניסן",
                                         "אייר", "סיון", "תמוז", "אב",  "אלול", "אדר א׳", "אדר ב׳"};

// Weekday 1 is Sunday, as weekday_of counts, so all four day tables must start there.
const char *const kDaysEn[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char *const kDaysEnShort[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kDaysHe[7] = {"ראשון", "שני", "שלישי", "רביעי", "חמישי", "שישי", "שבת"};
const char *const kDaysHeShort[7] = {"א׳", "ב׳", "ג׳", "ד׳", "ה׳", "ו׳", "ש׳"};

}  // namespace

// The unnamed second argument has no effect. The result points to static text, which the caller
// must not free.
extern "C" const char *ovrin_get_holyday_string(int32_t holyday, int32_t) {
    const ovrin::HolidayFacts *facts = ovrin::holiday_facts(holyday);
    if (facts == nullptr)
        return "";
    return hebrew_messages() ? facts->hebrew : facts->english;
}

extern "C" const char *ovrin_get_month_string(int32_t month, int32_t form) {
    bool he = hebrew_messages();
    // Any negative form selects the short names; zero and positive ones select the full names.
    if (form < 0)
        return pick(he ? kMonthsHeShort : kMonthsEnShort, 12, month);
    return pick(he ? kMonthsHe : kMonthsEn, 12, month);
}

// No leap flag is needed, because plain Adar (6) and the two leap-year Adars have numbers of their
// own.
extern "C" const char *ovrin_get_hebrew_month_string(int32_t month, int32_t) {
    return pick(hebrew_messages() ? kHebrewMonthsHe : kHebrewMonthsEn, 14, month);
}

extern "C" const char *ovrin_get_day_string(int32_t weekday, int32_t form) {
    bool he = hebrew_messages();
    if (form < 0)
        return pick(he ? kDaysHeShort : kDaysEnShort, 7, weekday);
    return pick(he ? kDaysHe : kDaysEn, 7, weekday);
}

extern "C" const char *ovrin_get_parasha_string(int32_t parasha, int32_t combined) {
    const ovrin::ParashaFacts *facts = ovrin::parasha_facts(parasha);
    if (facts == nullptr)
        return "";
    bool he = hebrew_messages();
    // Any nonzero value, negative ones included, picks the name joined with the next portion, read
    // from the same record.
    if (combined == 0)
        return he ? facts->hebrew : facts->english;
    return he ? facts->hebrew_with_next : facts->english_with_next;
}
