// ICU's Hebrew calendar is an independent implementation: every day of the
// range must convert to the same Gregorian and Hebrew dates in both.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ovrin.h"

namespace {

constexpr double kMillisPerDay = 86400000.0;
constexpr int32_t kUnixEpochJd = 2440588;  // 1970-01-01

// ICU counts the Hebrew months 0 Tishrei .. 4 Shevat, 5 Adar I, 6 Adar (II),
// 7 Nisan .. 12 Elul.
int32_t month_from_icu(int32_t month, bool leap) {
    if (month <= 4)
        return month + 1;
    if (month == 5)
        return 13;
    if (month == 6)
        return leap ? 14 : 6;
    return month;
}

class IcuOracle : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        hebrew_.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                    icu::Locale("en@calendar=hebrew"), status));
        gregorian_ = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(),
                                                              icu::Locale("en"), status);
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        // Proleptic Gregorian: no switch to the Julian calendar.
        gregorian_->setGregorianChange(-std::numeric_limits<double>::max(), status);
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }

    // ICU's Julian day of 1 Tishrei.
    int32_t icu_new_year(int32_t year) {
        UErrorCode status = U_ZERO_ERROR;
        hebrew_->clear();
        hebrew_->set(UCAL_EXTENDED_YEAR, year);
        hebrew_->set(UCAL_MONTH, 0);
        hebrew_->set(UCAL_DATE, 1);
        UDate when = hebrew_->getTime(status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return static_cast<int32_t>(std::floor(when / kMillisPerDay)) + kUnixEpochJd;
    }

    std::unique_ptr<icu::Calendar> hebrew_;
    std::unique_ptr<icu::GregorianCalendar> gregorian_;
};

// Facts of the Hebrew calendar computed here, apart from the library: leap
// years of the 19-year cycle, and the weekday of the molad of Tishrei.
bool leap_year(int32_t year) {
    return (7 * static_cast<int64_t>(year) + 1) % 19 < 7;
}

// 1 Sunday .. 7 Saturday, in Hebrew days (from 6 p.m. the evening before).
int32_t molad_of_tishrei_weekday(int32_t year) {
    constexpr int64_t kPartsPerDay = 24 * 1080;
    constexpr int64_t kPartsPerMonth = 29 * kPartsPerDay + 12 * 1080 + 793;
    constexpr int64_t kFirstMolad = 1 * kPartsPerDay + 5 * 1080 + 204;  // Monday 5h 204p
    int64_t months = (235 * static_cast<int64_t>(year) - 234) / 19;
    int64_t molad = kFirstMolad + months * kPartsPerMonth;
    return static_cast<int32_t>(molad / kPartsPerDay % 7) + 1;
}

// ICU 72 tests the rule for a molad on Monday after a leap year against
// the day that the rule "not on Sunday" has already moved a Sunday molad
// to, and so puts those years off once more, to Tuesday: 1 Tishrei 5807 is
// Monday 1 October 2046 (as the reference table has it), ICU gives Tuesday.
// Only those years are excused: a molad of Tishrei on Sunday in a year after
// a leap year, which ICU starts one day late; in ICU the year before it is
// then one day longer and the year itself one day shorter.
bool icu_postpones_twice(int32_t year) {
    return molad_of_tishrei_weekday(year) == 1 && leap_year(year - 1);
}

TEST(HebrewFacts, MoladAndLeapYearsOfKnownYears) {
    // 5787 and 5784 are leap years, 5786 is not; the molad of Tishrei 5785
    // fell on Thursday 3 October 2024, the day of Rosh Hashana (before noon,
    // on a day the rules allow), that of 5807 falls on Sunday.
    EXPECT_TRUE(leap_year(5784));
    EXPECT_TRUE(leap_year(5787));
    EXPECT_FALSE(leap_year(5786));
    EXPECT_EQ(molad_of_tishrei_weekday(5785), 5);
    EXPECT_TRUE(icu_postpones_twice(5807));
}

TEST_F(IcuOracle, NewYearsAgreeButForIcusSecondPostponement) {
    int differing = 0;
    for (int32_t year = 3761; year <= 13760; ++year) {
        OvrinDate ours;
        ASSERT_EQ(ovrin_set_hebrew_date(&ours, 1, 1, year), 1);
        int32_t theirs = icu_new_year(year);
        if (theirs == ours.julian_day)
            continue;
        ++differing;
        EXPECT_TRUE(theirs == ours.julian_day + 1 && ours.weekday == 2 && icu_postpones_twice(year))
            << "1 Tishrei " << year << ": ICU Julian day " << theirs << ", ovrin "
            << ours.julian_day << " (weekday " << ours.weekday << ", molad on weekday "
            << molad_of_tishrei_weekday(year) << ")";
    }
    RecordProperty("icu_differing_years", differing);
}

TEST_F(IcuOracle, EveryDayOfTheRangeAgrees) {
    int failures = 0;
    int32_t skip_until = 0;
    for (int32_t jd = OVRIN_JD_MIN; jd <= OVRIN_JD_MAX && failures < 10; ++jd) {
        OvrinDate d;
        ovrin_set_jd(&d, jd);
        if (d.hebrew_day_of_year == 1 && d.hebrew_year < 13760) {
            // Skip a year that ICU starts late and the year before it, which
            // ICU lengthens (see above); the continuity and reference tests
            // cover them.
            OvrinDate next;
            ovrin_set_hebrew_date(&next, 1, 1, d.hebrew_year + 1);
            if (icu_postpones_twice(d.hebrew_year + 1) &&
                icu_new_year(d.hebrew_year + 1) != next.julian_day)
                skip_until = next.julian_day + next.hebrew_year_length;
        }
        if (jd < skip_until)
            continue;
        UErrorCode status = U_ZERO_ERROR;
        UDate when = (jd - kUnixEpochJd) * kMillisPerDay;
        hebrew_->setTime(when, status);
        gregorian_->setTime(when, status);
        int32_t hy = hebrew_->get(UCAL_EXTENDED_YEAR, status);
        int32_t hm = hebrew_->get(UCAL_MONTH, status);
        int32_t hd = hebrew_->get(UCAL_DATE, status);
        int32_t gy = gregorian_->get(UCAL_EXTENDED_YEAR, status);
        int32_t gm = gregorian_->get(UCAL_MONTH, status) + 1;
        int32_t gd = gregorian_->get(UCAL_DATE, status);
        int32_t weekday = gregorian_->get(UCAL_DAY_OF_WEEK, status);  // 1 Sunday
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        int32_t month = month_from_icu(hm, d.hebrew_year_length > 355);
        if (d.hebrew_year != hy || d.hebrew_month != month || d.hebrew_day != hd ||
            d.gregorian_year != gy || d.gregorian_month != gm || d.gregorian_day != gd ||
            d.weekday != weekday) {
            ADD_FAILURE() << "Julian day " << jd << ": ICU " << gy << "-" << gm << "-" << gd
                          << " = " << hd << "/" << month << "/" << hy << ", ovrin "
                          << d.gregorian_year << "-" << d.gregorian_month << "-" << d.gregorian_day
                          << " = " << d.hebrew_day << "/" << d.hebrew_month << "/" << d.hebrew_year;
            ++failures;
        }
    }
}

}  // namespace
