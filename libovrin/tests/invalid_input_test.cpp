// Invalid input: the call returns 0 and the record holds the documented
// valid date (months and days roll over, years are clamped), never garbage,
// for every int32_t argument.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <tuple>

#include "ovrin.h"

namespace {

// The record is one valid, consistent day of the range: the day set again
// from its Julian day number gives the same record.
void expect_consistent(const OvrinDate &d, const char *what) {
    EXPECT_GE(d.julian_day, OVRIN_JD_MIN) << what;
    EXPECT_LE(d.julian_day, OVRIN_JD_MAX) << what;
    OvrinDate again;
    ovrin_set_jd(&again, d.julian_day);
    // The comparison covers every byte, not just chosen fields, so a member or padding byte that
    // one setter leaves unwritten or fills differently also counts as a difference.
    EXPECT_EQ(memcmp(&again, &d, sizeof d), 0) << what;
}

// One row of the tables below, filled by position: the day, month and year passed in, the expected
// return value, then the day, month and year expected in the record.
struct Case {
    int32_t day, month, year;
    int result;
    int32_t want_day, want_month, want_year;
};

std::string date_text(int32_t day, int32_t month, int32_t year) {
    return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

// Sets each case's date through `set` and checks the result, the date that
// `fields` reads back out of the record, and the record's consistency.
template <typename Fields>
void expect_cases(std::span<const Case> cases, int (*set)(OvrinDate *, int32_t, int32_t, int32_t),
                  Fields fields) {
    for (const Case &c : cases) {
        // Left uninitialised on purpose of the check: the record is read back even when the
        // expected result is 0, so a setter has to fill it for invalid input as well.
        OvrinDate d;
        std::string what = date_text(c.day, c.month, c.year);
        EXPECT_EQ(set(&d, c.day, c.month, c.year), c.result) << what;
        // Compares in the order day, month, year, so `fields` must return its tuple in that order.
        EXPECT_EQ(fields(d), std::tuple(c.want_day, c.want_month, c.want_year)) << what;
        expect_consistent(d, what.c_str());
    }
}

TEST(InvalidInput, GregorianRollsOverAndClamps) {
    // The rows fix the order of the steps: months fold into years, the year is clamped, days are
    // counted on, and last the date is held within 16 September 0 to 22 October 10000. Month
    // INT_MAX of 2000 is 2147483646 months after January, remainder 6 by 12, so July survives
    // while the year drops to 10000. Day 400 of January 2026 is 35 days past that 365-day year's
    // end: 4 February 2027.
    const Case cases[] = {
        {1, 13, 2026, 0, 1, 1, 2027},
        {0, 1, 2026, 0, 31, 12, 2025},
        {29, 2, 2023, 0, 1, 3, 2023},
        {29, 2, 2024, 1, 29, 2, 2024},
        {29, 2, 1900, 0, 1, 3, 1900},
        {29, 2, 2000, 1, 29, 2, 2000},
        {32, 1, 2026, 0, 1, 2, 2026},
        {1, 0, 2026, 0, 1, 12, 2025},
        {1, -1, 2026, 0, 1, 11, 2025},
        {1, 25, 2026, 0, 1, 1, 2028},
        {-30, 3, 2026, 0, 29, 1, 2026},
        {400, 1, 2026, 0, 4, 2, 2027},
        {15, 6, 20000, 0, 15, 6, 10000},
        {15, 12, 20000, 0, 22, 10, 10000},
        {1, 1, -5, 0, 16, 9, 0},
        {20, 9, 0, 1, 20, 9, 0},
        {15, 9, 0, 0, 16, 9, 0},
        {1, 1, 1, 1, 1, 1, 1},
        {31, 12, 9999, 1, 31, 12, 9999},
        {22, 10, 10000, 1, 22, 10, 10000},
        {23, 10, 10000, 0, 22, 10, 10000},
        {INT_MAX, 1, 2000, 0, 22, 10, 10000},
        {INT_MIN, 1, 2000, 0, 16, 9, 0},
        {1, INT_MAX, 2000, 0, 1, 7, 10000},
        {1, INT_MIN, 2000, 0, 16, 9, 0},
        {1, 1, INT_MAX, 0, 1, 1, 10000},
        {5, 5, INT_MIN, 0, 16, 9, 0},
        {INT_MAX, INT_MAX, INT_MAX, 0, 22, 10, 10000},
        {INT_MIN, INT_MIN, INT_MIN, 0, 16, 9, 0},
    };
    expect_cases(cases, ovrin_set_gdate, [](const OvrinDate &d) {
        return std::tuple(d.gregorian_day, d.gregorian_month, d.gregorian_year);
    });
}

TEST(InvalidInput, HebrewRollsOverAndClamps) {
    const Case cases[] = {
        // Adar in leap and common years.
        {1, 6, 5784, 1, 1, 13, 5784},
        {1, 13, 5785, 1, 1, 6, 5785},
        {1, 14, 5785, 1, 1, 6, 5785},
        {30, 6, 5785, 0, 1, 7, 5785},
        {30, 13, 5784, 1, 30, 13, 5784},
        // 5786 has a 29-day Heshvan.
        {30, 2, 5786, 0, 1, 3, 5786},
        {0, 1, 5786, 0, 29, 12, 5785},
        // Months past 14 go on into the next year, 0 and below back into
        // the year before, counting its real months (5784 is leap).
        {1, 15, 5785, 0, 1, 1, 5786},
        {1, 16, 5785, 0, 1, 2, 5786},
        {1, 0, 5785, 0, 1, 12, 5784},
        {1, -1, 5785, 0, 1, 11, 5784},
        {1, -6, 5785, 0, 1, 14, 5784},
        {1, -7, 5785, 0, 1, 13, 5784},
        {1, -8, 5785, 0, 1, 5, 5784},
        {1, 27, 5784, 0, 1, 1, 5786},  // 5785 has 12 months
        // Years are clamped into 3761..13760, then the range's ends hold.
        {1, 1, 3760, 0, 1, 1, 3761},
        {10, 4, 20000, 0, 10, 4, 13760},
        {1, 14, 20000, 0, 1, 6, 13760},
        {30, 12, 13760, 0, 29, 12, 13760},
        {0, 1, 3761, 0, 1, 1, 3761},
        {1, 1, 13760, 1, 1, 1, 13760},
        {29, 12, 13760, 1, 29, 12, 13760},
        {1, 15, 13760, 0, 1, 1, 13760},
        {1, 0, 3761, 0, 1, 12, 3761},
        {1, 14, 13761, 0, 1, 6, 13760},
        {1, 13, 3760, 0, 1, 6, 3761},
        {INT_MAX, 1, 5785, 0, 29, 12, 13760},
        {INT_MIN, 1, 5785, 0, 1, 1, 3761},
        {INT_MAX, INT_MAX, INT_MAX, 0, 29, 12, 13760},
        {INT_MIN, INT_MIN, INT_MIN, 0, 1, 1, 3761},
        {1, 1, INT_MIN, 0, 1, 1, 3761},
    };
    expect_cases(cases, ovrin_set_hebrew_date, [](const OvrinDate &d) {
        return std::tuple(d.hebrew_day, d.hebrew_month, d.hebrew_year);
    });
}

TEST(InvalidInput, JulianDaysClampToTheRange) {
    OvrinDate d;
    EXPECT_EQ(ovrin_set_jd(&d, OVRIN_JD_MIN - 1), 0);
    EXPECT_EQ(d.julian_day, OVRIN_JD_MIN);
    EXPECT_EQ(ovrin_set_jd(&d, INT_MIN), 0);
    EXPECT_EQ(d.julian_day, OVRIN_JD_MIN);
    EXPECT_EQ(ovrin_set_jd(&d, OVRIN_JD_MAX + 1), 0);
    EXPECT_EQ(d.julian_day, OVRIN_JD_MAX);
    EXPECT_EQ(ovrin_set_jd(&d, INT_MAX), 0);
    EXPECT_EQ(d.julian_day, OVRIN_JD_MAX);
    // The bound itself belongs to the range, so it is accepted where the day after it is not.
    EXPECT_EQ(ovrin_set_jd(&d, OVRIN_JD_MAX), 1);
    EXPECT_EQ(ovrin_set_jd(nullptr, 2451545), 0);
    EXPECT_EQ(ovrin_set_gdate(nullptr, 1, 1, 2000), 0);
    // A null record wins over the meaning of 0/0/0, which returns 1 when there is a record to
    // fill.
    EXPECT_EQ(ovrin_set_gdate(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(ovrin_set_hebrew_date(nullptr, 1, 1, 5785), 0);
}

TEST(InvalidInput, EveryCombinationOfExtremesGivesAConsistentRecord) {
    // The same 27 values serve as day, month and year. They sit on both sides of month lengths,
    // month counts and the Hebrew year limits, and the int32_t extremes with their neighbours
    // would expose arithmetic that overflows by a single step.
    const int32_t values[] = {INT_MIN, INT_MIN + 1, -1000000, -13,     -1,          0,      1,
                              2,       6,           12,       13,      14,          15,     28,
                              29,      30,          31,       32,      3760,        3761,   9999,
                              10000,   13760,       13761,    1000000, INT_MAX - 1, INT_MAX};
    for (int32_t day : values)
        for (int32_t month : values)
            for (int32_t year : values) {
                // For 0/0/0 the Gregorian setter returns 1 with the current date, so the check
                // below that an accepted date comes back unchanged would fail.
                if (day == 0 && month == 0 && year == 0)
                    continue;  // today
                OvrinDate g, h;
                int rg = ovrin_set_gdate(&g, day, month, year);
                int rh = ovrin_set_hebrew_date(&h, day, month, year);
                std::string what = date_text(day, month, year);
                expect_consistent(g, what.c_str());
                expect_consistent(h, what.c_str());
                if (rg == 1) {
                    // A result of 1 promises that nothing was rolled over or clamped.
                    EXPECT_EQ(std::tie(g.gregorian_day, g.gregorian_month, g.gregorian_year),
                              std::tie(day, month, year));
                }
                if (rh == 1) {
                    // The month is left out because a valid call may renumber Adar, as 1/6/5784
                    // comes back as month 13.
                    EXPECT_EQ(std::tie(h.hebrew_day, h.hebrew_year), std::tie(day, year));
                }
                // The checks above do not stop the loops by themselves; this ends the test at the
                // first bad combination instead of reporting thousands.
                ASSERT_FALSE(testing::Test::HasFailure()) << what;
            }
}

TEST(InvalidInput, AllZeroIsTodayLocal) {
    // The clock is read on both sides of the call, so the moment the call takes as now lies
    // between the two readings.
    time_t before = time(nullptr);
    OvrinDate d;
    EXPECT_EQ(ovrin_set_gdate(&d, 0, 0, 0), 1);
    time_t after = time(nullptr);
    struct tm a, b;
    // Both readings are broken down in the local time zone, since the UTC date can differ: at 1
    // a.m. in a zone two hours ahead, UTC is still on the day before.
    localtime_r(&before, &a);
    localtime_r(&after, &b);
    // Around midnight the day may change between the two readings.
    bool is_a = d.gregorian_day == a.tm_mday && d.gregorian_month == a.tm_mon + 1 &&
                d.gregorian_year == a.tm_year + 1900;
    bool is_b = d.gregorian_day == b.tm_mday && d.gregorian_month == b.tm_mon + 1 &&
                d.gregorian_year == b.tm_year + 1900;
    EXPECT_TRUE(is_a || is_b);
    expect_consistent(d, "today");
}

}  // namespace
