// The reference facts of an independent calendar (tests/data, made by
// make_fixtures.py and make_parasha.mjs): every 1 Tishrei of 5600..5900, and every holiday day of
// Gregorian 2024..2027 in both schedules, and the weekly portion of every
// Saturday of 1900..2100 in both schedules.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ovrin.h"
#include "reference_tables.h"

namespace {

using namespace reference;

// Columns 0 to 5 of a row are the Hebrew year, the Gregorian year, month and day of its first day,
// the weekday and the Julian day number. Columns 6 to 9 are the leap flag, the lengths of Heshvan
// and Kislev, and the length of the year.
TEST(Reference, NewYears5600To5900) {
    auto rows = read_table("new_years.tsv");
    // 5600 to 5900 with both ends is 301 years. An unreadable table yields no rows, so this also
    // keeps the loop from passing with nothing compared.
    ASSERT_EQ(rows.size(), 301u);
    for (const auto &r : rows) {
        ASSERT_EQ(r.size(), 10u);
        int32_t year = number(r[0]);
        OvrinDate d, kislev, tevet;
        EXPECT_EQ(ovrin_set_hebrew_date(&d, 1, 1, year), 1);
        EXPECT_EQ(d.gregorian_year, number(r[1])) << year;
        EXPECT_EQ(d.gregorian_month, number(r[2])) << year;
        EXPECT_EQ(d.gregorian_day, number(r[3])) << year;
        EXPECT_EQ(d.weekday, number(r[4])) << year;
        // The date is itself 1 Tishrei, so its own weekday and the weekday of its new year must
        // agree.
        EXPECT_EQ(d.new_year_weekday, number(r[4])) << year;
        EXPECT_EQ(d.julian_day, number(r[5])) << year;
        // A common Hebrew year has 353 to 355 days and a leap year 383 to 385, so a length above
        // 355 marks a leap year.
        EXPECT_EQ(d.hebrew_year_length > 355, r[6] == "1") << year;
        EXPECT_EQ(d.hebrew_year_length, number(r[9])) << year;
        ovrin_set_hebrew_date(&kislev, 1, 3, year);
        ovrin_set_hebrew_date(&tevet, 1, 4, year);
        // Tishrei always has 30 days, so taking them off the distance from 1 Tishrei to 1 Kislev
        // leaves Heshvan: 59 days give 29, 60 give 30.
        EXPECT_EQ(kislev.julian_day - d.julian_day - 30, number(r[7])) << year << " Heshvan";
        EXPECT_EQ(tevet.julian_day - kislev.julian_day, number(r[8])) << year << " Kislev";
        // The same day reached from its Julian day number.
        OvrinDate back;
        EXPECT_EQ(ovrin_set_jd(&back, number(r[5])), 1);
        EXPECT_EQ(std::tie(back.hebrew_day, back.hebrew_month, back.hebrew_year),
                  std::make_tuple(1, 1, year));
    }
}

// Walks all 1461 days of the four years rather than the rows, so a holiday reported on a day the
// table lacks fails as well as a missing one.
TEST(Reference, EveryHolidayOf2024To2027InBothSchedules) {
    auto rows = read_table("holidays.tsv");
    ASSERT_EQ(rows.size(), 241u);
    std::map<int32_t, std::vector<std::string>> by_day;
    for (const auto &r : rows) {
        ASSERT_EQ(r.size(), 11u);
        OvrinDate d;
        // The table has year, month, day, but the call takes day, month, year.
        ASSERT_EQ(ovrin_set_gdate(&d, number(r[2]), number(r[1]), number(r[0])), 1);
        by_day[d.julian_day] = r;
    }
    for (const OvrinDate &d : days_between(date_of("2024-01-01"), date_of("2027-12-31"))) {
        std::string when = day_text(d);
        int israel = ovrin_get_holyday(&d, 0);
        int diaspora = ovrin_get_holyday(&d, 1);
        auto it = by_day.find(d.julian_day);
        // A day without a row must be no holiday in either schedule.
        if (it == by_day.end()) {
            EXPECT_EQ(israel, 0) << when << ": " << ovrin_get_holyday_string(israel, 0);
            EXPECT_EQ(diaspora, 0) << when << ": " << ovrin_get_holyday_string(diaspora, 0);
            continue;
        }
        const auto &r = it->second;
        EXPECT_EQ(d.weekday, number(r[3])) << when;
        EXPECT_EQ(std::tie(d.hebrew_day, d.hebrew_month, d.hebrew_year),
                  std::make_tuple(number(r[4]), number(r[5]), number(r[6])))
            << when;
        EXPECT_EQ(ovrin_get_holyday_type(israel), number(r[7])) << when;
        EXPECT_EQ(ovrin_get_holyday_string(israel, 0), r[8]) << when;
        EXPECT_EQ(ovrin_get_holyday_type(diaspora), number(r[9])) << when;
        EXPECT_EQ(ovrin_get_holyday_string(diaspora, 0), r[10]) << when;
    }
}

// A reading as parasha.tsv writes it: 0, N, or N-M for two read together.
std::string reading_of(int32_t julian_day, int32_t diaspora) {
    // For portion 22 this gives "22", or "22-23" when the call sets combined to 1. Starting at -1
    // means the suffix appears only if the call wrote that 1.
    OvrinDate d;
    ovrin_set_jd(&d, julian_day);
    int32_t combined = -1;
    int portion = ovrin_get_parasha(&d, diaspora, &combined);
    std::string text = std::to_string(portion);
    if (combined == 1)
        text += "-" + std::to_string(portion + 1);
    return text;
}

std::vector<std::string> words(const std::string &line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string word;
    while (s >> word)
        out.push_back(word);
    return out;
}

// Each row has a label, the Julian day of its first Saturday, then the readings for Israel and for
// the diaspora, one per week.
TEST(Reference, PortionOfEverySaturdayOf5660To5861InBothSchedules) {
    auto rows = read_table("parasha.tsv");
    ASSERT_EQ(rows.size(), 202u);
    // Seeded from the first row itself; from the second row on, the check compares against the
    // Saturday after the previous row's last reading.
    int32_t expected_first = number(rows[0][1]);
    for (const auto &r : rows) {
        ASSERT_EQ(r.size(), 4u);
        int32_t first = number(r[1]);
        EXPECT_EQ(first, expected_first) << r[0] << ": the Saturdays run on";
        for (int32_t diaspora = 0; diaspora <= 1; ++diaspora) {
            auto expected = words(r[2 + diaspora]);
            int32_t jd = first;
            for (const std::string &reading : expected) {
                OvrinDate d;
                ovrin_set_jd(&d, jd);
                EXPECT_EQ(reading_of(jd, diaspora), reading)
                    << d.gregorian_year << "-" << d.gregorian_month << "-" << d.gregorian_day
                    << (diaspora ? " diaspora" : " Israel");
                jd += 7;
            }
            // The diaspora pass runs last, so its count sets the next start: 50 readings from day
            // J make it J + 350.
            expected_first = jd;
        }
    }
}

}  // namespace
