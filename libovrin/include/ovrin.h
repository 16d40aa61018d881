/*
 * ovrin.h - Hebrew calendar library: conversion between Gregorian dates,
 * Hebrew dates and Julian day numbers, Jewish holidays, and the names of
 * months, weekdays and holidays and Hebrew numerals.
 *
 * Link with `pkg-config --cflags --libs libovrin`.
 *
 * Calendars
 *   Gregorian: proleptic for every year (no switch to the Julian calendar),
 *   years numbered astronomically.
 *   Hebrew: the fixed calendar (molad of Tishrei, the four postponement
 *   rules, leap years 3, 6, 8, 11, 14, 17 and 19 of the 19-year cycle).
 *   Julian day numbers as astronomers count them: 1 January 2000 is 2451545;
 *   the next day always has the next number.
 *   Weekdays: 1 Sunday .. 7 Saturday.
 *   Every conversion is constant work; nothing loops over years or months.
 *
 * Hebrew months
 *   1 Tishrei, 2 Heshvan, 3 Kislev, 4 Tevet, 5 Shevat, 6 Adar, 7 Nisan,
 *   8 Iyar, 9 Sivan, 10 Tammuz, 11 Av, 12 Elul, and in a leap year 13 Adar I
 *   and 14 Adar II (they stand between Shevat and Nisan). A record of a leap
 *   year carries 13 or 14, never 6. ovrin_set_hebrew_date accepts 6 as Adar I
 *   in a leap year and 13 or 14 as Adar in a common year.
 *
 * Supported range
 *   Every day of the Hebrew years 3761 to 13760, that is Julian days
 *   OVRIN_JD_MIN to OVRIN_JD_MAX. They cover all of Gregorian 1 to 9999, and
 *   reach back into Gregorian year 0 (from 0000-09-16) and on into 10000
 *   (to 10000-10-22); Gregorian dates there are accepted too.
 *
 * Invalid input
 *   The set calls return 1 when their input names a real date inside the
 *   range and 0 otherwise. Either way the record then holds one valid,
 *   consistent date of the range, found like this, with no overflow for any
 *   int32_t argument (INT_MIN and INT_MAX included):
 *   - Months outside 1..12 (Gregorian) roll over arithmetically into the
 *     years before or after: month 13 of 2026 is January 2027, month 0 is
 *     December 2025, month -1 November 2025.
 *   - Hebrew months outside 1..14 roll over the same way, counting the real
 *     months of each year: month 15 is Tishrei of the next year, 16 its
 *     Heshvan; month 0 is Elul of the year before, -1 its Av.
 *   - Days outside the month roll over arithmetically from the 1st: day 32
 *     of January is 1 February, day 0 is the last day of the month before.
 *     1/13/2026 (day/month/year) is 1 January 2027.
 *   - Years (after the month roll-over) are clamped into the range,
 *     Gregorian 0..10000 and Hebrew 3761..13760, keeping month and day:
 *     15 June 20000 is 15 June 10000, 1 Tevet 20000 is 1 Tevet 13760, and
 *     month 15 of 13760 (Tishrei 13761) is 1 Tishrei 13760. A date that
 *     still falls outside the range then, or after the day roll-over, is
 *     clamped to the range's first or last day (OVRIN_JD_MIN, OVRIN_JD_MAX).
 *   - ovrin_set_jd clamps a Julian day outside the range to its nearest end.
 *   - A null record pointer: nothing is written, the call returns 0.
 *   ovrin_set_gdate with day, month and year all 0 sets today's local date
 *   and returns 1.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define OVRIN_API __attribute__((visibility("default")))
#else
#define OVRIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The first and last Julian day of the supported range: 1 Tishrei 3761
 * (0000-09-16) and 29 Elul 13760 (10000-10-22). */
#define OVRIN_JD_MIN 1721319
#define OVRIN_JD_MAX 5373780

/* One day, in both calendars. The caller owns the record; the set calls fill
 * it in place and always leave one valid, consistent date in it. */
