// Gregorian dates <-> Julian day numbers: the 400-year era of 146097 days
// and the March-based year, so that the leap day falls at the year's end.
#include "gregorian.h"

namespace ovrin {

namespace {

// Julian day of 1 March of year 0 minus one day: the day before the first era.
constexpr int64_t kEraBase = 1721119;

}  // namespace

bool gregorian_leap(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t gregorian_month_length(int64_t year, int32_t month) {
    static const int32_t lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && gregorian_leap(year))
        return 29;
    return lengths[month - 1];
}

int64_t gregorian_month_start(int64_t year, int32_t month) {
    int64_t y = month <= 2 ? year - 1 : year;
    int64_t era = floor_div(y, 400);
    int64_t year_of_era = y - era * 400;                      // 0..399
    int64_t march_month = month > 2 ? month - 3 : month + 9;  // 0 March .. 11 February
    int64_t day_of_year = (153 * march_month + 2) / 5;        // day 1 of the month, from 1 March
    int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return kEraBase + era * 146097 + day_of_era + 1;
}

GregorianDate gregorian_from_jd(int64_t julian_day) {
    int64_t days = julian_day - kEraBase - 1;
    int64_t era = floor_div(days, 146097);
    int64_t day_of_era = days - era * 146097;  // 0..146096
    int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    int64_t march_month = (5 * day_of_year + 2) / 153;
    GregorianDate date;
    date.day = static_cast<int32_t>(day_of_year - (153 * march_month + 2) / 5 + 1);
    date.month = static_cast<int32_t>(march_month < 10 ? march_month + 3 : march_month - 9);
    date.year = static_cast<int32_t>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int32_t weekday_of(int64_t julian_day) {
    return static_cast<int32_t>(floor_mod(julian_day + 1, 7) + 1);
}

}  // namespace ovrin
