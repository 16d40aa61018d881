// The holiday lookup. Every rule reads only the day's own Hebrew date, its
// weekday and the length of its year, so that a lookup is a few compares.
#include "gregorian.h"
#include "hebrew.h"
#include "holiday_table.h"
#include "ovrin.h"

namespace ovrin {

namespace {

enum Weekday { kSunday = 1, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };
enum Month {
    kTishrei = 1,
    kKislev = 3,
    kTevet,
    kShevat,
    kAdar,
    kNisan,
    kIyar,
    kSivan,
    kTammuz,
    kAv
};

struct Day {
    int32_t day;
    int32_t month;  // Adar II of a leap year reads as Adar
    int32_t year;
    int32_t weekday;
    bool kislev_short;
    bool diaspora;
};

// The weekday of another day of the same month.
int32_t weekday_of_day(const Day &d, int32_t other_day) {
    return static_cast<int32_t>(floor_mod(d.weekday - 1 + other_day - d.day, 7) + 1);
}

// A fast that falls on a Saturday moves to the Sunday after it.
bool fast_day(const Day &d, int32_t date) {
    return (d.day == date && d.weekday != kSaturday) || (d.day == date + 1 && d.weekday == kSunday);
}

// The seven days of Sukkot and of Pesach, from the 15th of their month.
struct FestivalWeek {
    int first;        // the 15th
    int second;       // the 16th, in the diaspora; a day of chol hamoed in Israel
    int chol_hamoed;  // the days up to the 20th
    int seventh;      // the 21st
};

constexpr FestivalWeek kSukkot = {OVRIN_SUKKOT_I, OVRIN_SUKKOT_II, OVRIN_CHOL_HAMOED_SUKKOT,
                                  OVRIN_HOSHANA_RABBA};
constexpr FestivalWeek kPesach = {OVRIN_PESACH_I, OVRIN_PESACH_II, OVRIN_CHOL_HAMOED_PESACH,
                                  OVRIN_PESACH_VII};

// The holiday of a day from the 15th to the 21st of the festival's month.
int festival_week(const Day &d, const FestivalWeek &week) {
    if (d.day == 15)
        return week.first;
    if (d.day == 16 && d.diaspora)
        return week.second;
    return d.day == 21 ? week.seventh : week.chol_hamoed;
}

int tishrei(const Day &d) {
    if (d.day >= 15 && d.day <= 21)
        return festival_week(d, kSukkot);
    switch (d.day) {
        case 1:
            return OVRIN_ROSH_HASHANA_I;
        case 2:
            return OVRIN_ROSH_HASHANA_II;
        case 10:
            return OVRIN_YOM_KIPPUR;
        case 22:
            return OVRIN_SHEMINI_ATZERET;
        case 23:
            return d.diaspora ? OVRIN_SIMCHAT_TORAH : OVRIN_NO_HOLYDAY;
    }
    return fast_day(d, 3) ? OVRIN_TZOM_GEDALIAH : OVRIN_NO_HOLYDAY;
}

int nisan(const Day &d) {
    if (d.day >= 15 && d.day <= 21)
        return festival_week(d, kPesach);
    if (d.day == 22)
        return d.diaspora ? OVRIN_PESACH_VIII : OVRIN_NO_HOLYDAY;
    if (d.year >= 5711 && d.day >= 26 && d.day <= 28) {
        // 27 Nisan; Thursday the 26th when the 27th is a Friday, Monday the
        // 28th when it is a Sunday.
        int32_t w27 = weekday_of_day(d, 27);
        int32_t shoah = w27 == kFriday ? 26 : (w27 == kSunday ? 28 : 27);
        if (d.day == shoah)
            return OVRIN_YOM_HASHOAH;
    }
    return OVRIN_NO_HOLYDAY;
}

int iyar(const Day &d) {
    if (d.day == 18)
        return OVRIN_LAG_BAOMER;
    if (d.day == 28 && d.year >= 5727)
        return OVRIN_YOM_YERUSHALAYIM;
    if (d.year >= 5708 && d.day >= 2 && d.day <= 6) {
        // 15 Nisan is 16 days before 1 Iyar; it falls on Sunday, Tuesday,
        // Thursday or Saturday only.
        int32_t pesach = static_cast<int32_t>(floor_mod(weekday_of_day(d, 1) - 1 - 16, 7) + 1);
        int32_t zikaron = 4;
        if (pesach == kSunday)
            zikaron = 2;
        else if (pesach == kSaturday)
            zikaron = 3;
        else if (pesach == kTuesday && d.year >= 5764)
            zikaron = 5;
        if (d.day == zikaron)
            return OVRIN_YOM_HAZIKARON;
        if (d.day == zikaron + 1)
            return OVRIN_YOM_HAATZMAUT;
    }
    return OVRIN_NO_HOLYDAY;
}

int sivan(const Day &d) {
    if (d.day == 6)
        return OVRIN_SHAVUOT_I;
    if (d.day == 7 && d.diaspora)
        return OVRIN_SHAVUOT_II;
    return OVRIN_NO_HOLYDAY;
}

// Every holiday but Rosh Chodesh.
int holiday_of(const Day &d) {
    switch (d.month) {
        case kTishrei:
            return tishrei(d);
        case kKislev:
            return d.day >= 25 ? OVRIN_CHANUKAH : OVRIN_NO_HOLYDAY;
        case kTevet:
            if (d.day == 10)
                return OVRIN_ASARA_BTEVET;
            return d.day <= 2 || (d.day == 3 && d.kislev_short) ? OVRIN_CHANUKAH : OVRIN_NO_HOLYDAY;
        case kShevat:
            return d.day == 15 ? OVRIN_TU_BISHVAT : OVRIN_NO_HOLYDAY;
        case kAdar:
            if (d.day == 14)
                return OVRIN_PURIM;
            if (d.day == 15)
                return OVRIN_SHUSHAN_PURIM;
            // 13 Adar; Thursday the 11th when the 13th is a Saturday.
            if ((d.day == 13 && d.weekday != kSaturday) || (d.day == 11 && d.weekday == kThursday))
                return OVRIN_TAANIT_ESTHER;
            return OVRIN_NO_HOLYDAY;
        case kNisan:
            return nisan(d);
        case kIyar:
            return iyar(d);
        case kSivan:
            return sivan(d);
        case kTammuz:
            return fast_day(d, 17) ? OVRIN_SHIVA_ASAR_BTAMMUZ : OVRIN_NO_HOLYDAY;
        case kAv:
            if (d.day == 15)
                return OVRIN_TU_BAV;
            return fast_day(d, 9) ? OVRIN_TISHA_BAV : OVRIN_NO_HOLYDAY;
    }
    return OVRIN_NO_HOLYDAY;
}

bool valid_record(const OvrinDate &r) {
    bool leap = r.hebrew_year_length >= 383 && r.hebrew_year_length <= 385;
    bool common = r.hebrew_year_length >= 353 && r.hebrew_year_length <= 355;
    return (leap || common) && r.hebrew_day >= 1 && r.hebrew_day <= 30 && r.hebrew_month >= 1 &&
           r.hebrew_month <= 14 && (leap ? r.hebrew_month != 6 : r.hebrew_month <= 12) &&
           r.weekday >= 1 && r.weekday <= 7;
}

}  // namespace

}  // namespace ovrin

using namespace ovrin;

extern "C" int ovrin_get_holyday(const OvrinDate *date, int32_t diaspora) {
    if (date == nullptr || !valid_record(*date))
        return OVRIN_NO_HOLYDAY;
    Day d;
    d.day = date->hebrew_day;
    d.month = date->hebrew_month;
    d.year = date->hebrew_year;
    d.weekday = date->weekday;
    d.kislev_short = hebrew_year_kind(date->hebrew_year_length) == kDeficient;
    d.diaspora = diaspora != 0;
    if (d.month == 14)
        d.month = kAdar;  // Adar II holds the holidays of Adar; Adar I (13) has none
    int code = holiday_of(d);
    if (code == OVRIN_NO_HOLYDAY && ((d.day == 1 && d.month != kTishrei) || d.day == 30))
        code = OVRIN_ROSH_CHODESH;
    return code;
}

extern "C" int ovrin_get_holyday_type(int32_t holyday) {
    const HolidayFacts *facts = holiday_facts(holyday);
    return facts == nullptr ? 0 : facts->type;
}