typedef struct OvrinDate {
    int32_t hebrew_day;         /* 1..30 */
    int32_t hebrew_month;       /* 1 Tishrei .. 12 Elul; 13 Adar I, 14 Adar II */
    int32_t hebrew_year;        /* years from the creation era, 3761..13760 */
    int32_t gregorian_day;      /* 1..31 */
    int32_t gregorian_month;    /* 1 January .. 12 December */
    int32_t gregorian_year;     /* proleptic Gregorian, 0..10000 */
    int32_t weekday;            /* 1 Sunday .. 7 Saturday */
    int32_t hebrew_year_length; /* 353..355 or 383..385 days */
    int32_t new_year_weekday;   /* weekday of 1 Tishrei of hebrew_year */
    int32_t hebrew_day_of_year; /* 1 for 1 Tishrei */
    int32_t julian_day;         /* 2451545 is 1 January 2000 */
} OvrinDate;

/* Set the record to a Gregorian date (day 1..31, month 1..12); all three 0
 * give today's local date. Returns 1 for a valid date, else 0 (see above). */
OVRIN_API int ovrin_set_gdate(OvrinDate *date, int32_t day, int32_t month, int32_t year);
/* Set the record to a Hebrew date (day 1..30, month 1..14 as above). */
OVRIN_API int ovrin_set_hebrew_date(OvrinDate *date, int32_t day, int32_t month, int32_t year);
/* Set the record to the day with that Julian day number. */
OVRIN_API int ovrin_set_jd(OvrinDate *date, int32_t julian_day);

/*
 * Holidays
 *   ovrin_get_holyday gives one code per day, 0 for none, in the Israel
 *   schedule when diaspora is 0 and in the diaspora schedule otherwise. The
 *   record must come from a set call; a null record or one whose fields are
 *   out of range gives 0. Where two rules meet on one day (only Chanukah and
 *   Rosh Chodesh Tevet do), type 1 wins, then type 3, then Chanukah, then
 *   the other type 2 days, then Rosh Chodesh.
 *
 *   Types (ovrin_get_holyday_type): 0 none, 1 festival day, 2 other holiday,
 *   3 fast or memorial day. The days of Israel's history (Yom HaShoah from
 *   5711, Yom HaZikaron and Yom HaAtzma'ut from 5708, Yom Yerushalayim from
 *   5727) are in both schedules and do not exist before those years.
 */
