// The set calls: every input, valid or not, ends as one Julian day inside
// the supported range, and the record is filled from that day alone.
#include <climits>
#include <ctime>

#include "gregorian.h"
#include "hebrew.h"
#include "ovrin.h"

namespace ovrin {

namespace {

// Limits for the year after months are carried into it. Years 0 and 10000 lie only partly inside
// the supported span, so a year that passes here can still be moved by settle.
constexpr int64_t kGregorianYearMin = 0;
constexpr int64_t kGregorianYearMax = 10000;

int64_t clamp(int64_t value, int64_t low, int64_t high) {
    return value < low ? low : (value > high ? high : value);
}

// The day must already be clamped, since hebrew_year_of_jd holds only inside the supported range.
// day_of_year counts from 0, hence the + 1 in both day fields: in a regular common year 59 gives
// position 2 with offset 59, so day 1 of month 3.
void fill_record(OvrinDate *date, int64_t julian_day) {
    GregorianDate g = gregorian_from_jd(julian_day);
    HebrewYear y = hebrew_year_of_jd(julian_day);
    int32_t day_of_year = static_cast<int32_t>(julian_day - y.new_year);
    int32_t position = hebrew_position_of_day(y, day_of_year);
    date->hebrew_day = day_of_year - hebrew_month_offset(y, position) + 1;
    date->hebrew_month = hebrew_month_number(y.leap(), position);
    date->hebrew_year = static_cast<int32_t>(y.year);
    date->gregorian_day = g.day;
    date->gregorian_month = g.month;
    date->gregorian_year = g.year;
    date->weekday = weekday_of(julian_day);
    date->hebrew_year_length = y.length;
    date->new_year_weekday = weekday_of(y.new_year);
    date->hebrew_day_of_year = day_of_year + 1;
    date->julian_day = static_cast<int32_t>(julian_day);
}

// Clamps a Julian day into the range and fills the record; false when it
// had to be clamped.
bool settle(OvrinDate *date, int64_t julian_day) {
    int64_t clamped = clamp(julian_day, OVRIN_JD_MIN, OVRIN_JD_MAX);
    fill_record(date, clamped);
    return clamped == julian_day;
}

bool set_today(OvrinDate *date) {
    time_t now = time(nullptr);
    struct tm local;
    // Without a usable clock the record is still filled, with 1 January 1970, and the call reports
    // failure.
    if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        settle(date, gregorian_month_start(1970, 1));
        return false;
    }
    // tm_year counts from 1900 and tm_mon from 0, but tm_mday from 1, so only the day loses one.
    settle(date, gregorian_month_start(int64_t{local.tm_year} + 1900, local.tm_mon + 1) +
                     local.tm_mday - 1);
    return true;
}

}  // namespace

}  // namespace ovrin

using namespace ovrin;

extern "C" int ovrin_set_gdate(OvrinDate *date, int32_t day, int32_t month, int32_t year) {
    if (date == nullptr)
        return 0;
    if (day == 0 && month == 0 && year == 0)
        return set_today(date) ? 1 : 0;
    bool valid = month >= 1 && month <= 12;
    // Floor division carries months both ways: month 14 of 2023 becomes February 2024, and month 0
    // becomes December of the year before. The result is still 0.
    int64_t y = int64_t{year} + floor_div(int64_t{month} - 1, 12);
    int32_t m = static_cast<int32_t>(floor_mod(int64_t{month} - 1, 12) + 1);
    int64_t clamped = clamp(y, kGregorianYearMin, kGregorianYearMax);
    valid = valid && clamped == y && day >= 1 && day <= gregorian_month_length(clamped, m);
    // A surplus day runs on in Julian days: 31 April is stored as 1 May and returns 0.
    bool in_range = settle(date, gregorian_month_start(clamped, m) + day - 1);
    return valid && in_range ? 1 : 0;
}

extern "C" int ovrin_set_hebrew_date(OvrinDate *date, int32_t day, int32_t month, int32_t year) {
    if (date == nullptr)
        return 0;
    bool valid = month >= 1 && month <= 14;
    int64_t y = year;
    if (!valid) {
        // Count real months on from Tishrei of the next year (month 15) or
        // back from Elul of the year before (month 0).
        int64_t index = month > 14 ? hebrew_months_before(y + 1) + (month - 15)
                                   : hebrew_months_before(y) + (int64_t{month} - 1);
        y = hebrew_year_of_month_index(index);
        month = hebrew_month_number(hebrew_leap(y),
                                    static_cast<int32_t>(index - hebrew_months_before(y)));
    }
    int64_t clamped = clamp(y, kHebrewYearMin, kHebrewYearMax);
    valid = valid && clamped == y;
    HebrewYear h = hebrew_year_at(clamped);
    // Asked of the clamped year, whose leap state may differ from that of y. Month 6 in a leap
    // year, or 13 and 14 in a common one, maps to an Adar and stays valid.
    int32_t position = hebrew_month_position(h.leap(), month);
    valid = valid && day >= 1 && day <= hebrew_month_length(h, position);
    bool in_range = settle(date, h.new_year + hebrew_month_offset(h, position) + day - 1);
    return valid && in_range ? 1 : 0;
}

extern "C" int ovrin_set_jd(OvrinDate *date, int32_t julian_day) {
    if (date == nullptr)
        return 0;
    return settle(date, julian_day) ? 1 : 0;
}
