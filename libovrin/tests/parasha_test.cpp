// The weekly portion and the Omer: the bounds of the calls, and the order
// of the portions over the whole range (the reference test checks the
// portions of 1900..2100 one by one).
#include <gtest/gtest.h>

#include <string>

#include "ovrin.h"

namespace {

// In every year of the range and both schedules, the readings follow one
// another through the Torah: each starts right after the one before, from
// Bereshit again after Ha'azinu (Vezot Haberakhah is read on Simchat Torah,
// never on a Saturday).
TEST(Parasha, ReadingsRunInOrderThroughTheWholeRange) {
    OvrinDate first, d;
    ovrin_set_hebrew_date(&first, 1, 1, 3761);
    int32_t jd = first.julian_day + (7 - first.weekday);
    for (int32_t diaspora = 0; diaspora <= 1; ++diaspora) {
        int last = 0;  // the last portion read so far
        int without = 0, joined = 0;
        for (int32_t day = jd; day <= OVRIN_JD_MAX; day += 7) {
            ovrin_set_jd(&d, day);
            int32_t combined = -1;
            int portion = ovrin_get_parasha(&d, diaspora, &combined);
            ASSERT_TRUE(combined == 0 || combined == 1) << day;
            if (portion == 0) {
                EXPECT_EQ(combined, 0) << day;
                ++without;
                continue;
            }
            if (last != 0) {
                ASSERT_EQ(portion, last == 53 ? 1 : last + 1)
                    << d.gregorian_year << "-" << d.gregorian_month << "-" << d.gregorian_day
                    << (diaspora ? " diaspora" : " Israel");
            }
            EXPECT_NE(ovrin_get_parasha_string(portion, combined), std::string()) << day;
            last = portion + combined;
            joined += combined;
        }
        // Two to four Saturdays a year fall on festival days, and up to
        // seven pairs a year are joined.
        EXPECT_GT(without, 20000) << diaspora;
        EXPECT_GT(joined, 30000) << diaspora;
    }
}

TEST(Parasha, OnlySaturdaysOfARealRecordHaveAPortion) {
    OvrinDate d;
    ovrin_set_gdate(&d, 14, 3, 2026);  // Saturday, Vayakhel-Pekudei
    int32_t combined = -1;
    EXPECT_EQ(ovrin_get_parasha(&d, 1, &combined), 22);
    EXPECT_EQ(combined, 1);
    EXPECT_EQ(ovrin_get_parasha(&d, 0, nullptr), 22);  // combined may be null
    ovrin_set_gdate(&d, 8, 3, 2024);                   // the Friday before
    combined = -1;
    EXPECT_EQ(ovrin_get_parasha(&d, 0, &combined), 0);
    EXPECT_EQ(combined, 0);
    combined = -1;
    EXPECT_EQ(ovrin_get_parasha(nullptr, 0, &combined), 0);
    EXPECT_EQ(combined, 0);
    ovrin_set_gdate(&d, 14, 3, 2026);
    for (int32_t bad : {OVRIN_JD_MIN - 7, OVRIN_JD_MAX + 7, INT32_MIN, INT32_MAX}) {
        OvrinDate out = d;
        out.julian_day = bad;
        EXPECT_EQ(ovrin_get_parasha(&out, 0, nullptr), 0) << bad;
        EXPECT_EQ(ovrin_get_omer(&out), 0) << bad;
    }
}

TEST(Omer, FromTheSixteenthOfNisanToTheFifthOfSivan) {
    const struct {
        int32_t day, month;
        int omer;
    } cases[] = {
        {15, 7, 0},  {16, 7, 1}, {30, 7, 15}, {1, 8, 16}, {18, 8, 33},
        {29, 8, 44}, {1, 9, 45}, {5, 9, 49},  {6, 9, 0},  {16, 1, 0},
    };
    for (int32_t year : {5784, 5785}) {  // a leap year and a common year
        for (const auto &c : cases) {
            OvrinDate d;
            ovrin_set_hebrew_date(&d, c.day, c.month, year);
            EXPECT_EQ(ovrin_get_omer(&d), c.omer) << c.day << "/" << c.month << "/" << year;
        }
    }
    EXPECT_EQ(ovrin_get_omer(nullptr), 0);
}

}  // namespace