/* The codes, with their type (t1..t3) and day: */
enum OvrinHolyday {
    OVRIN_NO_HOLYDAY = 0,
    OVRIN_ROSH_HASHANA_I = 1, /* t1: 1 Tishrei */
    OVRIN_ROSH_HASHANA_II,    /* t1: 2 Tishrei */
    OVRIN_TZOM_GEDALIAH,      /* t3: 3 Tishrei; 4 Tishrei when the 3rd is a Saturday */
    OVRIN_YOM_KIPPUR,         /* t1: 10 Tishrei */
    OVRIN_SUKKOT_I,           /* t1: 15 Tishrei */
    OVRIN_SUKKOT_II,          /* t1: 16 Tishrei, diaspora only */
    OVRIN_CHOL_HAMOED_SUKKOT, /* t2: 16..20 Tishrei in Israel, 17..20 in the diaspora */
    OVRIN_HOSHANA_RABBA,      /* t2: 21 Tishrei */
    OVRIN_SHEMINI_ATZERET,    /* t1: 22 Tishrei */
    OVRIN_SIMCHAT_TORAH,      /* t1: 23 Tishrei, diaspora only */
    OVRIN_CHANUKAH,           /* t2: 25 Kislev .. 2 Tevet (3 Tevet when Kislev has 29 days) */
    OVRIN_ASARA_BTEVET,       /* t3: 10 Tevet */
    OVRIN_TU_BISHVAT,         /* t2: 15 Shevat */
    OVRIN_TAANIT_ESTHER, /* t3: 13 Adar (Adar II); Thursday the 11th when the 13th is Saturday */
    OVRIN_PURIM,         /* t2: 14 Adar (Adar II in a leap year) */
    OVRIN_SHUSHAN_PURIM, /* t2: 15 Adar (Adar II in a leap year) */
    OVRIN_PESACH_I,      /* t1: 15 Nisan */
    OVRIN_PESACH_II,     /* t1: 16 Nisan, diaspora only */
    OVRIN_CHOL_HAMOED_PESACH, /* t2: 16..20 Nisan in Israel, 17..20 in the diaspora */
    OVRIN_PESACH_VII,         /* t1: 21 Nisan */
    OVRIN_PESACH_VIII,        /* t1: 22 Nisan, diaspora only */
    OVRIN_YOM_HASHOAH,   /* t3: 27 Nisan; the 26th when the 27th is Friday, the 28th when Sunday */
    OVRIN_YOM_HAZIKARON, /* t3: by the weekday of 15 Nisan: Sunday 2 Iyar, Saturday 3 Iyar,
                              Thursday 4 Iyar, Tuesday 4 Iyar (5 Iyar from 5764) */
    OVRIN_YOM_HAATZMAUT, /* t2: the day after Yom HaZikaron */
    OVRIN_LAG_BAOMER,    /* t2: 18 Iyar */
    OVRIN_YOM_YERUSHALAYIM,   /* t2: 28 Iyar */
    OVRIN_SHAVUOT_I,          /* t1: 6 Sivan */
    OVRIN_SHAVUOT_II,         /* t1: 7 Sivan, diaspora only */
    OVRIN_SHIVA_ASAR_BTAMMUZ, /* t3: 17 Tammuz; the 18th when the 17th is a Saturday */
    OVRIN_TISHA_BAV,          /* t3: 9 Av; the 10th when the 9th is a Saturday */
    OVRIN_TU_BAV,             /* t2: 15 Av */
    OVRIN_ROSH_CHODESH,       /* t2: the 1st of every month but Tishrei, and every 30th */
    OVRIN_HOLYDAY_COUNT       /* one past the last code */
};

OVRIN_API int ovrin_get_holyday(const OvrinDate *date, int32_t diaspora);
/* 0..3 as above; 0 for 0 and for a number that is no holiday code. */
OVRIN_API int ovrin_get_holyday_type(int32_t holyday);

/*
 * Names and numerals
 *   Names are in English, or in Hebrew (UTF-8) when the language of the
 *   program's messages locale (setlocale(LC_MESSAGES, NULL)) is Hebrew
 *   ("he", as in he_IL.UTF-8). The form flag is 0 for the full name and -1
 *   (or any negative number) for the short name: weekdays Sun..Sat or a
 *   Hebrew letter with geresh (א׳ .. ו׳, ש׳ for Saturday), Gregorian months
 *   Jan..Dec or an abbreviation (ינו׳ ...); Hebrew months and holidays have
 *   one form only. A number that names nothing (month 0, weekday 8, holiday
 *   code 0, ...) gives the empty string, never a null pointer.
 *   Every text is NUL-terminated and owned by the library; it stays valid
 *   at least until the next call into the library from the same thread.
 *
 *   ovrin_get_int_string gives the Hebrew numeral in Hebrew letters (UTF-8)
 *   in every locale: one letter takes a geresh (U+05F3) after it, several
 *   take a gershayim (U+05F4) before the last; 15 and 16 are written ט״ו
 *   and ט״ז (also inside larger numbers: 115 is קט״ו). Thousands are written
 *   as a letter (or letters) with geresh before the rest: 5787 is ה׳תשפ״ז,
 *   13760 is יג׳תש״ס; a whole number of thousands is those letters and the
 *   geresh alone: 5000 is ה׳. Numbers below 1 and above 999999 give the
 *   empty string. The text is the library's, as above, so two calls in one
 *   printf print one numeral twice: use ovrin_get_int_string_r there.
 *
 *   ovrin_get_int_string_r (from libovrin 1.1) writes the same numeral into
 *   the caller's buffer of `size` bytes and returns its length in bytes
 *   (without the NUL), as snprintf does: when the return value is `size` or
 *   more, the numeral was cut short. It writes at most size - 1 bytes and a
 *   NUL, cut after a whole letter or mark (never inside one); with size 0 it
 *   writes nothing, and buffer may then be NULL. OVRIN_INT_STRING_SIZE bytes
 *   hold every numeral. It keeps no state: any thread may call it at any
 *   time.
 */
