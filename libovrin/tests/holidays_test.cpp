// Holiday rules over whole Hebrew years: every holiday comes the right
// number of times in each schedule, on the days its rule allows, and the
// rules with exceptions (Chanukah's end, the Israeli days and their first
// years) hold.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ovrin.h"

namespace {

using Counts = std::array<int, OVRIN_HOLYDAY_COUNT>;

// The records of every day of a Hebrew year, in order.
std::vector<OvrinDate> days_of_year(int32_t year) {
    std::vector<OvrinDate> days;
    OvrinDate d;
    ovrin_set_hebrew_date(&d, 1, 1, year);
    int32_t first = d.julian_day, length = d.hebrew_year_length;
    for (int32_t jd = first; jd < first + length; ++jd) {
        ovrin_set_jd(&d, jd);
        days.push_back(d);
    }
    return days;
}

Counts expected_counts(int32_t year, bool diaspora) {
    Counts c{};
    for (int code = 1; code < OVRIN_HOLYDAY_COUNT; ++code)
        c[code] = 1;
    c[OVRIN_SUKKOT_II] = c[OVRIN_SIMCHAT_TORAH] = c[OVRIN_PESACH_II] = c[OVRIN_PESACH_VIII] =
        c[OVRIN_SHAVUOT_II] = diaspora ? 1 : 0;
    c[OVRIN_CHOL_HAMOED_SUKKOT] = c[OVRIN_CHOL_HAMOED_PESACH] = diaspora ? 4 : 5;
    c[OVRIN_CHANUKAH] = 8;
    c[OVRIN_YOM_HASHOAH] = year >= 5711 ? 1 : 0;
    c[OVRIN_YOM_HAZIKARON] = c[OVRIN_YOM_HAATZMAUT] = year >= 5708 ? 1 : 0;
    c[OVRIN_YOM_YERUSHALAYIM] = year >= 5727 ? 1 : 0;
    c[OVRIN_ROSH_CHODESH] = -1;  // counted separately
    return c;
}

TEST(Holidays, EachYearHasEveryHolidayOnAnAllowedDay) {
    for (int32_t year = 5650; year <= 6150; ++year) {
        std::vector<OvrinDate> days = days_of_year(year);
        for (int diaspora = 0; diaspora <= 1; ++diaspora) {
            Counts seen{};
            int new_months = 0, thirtieths = 0, chanukah_first = -1, chanukah_last = -1;
            for (size_t i = 0; i < days.size(); ++i) {
                const OvrinDate &d = days[i];
                int code = ovrin_get_holyday(&d, diaspora);
                ASSERT_GE(code, 0);
                ASSERT_LT(code, OVRIN_HOLYDAY_COUNT);
                seen[code] += 1;
                if (d.hebrew_day == 1 && d.hebrew_month != 1)
                    ++new_months;
                if (d.hebrew_day == 30)
                    ++thirtieths;
                if (code == OVRIN_CHANUKAH) {
                    if (chanukah_first < 0)
                        chanukah_first = static_cast<int>(i);
                    chanukah_last = static_cast<int>(i);
                }
                // Fasts and memorial days never fall on the Sabbath; the
                // Israeli days are kept off Friday and Saturday.
                switch (code) {
                    case OVRIN_TZOM_GEDALIAH:
                    case OVRIN_SHIVA_ASAR_BTAMMUZ:
                    case OVRIN_TISHA_BAV:
                        EXPECT_NE(d.weekday, 7) << year;
                        break;
                    case OVRIN_TAANIT_ESTHER:
                    case OVRIN_YOM_HASHOAH:
                    case OVRIN_YOM_HAATZMAUT:
                        EXPECT_TRUE(d.weekday != 6 && d.weekday != 7) << year << " code " << code;
                        break;
                    case OVRIN_YOM_HAZIKARON:
                        if (year >= 5764) {
                            EXPECT_TRUE(d.weekday >= 2 && d.weekday <= 4) << year;
                        }
                        break;
                    case OVRIN_PURIM:
                        EXPECT_EQ(d.hebrew_month, d.hebrew_year_length > 355 ? 14 : 6) << year;
                        EXPECT_EQ(d.hebrew_day, 14);
                        break;
                }
                if (code != 0) {
                    EXPECT_TRUE(ovrin_get_holyday_type(code) >= 1 &&
                                ovrin_get_holyday_type(code) <= 3);
                }
            }
            Counts want = expected_counts(year, diaspora != 0);
            for (int code = 1; code < OVRIN_HOLYDAY_COUNT; ++code) {
                if (code != OVRIN_ROSH_CHODESH) {
                    EXPECT_EQ(seen[code], want[code])
                        << year << (diaspora ? " diaspora " : " Israel ")
                        << ovrin_get_holyday_string(code, 0);
                }
            }
            // Rosh Chodesh: every new month but Tishrei and every 30th, less
            // 30 Kislev and 1 Tevet, which are Chanukah.
            bool kislev_long = days[0].hebrew_year_length % 10 != 3;
            EXPECT_EQ(seen[OVRIN_ROSH_CHODESH], new_months + thirtieths - 1 - (kislev_long ? 1 : 0))
                << year;
            EXPECT_EQ(chanukah_last - chanukah_first, 7) << year;
        }
    }
}

struct HebrewCase {
    int32_t day, month, year;
    int diaspora;
    int code;
};

TEST(Holidays, RulesWithExceptions) {
    const HebrewCase cases[] = {
        // Chanukah ends on 3 Tevet when Kislev has 29 days (5601 is a 353-day year).
        {3, 4, 5601, 0, OVRIN_CHANUKAH},
        {4, 4, 5601, 0, OVRIN_NO_HOLYDAY},
        {1, 4, 5601, 0, OVRIN_CHANUKAH},
        {3, 4, 5785, 0, OVRIN_NO_HOLYDAY},
        {30, 3, 5785, 1, OVRIN_CHANUKAH},
        // The Israeli days start in their years.
        {5, 8, 5707, 0, OVRIN_NO_HOLYDAY},
        {4, 8, 5707, 0, OVRIN_NO_HOLYDAY},
        {3, 8, 5708, 0, OVRIN_YOM_HAZIKARON},  // 15 Nisan 5708 was a Saturday
        {4, 8, 5708, 1, OVRIN_YOM_HAATZMAUT},
        {27, 7, 5710, 0, OVRIN_NO_HOLYDAY},
        {28, 8, 5726, 0, OVRIN_NO_HOLYDAY},
        {28, 8, 5727, 0, OVRIN_YOM_YERUSHALAYIM},
        // 15 Nisan on a Tuesday: Yom HaZikaron on 4 Iyar before 5764, on 5 Iyar from then.
        {4, 8, 5757, 0, OVRIN_YOM_HAZIKARON},
        {5, 8, 5757, 0, OVRIN_YOM_HAATZMAUT},
        {4, 8, 5764, 0, OVRIN_NO_HOLYDAY},
        {5, 8, 5764, 0, OVRIN_YOM_HAZIKARON},
        {6, 8, 5764, 0, OVRIN_YOM_HAATZMAUT},
        // Adar I has no Purim; its 30th is Rosh Chodesh.
        {14, 13, 5784, 0, OVRIN_NO_HOLYDAY},
        {30, 13, 5784, 0, OVRIN_ROSH_CHODESH},
        {14, 14, 5784, 1, OVRIN_PURIM},
        // Rosh Hashana is no Rosh Chodesh; 30 Tishrei is.
        {1, 1, 5785, 0, OVRIN_ROSH_HASHANA_I},
        {30, 1, 5785, 0, OVRIN_ROSH_CHODESH},
    };
    for (const HebrewCase &c : cases) {
        OvrinDate d;
        ASSERT_EQ(ovrin_set_hebrew_date(&d, c.day, c.month, c.year), 1);
        EXPECT_EQ(ovrin_get_holyday(&d, c.diaspora), c.code)
            << c.day << "/" << c.month << "/" << c.year << " got "
            << ovrin_get_holyday_string(ovrin_get_holyday(&d, c.diaspora), 0);
    }
    OvrinDate d;
    ovrin_set_hebrew_date(&d, 15, 7, 5757);
    EXPECT_EQ(d.weekday, 3);  // the 5757 case above is a Tuesday Pesach
    ovrin_set_hebrew_date(&d, 15, 7, 5764);
    EXPECT_EQ(d.weekday, 3);
}

TEST(Holidays, TypesAndBadInput) {
    EXPECT_EQ(ovrin_get_holyday_type(OVRIN_NO_HOLYDAY), 0);
    EXPECT_EQ(ovrin_get_holyday_type(OVRIN_YOM_KIPPUR), 1);
    EXPECT_EQ(ovrin_get_holyday_type(OVRIN_CHANUKAH), 2);
    EXPECT_EQ(ovrin_get_holyday_type(OVRIN_TISHA_BAV), 3);
    EXPECT_EQ(ovrin_get_holyday_type(OVRIN_YOM_HAZIKARON), 3);
    EXPECT_EQ(ovrin_get_holyday_type(OVRIN_ROSH_CHODESH), 2);
    for (int32_t bad : {-1, int32_t{OVRIN_HOLYDAY_COUNT}, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(ovrin_get_holyday_type(bad), 0);
        EXPECT_STREQ(ovrin_get_holyday_string(bad, 0), "");
    }
    EXPECT_EQ(ovrin_get_holyday(nullptr, 0), 0);
    // A record that no set call made gives no holiday and no fault.
    OvrinDate junk{};
    EXPECT_EQ(ovrin_get_holyday(&junk, 0), 0);
    junk = OvrinDate{INT32_MAX, INT32_MIN, INT32_MAX, 0, 0, 0, INT32_MIN, 384, 9, 0, 0};
    EXPECT_EQ(ovrin_get_holyday(&junk, 1), 0);
    junk = OvrinDate{15, 1, 5785, 0, 0, 0, 5, 999, 1, 0, 0};
    EXPECT_EQ(ovrin_get_holyday(&junk, 0), 0);
    // The diaspora flag is 0 or anything else.
    ovrin_set_hebrew_date(&junk, 16, 1, 5785);
    EXPECT_EQ(ovrin_get_holyday(&junk, -7), OVRIN_SUKKOT_II);
}

}  // namespace
