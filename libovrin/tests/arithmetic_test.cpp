// Every day of the range: the record is consistent with the day before it,
// and each calendar's date leads back to the same Julian day.
#include <gtest/gtest.h>

#include "ovrin.h"

namespace {

// Century years are common unless 400 divides them: 1900 fails both halves of the test, 2000
// passes the second.
bool gregorian_leap(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t gregorian_length(int32_t y, int32_t m) {
    if (m == 2)
        return gregorian_leap(y) ? 29 : 28;
    return m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31;
}

bool hebrew_leap_by_cycle(int32_t y) {
    // Taking one off before the remainder and adding it back keeps the place in 1..19, so a
    // multiple of 19 gives 19 and not 0. For 5784, 5783 % 19 is 7, so the place is 8, a leap year.
    int32_t place = (y - 1) % 19 + 1;
    return place == 3 || place == 6 || place == 8 || place == 11 || place == 14 || place == 17 ||
           place == 19;
}

// The month after `m` in the year order Tishrei .. Shevat, Adar (I, II), Nisan .. Elul.
int32_t next_hebrew_month(int32_t m, bool leap) {
    // The leap months are numbered 13 and 14 but stand between 5 and 7, so plain counting would go
    // wrong here and after each of them. A common year passes from 6 to 7 through the last line.
    if (m == 5)
        return leap ? 13 : 6;
    if (m == 13)
        return 14;
    if (m == 14)
        return 7;
    return m == 12 ? 1 : m + 1;
}

// The length of the month that just ended, given the year's length.
bool hebrew_month_length_ok(int32_t m, int32_t days, int32_t year_length) {
    // A leap year adds a 30-day month, which leaves the last digit alone: 353 and 383 both give 3,
    // 355 and 385 both give 5.
    int32_t kind = year_length % 10;  // 3 deficient, 4 regular, 5 complete
    switch (m) {
        // Only months 2 and 3 vary: a complete year lengthens month 2, a deficient one shortens
        // month 3, and a regular year has 29 and 30.
        case 2:
            return days == (kind == 5 ? 30 : 29);
        case 3:
            return days == (kind == 3 ? 29 : 30);
        case 1:
        case 5:
        case 7:
        case 9:
        case 11:
        case 13:
            return days == 30;
        default:
            return days == 29;
    }
}

TEST(Arithmetic, EveryDayOfTheRangeIsContinuousAndRoundTrips) {
    OvrinDate prev;
    // Each later day is judged against the one before, so the chain needs a first record that was
    // really set.
    ASSERT_EQ(ovrin_set_jd(&prev, OVRIN_JD_MIN), 1);
    EXPECT_EQ(prev.hebrew_day, 1);
    EXPECT_EQ(prev.hebrew_month, 1);
    EXPECT_EQ(prev.hebrew_year, 3761);
    int failures = 0;
    // Ten failures end the loop, so a systematic error does not report millions of days.
    for (int32_t jd = OVRIN_JD_MIN + 1; jd <= OVRIN_JD_MAX && failures < 10; ++jd) {
        OvrinDate d;
        bool ok = ovrin_set_jd(&d, jd) == 1 && d.julian_day == jd;
        ok = ok && d.weekday == prev.weekday % 7 + 1;
        // Gregorian: the next day, or day 1 after a month of the right length.
        if (d.gregorian_day == prev.gregorian_day + 1)
            ok = ok && d.gregorian_month == prev.gregorian_month &&
                 d.gregorian_year == prev.gregorian_year;
        else
            ok =
                ok && d.gregorian_day == 1 &&
                prev.gregorian_day == gregorian_length(prev.gregorian_year, prev.gregorian_month) &&
                d.gregorian_month == prev.gregorian_month % 12 + 1 &&
                d.gregorian_year == prev.gregorian_year + (prev.gregorian_month == 12);
        // Hebrew: the next day, or day 1 of the next month of the year order.
        bool leap = d.hebrew_year_length > 355;
        if (d.hebrew_day == prev.hebrew_day + 1) {
            ok = ok && d.hebrew_month == prev.hebrew_month && d.hebrew_year == prev.hebrew_year &&
                 d.hebrew_day_of_year == prev.hebrew_day_of_year + 1 &&
                 d.hebrew_year_length == prev.hebrew_year_length &&
                 d.new_year_weekday == prev.new_year_weekday;
        } else {
            // The month that ended belongs to the previous record, so that record's year length
            // decides both its length and its successor.
            ok = ok && d.hebrew_day == 1 &&
                 hebrew_month_length_ok(prev.hebrew_month, prev.hebrew_day,
                                        prev.hebrew_year_length) &&
                 d.hebrew_month ==
                     next_hebrew_month(prev.hebrew_month, prev.hebrew_year_length > 355);
            if (d.hebrew_month == 1) {
                // The day count reached on the last day must equal the length the old year had
                // claimed all along.
                ok = ok && d.hebrew_year == prev.hebrew_year + 1 && d.hebrew_day_of_year == 1 &&
                     prev.hebrew_day_of_year == prev.hebrew_year_length &&
                     d.new_year_weekday == d.weekday;
                // 1 Tishrei is never on Sunday, Wednesday or Friday.
                ok = ok && d.weekday != 1 && d.weekday != 4 && d.weekday != 6;
                int32_t len = d.hebrew_year_length;
                // Leap status read from the length must agree with the 19-year cycle, which is
                // worked out from the year number alone.
                ok = ok && (leap == hebrew_leap_by_cycle(d.hebrew_year)) &&
                     ((len >= 353 && len <= 355) || (len >= 383 && len <= 385));
            } else {
                ok = ok && d.hebrew_year == prev.hebrew_year &&
                     d.hebrew_day_of_year == prev.hebrew_day_of_year + 1;
            }
        }
        // A leap year uses 13 and 14 in place of 6; a common year has neither.
        ok = ok && (leap ? d.hebrew_month != 6 : d.hebrew_month <= 12);
        // Round trips through both calendars.
        OvrinDate g, h;
        // Fresh records are filled from the calendar fields alone, so the Julian day has to be
        // recomputed. After an earlier failure the && skips these calls.
        ok = ok && ovrin_set_gdate(&g, d.gregorian_day, d.gregorian_month, d.gregorian_year) == 1 &&
             g.julian_day == jd;
        ok = ok && ovrin_set_hebrew_date(&h, d.hebrew_day, d.hebrew_month, d.hebrew_year) == 1 &&
             h.julian_day == jd;
        if (!ok) {
            ADD_FAILURE() << "Julian day " << jd << ": " << d.gregorian_year << "-"
                          << d.gregorian_month << "-" << d.gregorian_day << " = " << d.hebrew_day
                          << "/" << d.hebrew_month << "/" << d.hebrew_year << " weekday "
                          << d.weekday;
            ++failures;
        }
        // This happens after a failure too, so one wrong record can also fail the following day.
        prev = d;
    }
    // Holds only if the loop ran to the end of the range and was not cut short by failures.
    EXPECT_EQ(prev.julian_day, OVRIN_JD_MAX);
    EXPECT_EQ(prev.hebrew_year, 13760);
    EXPECT_EQ(prev.hebrew_month, 12);
    EXPECT_EQ(prev.hebrew_day, 29);
}

// The walk above checks Gregorian dates only against their neighbours and by round trip, which a
// constant shift could survive; these fixed days pin them down.
TEST(Arithmetic, KnownDays) {
    struct Case {
        // Gregorian day, month and year, then the Hebrew ones, then the weekday with 7 for
        // Saturday. The row for year 1 shows that Gregorian rules also apply before 1582.
        int32_t gd, gm, gy, hd, hm, hy, weekday, jd;
    } cases[] = {
        {1, 1, 2000, 23, 4, 5760, 7, 2451545},    {1, 1, 1, 18, 4, 3761, 2, 1721426},
        {31, 12, 9999, 28, 2, 13760, 6, 5373484}, {22, 12, 2026, 12, 4, 5787, 3, 2461397},
        {14, 5, 1948, 5, 8, 5708, 6, 2432686},    {29, 2, 2024, 20, 13, 5784, 5, 2460370},
        {15, 10, 1582, 19, 1, 5343, 6, 2299161},
    };
    for (const Case &c : cases) {
        OvrinDate d;
        EXPECT_EQ(ovrin_set_gdate(&d, c.gd, c.gm, c.gy), 1);
        EXPECT_EQ(d.julian_day, c.jd) << c.gy << "-" << c.gm << "-" << c.gd;
        EXPECT_EQ(d.weekday, c.weekday) << c.gy << "-" << c.gm << "-" << c.gd;
        EXPECT_EQ(d.hebrew_day, c.hd) << c.gy << "-" << c.gm << "-" << c.gd;
        EXPECT_EQ(d.hebrew_month, c.hm) << c.gy << "-" << c.gm << "-" << c.gd;
        EXPECT_EQ(d.hebrew_year, c.hy) << c.gy << "-" << c.gm << "-" << c.gd;
    }
}

}  // namespace
