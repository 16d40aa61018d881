// The fixed Hebrew calendar. A month is 29 days 12 hours 793 parts (1080
// parts to the hour); a year starts on the day of the molad of Tishrei,
// put off by the four postponement rules.
#include "hebrew.h"

#include "gregorian.h"

namespace ovrin {

namespace {

// Julian day of day 0 of the count of days that hebrew_elapsed_days returns.
constexpr int64_t kElapsedBase = 347997;

// Days from the epoch to 1 Tishrei of the year, counted so that day % 7 is
// 0 on a Sunday, 1 on a Monday .. 6 on a Saturday. Hours and parts count
// from 6 pm, where the Hebrew day begins; the first molad (BaHaRaD) is
// Monday 5h 204p.
int64_t hebrew_elapsed_days(int64_t year) {
    int64_t months = hebrew_months_before(year);
    int64_t parts_elapsed = 204 + 793 * (months % 1080);
    int64_t hours_elapsed = 5 + 12 * months + 793 * (months / 1080) + parts_elapsed / 1080;
    int64_t day = 1 + 29 * months + hours_elapsed / 24;
    int64_t parts = 1080 * (hours_elapsed % 24) + parts_elapsed % 1080;
    // Molad zaken (at or after noon), GaTaRaD (a common year's molad on
    // Tuesday from 9h 204p) and BeTU'TaKPaT (Monday from 15h 589p after a
    // leap year) put the year off by one day.
    if (parts >= 19440 || (day % 7 == 2 && parts >= 9924 && !hebrew_leap(year)) ||
        (day % 7 == 1 && parts >= 16789 && hebrew_leap(year - 1)))
        day += 1;
    // Lo ADU Rosh: never on Sunday, Wednesday or Friday.
    if (day % 7 == 0 || day % 7 == 3 || day % 7 == 5)
        day += 1;
    return day;
}

}  // namespace

bool hebrew_leap(int64_t year) {
    return floor_mod(7 * year + 1, 19) < 7;
}

int64_t hebrew_months_before(int64_t year) {
    return floor_div(235 * year - 234, 19);
}

int64_t hebrew_year_of_month_index(int64_t index) {
    // 235 months to 19 years; the estimate is off by at most one year.
    int64_t year = floor_div(19 * index, 235) + 1;
    if (hebrew_months_before(year) > index)
        year -= 1;
    else if (hebrew_months_before(year + 1) <= index)
        year += 1;
    return year;
}

int64_t hebrew_new_year(int64_t year) {
    return kElapsedBase + hebrew_elapsed_days(year);
}

HebrewYear hebrew_year_at(int64_t year) {
    int64_t start = hebrew_new_year(year);
    return HebrewYear{year, start, static_cast<int32_t>(hebrew_new_year(year + 1) - start)};
}

HebrewYear hebrew_year_of_jd(int64_t julian_day) {
    // The mean year is 35975351 / 98496 days; the estimate is off by at most one.
    int64_t year = floor_div((julian_day - kElapsedBase) * 98496, 35975351) + 1;
    int64_t start = hebrew_new_year(year);
    if (start > julian_day) {
        year -= 1;
        start = hebrew_new_year(year);
    }
    int64_t next = hebrew_new_year(year + 1);
    if (next <= julian_day) {
        year += 1;
        start = next;
        next = hebrew_new_year(year + 1);
    }
    return HebrewYear{year, start, static_cast<int32_t>(next - start)};
}

int32_t hebrew_months_in_year(bool leap) {
    return leap ? 13 : 12;
}

int32_t hebrew_month_number(bool leap, int32_t position) {
    static const int32_t common[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    static const int32_t leap_order[13] = {1, 2, 3, 4, 5, 13, 14, 7, 8, 9, 10, 11, 12};
    if (position < 0 || position >= hebrew_months_in_year(leap))
        return -1;
    return leap ? leap_order[position] : common[position];
}

int32_t hebrew_month_position(bool leap, int32_t month) {
    //                               -  Ti He Ki Te Sh Ad Ni Iy Si Ta Av El A1 A2
    static const int32_t common[15] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5, 5};
    static const int32_t leap_order[15] = {-1, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 5, 6};
    if (month < 1 || month > 14)
        return -1;
    return leap ? leap_order[month] : common[month];
}

int32_t hebrew_month_length(const HebrewYear &y, int32_t position) {
    // Tishrei .. Elul of a regular common year; a leap year adds Adar I of 30 days.
    static const int32_t common[12] = {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29};
    YearKind kind = hebrew_year_kind(y.length);
    if (position == 1)
        return kind == kComplete ? 30 : 29;
    if (position == 2)
        return kind == kDeficient ? 29 : 30;
    if (y.leap()) {
        if (position == 5)
            return 30;
        if (position > 5)
            position -= 1;
    }
    return common[position];
}

int32_t hebrew_month_offset(const HebrewYear &y, int32_t position) {
    // Days before each month of a regular common year, from Tishrei.
    static const int32_t common[12] = {0, 30, 59, 89, 118, 148, 177, 207, 236, 266, 295, 325};
    YearKind kind = hebrew_year_kind(y.length);
    int32_t offset;
    if (y.leap() && position > 5)
        offset = common[position - 1] + 30;  // after Adar I
    else
        offset = common[position];
    if (position > 1 && kind == kComplete)
        offset += 1;
    if (position > 2 && kind == kDeficient)
        offset -= 1;
    return offset;
}

int32_t hebrew_position_of_day(const HebrewYear &y, int32_t day_of_year) {
    // Months are 29 or 30 days long, so day / 30 is at most one month short.
    int32_t position = day_of_year / 30;
    int32_t last = hebrew_months_in_year(y.leap()) - 1;
    if (position > last)
        position = last;
    while (position < last && hebrew_month_offset(y, position + 1) <= day_of_year)
        position += 1;
    return position;
}

}  // namespace ovrin
