// The fixed Hebrew calendar: years from the molad of Tishrei, their months,
// and the position of a day inside its year, all in closed form.
#pragma once

#include <cstdint>

namespace ovrin {

// The supported Hebrew years; they span Gregorian 0000-09-16..10000-10-22.
constexpr int64_t kHebrewYearMin = 3761;
constexpr int64_t kHebrewYearMax = 13760;

bool hebrew_leap(int64_t year);
// Months from 1 Tishrei of year 1 to 1 Tishrei of the year (any year).
int64_t hebrew_months_before(int64_t year);
// The year that holds month number `index` counted from 0 at Tishrei of year 1.
int64_t hebrew_year_of_month_index(int64_t index);
// Julian day of 1 Tishrei; valid for years 1 .. 10^9.
int64_t hebrew_new_year(int64_t year);

// Heshvan and Kislev: both 29 days (deficient), 29 and 30 (regular) or both
// 30 (complete).
enum YearKind { kDeficient = 0, kRegular = 1, kComplete = 2 };

// The kind of a year of that many days (353..355, 383..385).
constexpr YearKind hebrew_year_kind(int32_t length) {
    return static_cast<YearKind>(length % 10 - 3);
}

// One Hebrew year: where it starts and how long it is.
struct HebrewYear {
    int64_t year;
    int64_t new_year;  // Julian day of 1 Tishrei
    int32_t length;    // 353..355, 383..385

    bool leap() const { return length > 355; }
};

HebrewYear hebrew_year_at(int64_t year);
// The year that holds a Julian day inside the supported range.
HebrewYear hebrew_year_of_jd(int64_t julian_day);

// Months are handled by their position in the year: 0 Tishrei .. 11 or 12
// Elul; positions and month numbers (1..14, see ovrin.h) depend only on
// whether the year is leap.
int32_t hebrew_months_in_year(bool leap);
// Month number of a position, and back. A number that the year lacks maps
// as ovrin_set_hebrew_date takes it (6 as Adar I, 13 and 14 as Adar); -1
// for a number outside 1..14 or a position outside the year.
int32_t hebrew_month_number(bool leap, int32_t position);
int32_t hebrew_month_position(bool leap, int32_t month);
int32_t hebrew_month_length(const HebrewYear &y, int32_t position);
// Days from 1 Tishrei to day 1 of the month at that position.
int32_t hebrew_month_offset(const HebrewYear &y, int32_t position);
// Position of the month that holds day `day_of_year` (0 for 1 Tishrei).
int32_t hebrew_position_of_day(const HebrewYear &y, int32_t day_of_year);

}  // namespace ovrin