#define OVRIN_INT_STRING_SIZE 32

OVRIN_API const char *ovrin_get_holyday_string(int32_t holyday, int32_t form);
OVRIN_API const char *ovrin_get_month_string(int32_t month, int32_t form);
OVRIN_API const char *ovrin_get_hebrew_month_string(int32_t month, int32_t form);
OVRIN_API const char *ovrin_get_day_string(int32_t weekday, int32_t form);
OVRIN_API const char *ovrin_get_int_string(int32_t number);
OVRIN_API int ovrin_get_int_string_r(int32_t number, char *buffer, size_t size);

/*
 * The weekly Torah portion (from libovrin 1.2)
 *   ovrin_get_parasha gives the portion read on the Saturday of the record,
 *   in the Israel schedule when diaspora is 0 and in the diaspora schedule
 *   otherwise: 1 (Bereshit) .. 53 (Ha'azinu), in the order of the Torah
 *   (54, Vezot Haberakhah, is read on Simchat Torah, never on a Saturday).
 *   It gives 0 when the day is not a Saturday, when the record is null or
 *   its julian_day (which alone decides) is out of range, and when the
 *   Saturday has a reading of its own instead (a festival day, Yom Kippur,
 *   an intermediate day of Pesach or Sukkot). When combined is not null,
 *   *combined is set to 1 when the portion is read together with the next
 *   one that year (Vayakhel with Pekudei, ...), else to 0.
 *   The schedules differ only where a diaspora festival day (22 Nisan, 7
 *   Sivan) falls on a Saturday: Israel reads the next portion then and
 *   joins one pair fewer before the two meet again.
 *   ovrin_get_parasha_string names a portion, or a portion with the next
 *   when combined is not 0 ("Vayakhel-Pekudei"), in English or Hebrew as the
 *   other names (see Names above); 0, a number past 54, or combined for a
 *   portion that is never read with the next gives "".
 *
 * The Omer
 *   ovrin_get_omer gives the day of the counting of the Omer, 1 on 16 Nisan
 *   .. 49 on 5 Sivan, and 0 on every other day (and for a null record or one
 *   whose julian_day is out of range).
 */
OVRIN_API int ovrin_get_parasha(const OvrinDate *date, int32_t diaspora, int32_t *combined);
OVRIN_API const char *ovrin_get_parasha_string(int32_t parasha, int32_t combined);
OVRIN_API int ovrin_get_omer(const OvrinDate *date);

/*
 * Sun times, candle lighting and havdalah (from libovrin 1.2)
 *   A place is a latitude (-90..90, north positive), a longitude
 *   (-180..180, east positive) and an elevation in metres above the
 *   surrounding land (0 at sea level; it makes sunrise earlier and sunset
 *   later by the dip of the horizon, acos(R / (R + elevation)) for the
 *   Earth's mean radius R, and does not change the times by angle).
 *   Times are seconds since 1970-01-01 00:00 UTC, computed by the NOAA solar
 *   position algorithm (the NOAA Solar Calculator's formulas, after Meeus,
 *   Astronomical Algorithms) for the Gregorian date of the record at the
 *   place: the sunrise, sunset, dawn or dusk of that civil day where the
 *   place is (the day around the place's solar noon; a sunset west of
 *   Greenwich often falls on the next UTC day). The tests hold them within a
 *   minute of another calculation on sample days of 1900, 2025..2026 and
 *   2100 from 38 S to 70 N; where the sun only just rises or sets, a small error in its position
 *   moves the time a lot, and the algorithm's accuracy falls off far from
 *   the present century.
 *   Each call returns 1 and writes *when, or returns 0 and leaves it as it
 *   was when there is no such time that day (the sun does not rise or set,
 *   or does not reach the angle: polar day and night, and the poles
 *   themselves), or when an argument is null or out of range (the record's
 *   julian_day outside the range, degrees not strictly between -90 and 90).
 *
 *   ovrin_get_sunrise and ovrin_get_sunset: the sun's upper edge on the
 *   horizon, with the atmosphere's refraction (the sun's centre 0.833
 *   degrees below it at sea level).
 *   ovrin_get_dusk: the evening time the sun's centre is `degrees` below the
 *   horizon (8.5 for nightfall); ovrin_get_dawn the same in the morning.
 */
