// Proleptic Gregorian calendar and Julian day numbers, in closed form.
#pragma once

#include <cstdint>

namespace ovrin {

// Floor division and the matching non-negative remainder (b > 0).
constexpr int64_t floor_div(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && (a < 0));
}
constexpr int64_t floor_mod(int64_t a, int64_t b) {
    return a - floor_div(a, b) * b;
}

struct GregorianDate {
    int32_t year;
    int32_t month;  // 1..12
    int32_t day;    // 1..31
};

bool gregorian_leap(int64_t year);
int32_t gregorian_month_length(int64_t year, int32_t month);
// Julian day of day 1 of a month (1..12) of any year in +-2^40.
int64_t gregorian_month_start(int64_t year, int32_t month);
GregorianDate gregorian_from_jd(int64_t julian_day);
// 1 Sunday .. 7 Saturday.
int32_t weekday_of(int64_t julian_day);

}  // namespace ovrin