typedef struct OvrinPlace {
    double latitude;  /* degrees, -90..90, north positive */
    double longitude; /* degrees, -180..180, east positive */
    double elevation; /* metres, 0 or more */
} OvrinPlace;

OVRIN_API int ovrin_get_sunrise(const OvrinDate *date, const OvrinPlace *place, int64_t *when);
OVRIN_API int ovrin_get_sunset(const OvrinDate *date, const OvrinPlace *place, int64_t *when);
OVRIN_API int ovrin_get_dawn(const OvrinDate *date, const OvrinPlace *place, double degrees,
                             int64_t *when);
OVRIN_API int ovrin_get_dusk(const OvrinDate *date, const OvrinPlace *place, double degrees,
                             int64_t *when);

/*
 *   The rules of the evening: candle lighting `candle_minutes` before sunset
 *   (18 is the common custom, 40 Jerusalem's). Nightfall is
 *   `nightfall_minutes` after sunset when that is more than 0, else the dusk
 *   of `nightfall_degrees` (8.5 is usual). diaspora picks the schedule of
 *   festival days, as for the holidays.
 *
 *   ovrin_get_candle_lighting: the time to light candles on the evening of
 *   the record's Gregorian date. There is one on every Friday and on the eve
 *   of every festival day (by Hebrew date 1 and 2 Tishrei, 10 Tishrei,
 *   15 Tishrei, 22 Tishrei, 15 Nisan, 21 Nisan, 6 Sivan; in the diaspora
 *   also 16 and 23 Tishrei, 16 and 22 Nisan and 7 Sivan): candle_minutes
 *   before sunset; but at nightfall when the day itself is a Saturday or a
 *   festival day and what begins is a festival day (the second night of a
 *   two-day festival, a festival beginning on Saturday night). A Friday's
 *   candles are always before sunset. Hoshana Rabbah and the intermediate
 *   days have none; Chanukah lights are not counted.
 *   ovrin_get_havdalah: nightfall at the end of a Saturday or festival day
 *   that is not followed by another (so also after Yom Kippur, and on the
 *   Saturday night that begins Tisha b'Av).
 *   Both return 1 and write *when; 0 (leaving *when) when the day has no
 *   such time, when the sun does not set or reach the angle that day, when
 *   an argument is null or out of range (negative minutes; with
 *   nightfall_minutes 0, degrees not strictly between -90 and 90), and on
 *   the last day of the range, whose next day is outside it. The festival
 *   days are those of holiday type 1 in the schedule of rules->diaspora.
 */
typedef struct OvrinEveningRules {
    int32_t diaspora;          /* 0 Israel, else diaspora */
    int32_t candle_minutes;    /* minutes before sunset, 0 or more */
    int32_t nightfall_minutes; /* > 0: nightfall this many minutes after sunset */
    double nightfall_degrees;  /* else: the sun this far below the horizon */
} OvrinEveningRules;

OVRIN_API int ovrin_get_candle_lighting(const OvrinDate *date, const OvrinPlace *place,
                                        const OvrinEveningRules *rules, int64_t *when);
OVRIN_API int ovrin_get_havdalah(const OvrinDate *date, const OvrinPlace *place,
                                 const OvrinEveningRules *rules, int64_t *when);

#ifdef __cplusplus
}
#endif
