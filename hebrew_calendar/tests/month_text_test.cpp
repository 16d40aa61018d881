// Text months: title lines, weekday row, the six-week grid, today in bold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

const std::string bold = "\033[1m";
const std::string unbold = "\033[m";

std::string text_month(const std::string &month, const std::string &year,
                       const std::string &today = "2026-09-14", bool diaspora = false) {
    std::vector<std::string> args;
    if (diaspora)
        args.push_back("-d");
    args.push_back(month);
    args.push_back(year);
    suite_test::RunOptions settings = QuilmOn(today);
    suite_test::RunResult r = RunQuilm(args, settings);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    return r.out;
}

// September 2026 with 14 September as today: Elul 5786 into Tishrei 5787,
// Rosh Hashana on a Saturday, Tzom Gedaliah today, Sukkot in the fifth week.
const char september_2026[] =
    "September 2026\n"
    "Elul-Tishrei ה׳תשפ״ו\n"
    "Sun\tMon\tTue\tWed\tThu\tFri\tSat\n"
    "\t\t 1/י״ט\t 2/כ׳\t 3/כ״א\t 4/כ״ב\t 5/כ״ג\n"
    " 6/כ״ד\t 7/כ״ה\t 8/כ״ו\t 9/כ״ז\t10/כ״ח\t11/כ״ט\t12+א׳\n"
    "13+ב׳\t\033[1m14-ג׳\033[m\t15/ד׳\t16/ה׳\t17/ו׳\t18/ז׳\t19/ח׳\n"
    "20/ט׳\t21+י׳\t22/י״א\t23/י״ב\t24/י״ג\t25/י״ד\t26+ט״ו\n"
    "27*ט״ז\t28*י״ז\t29*י״ח\t30*י״ט\t\t\t\n"
    "\t\t\t\t\t\t\n"
    "\n";

TEST(QuilmTextMonth, SeptemberTwentyTwentySixByteForByte) {
    EXPECT_EQ(text_month("9", "2026"), september_2026);
}

TEST(QuilmTextMonth, DiasporaFlagReachesTheHolidayLookup) {
    std::string israel = text_month("9", "2026");
    std::string diaspora = text_month("9", "2026", "2026-09-14", true);
    // 16 Tishrei is Chol HaMoed in Israel and the second day of Sukkot abroad.
    EXPECT_NE(israel.find("27*ט״ז\t"), std::string::npos);
    EXPECT_NE(diaspora.find("27+ט״ז\t"), std::string::npos);
    std::string expected = israel;
    expected.replace(expected.find("27*"), 3, "27+");
    EXPECT_EQ(diaspora, expected);
}

struct GridCase {
    const char *month;
    const char *year;
    int weeks_with_days;  // the remaining week lines are six tabs and nothing else
    const char *last_line_with_days;
};

TEST(QuilmTextMonth, GridAlwaysHasSixWeekLinesOfSevenFields) {
    const GridCase cases[] = {
        // 1 February 2026 is a Sunday: four weeks.
        {"2", "2026", 4, "22/ה׳\t23/ו׳\t24/ז׳\t25/ח׳\t26/ט׳\t27/י׳\t28/י״א"},
        // 1 January 2026 is a Thursday: five weeks.
        {"1", "2026", 5, "25/ז׳\t26/ח׳\t27/ט׳\t28/י׳\t29/י״א\t30/י״ב\t31/י״ג"},
        // 1 August 2026 is a Saturday: the 30th and 31st in the sixth week.
        {"8", "2026", 6, "30/י״ז\t31/י״ח\t\t\t\t\t"},
    };
    for (const GridCase &c : cases) {
        std::vector<std::string> lines = suite_test::SplitLines(text_month(c.month, c.year));
        ASSERT_EQ(lines.size(), 10u) << c.month;  // title, title, weekdays, 6 weeks, empty
        EXPECT_EQ(lines[9], "");
        for (int week = 0; week < 6; week++) {
            const std::string &line = lines[3 + week];
            EXPECT_EQ(suite_test::CountOf(line, "\t"), 6u) << c.month << " week " << week;
            if (week >= c.weeks_with_days) {
                EXPECT_EQ(line, "\t\t\t\t\t\t");
            }
        }
        EXPECT_EQ(lines[2 + c.weeks_with_days], c.last_line_with_days) << c.month;
    }
}

// The library's range begins on 16 September of year 0 (1 Tishrei 3761):
// the days before it are left empty instead of repeating the first one.
TEST(QuilmTextMonth, DaysBeforeTheCalendarRangeAreEmpty) {
    std::vector<std::string> lines = suite_test::SplitLines(text_month("9", "0"));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[3], "\t\t\t\t\t\t16+א׳");
    EXPECT_EQ(lines[4].substr(0, 8), "17+ב׳\t");
}

struct TitleCase {
    const char *month;
    const char *year;
    const char *hebrew_title;
};

TEST(QuilmTextMonth, HebrewTitleComparesTheFirstWithTheFirstOfTheNextMonth) {
    const TitleCase cases[] = {
        {"9", "2026", "Elul-Tishrei ה׳תשפ״ו"},
        // 1 November 2027 is 1 Heshvan and 1 December 2027 is 1 Kislev: the
        // title ends with Kislev, none of whose days is in November.
        {"11", "2027", "Heshvan-Kislev ה׳תשפ״ח"},
        // December against 1 January of the next year (2 Tevet 5788).
        {"12", "2027", "Kislev-Tevet ה׳תשפ״ח"},
        // 1 December 2024 is 30 Heshvan 5785 and 1 January 2025 is 1 Tevet:
        // Kislev, which lies between, is not named.
        {"12", "2024", "Heshvan-Tevet ה׳תשפ״ה"},
        // 1 January 2033 is 1 Shevat; 1 January 2032 was in Tevet, so this
        // tells the next year's January from the same year's.
        {"12", "2032", "Kislev-Shevat ה׳תשצ״ג"},
        // 1 February and 1 March 2014 both lie in Adar I 5774: one name.
        {"2", "2014", "Adar I ה׳תשע״ד"},
        // A whole thousand: the year 5000 is its letter and geresh alone.
        {"1", "1240", "Tevet-Shevat ה׳"},
    };
    for (const TitleCase &c : cases) {
        std::vector<std::string> lines = suite_test::SplitLines(text_month(c.month, c.year));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.hebrew_title) << c.month << "/" << c.year;
    }
}

TEST(QuilmTextMonth, TodayIsBoldOnlyInsideItsOwnMonth) {
    // 3 September 2026 lies in the trailing cells of August's grid.
    std::string august = text_month("8", "2026", "2026-09-03");
    EXPECT_EQ(august.find('\033'), std::string::npos);
    std::string september = text_month("9", "2026", "2026-09-03");
    EXPECT_EQ(suite_test::CountOf(september, bold), 1u);
    EXPECT_NE(september.find("\t" + bold + " 3/כ״א" + unbold + "\t"), std::string::npos);
    // 30 August lies in the leading cells of September's grid.
    EXPECT_EQ(text_month("9", "2026", "2026-08-30").find('\033'), std::string::npos);
    // Months of another year are not marked.
    EXPECT_EQ(text_month("9", "2025", "2026-09-03").find('\033'), std::string::npos);
}

TEST(QuilmTextMonth, YearAboveThreeThousandIsHebrew) {
    const suite_test::RunOptions day = QuilmOn("2026-09-14");
    std::string gregorian = RunQuilm({"3000"}, day).out;
    EXPECT_EQ(gregorian.rfind("January 3000\n", 0), 0u);
    EXPECT_NE(gregorian.find("\nDecember 3000\n"), std::string::npos);
    std::string hebrew = RunQuilm({"3001"}, day).out;
    EXPECT_EQ(suite_test::CountOf(hebrew, "Sun\tMon"), 12u);
    EXPECT_EQ(hebrew.find(" 3000\n"), std::string::npos);
    EXPECT_EQ(hebrew.find(" 3001\n"), std::string::npos);

    // 1 Tishrei 5787 is 12 September 2026: its month is September.
    EXPECT_EQ(text_month("1", "5787"), september_2026);
}

std::vector<std::string> gregorian_titles(const std::string &output) {
    std::vector<std::string> titles;
    std::vector<std::string> lines = suite_test::SplitLines(output);
    for (size_t i = 0; i + 2 < lines.size(); i++) {
        if (lines[i + 2].rfind("Sun\t", 0) == 0)
            titles.push_back(lines[i]);
    }
    return titles;
}

TEST(QuilmTextMonth, HebrewYearPrintsTheMonthOfEachFirstDay) {
    const suite_test::RunOptions day = QuilmOn("2026-09-14");
    // 5787 is a leap year: month 6 is Adar I, and Adar II is not printed.
    const std::vector<std::string> months_5787 = {
        "September 2026", "October 2026",  "November 2026", "December 2026",
        "January 2027",   "February 2027", "April 2027",    "May 2027",
        "June 2027",      "July 2027",     "August 2027",   "September 2027"};
    EXPECT_EQ(gregorian_titles(RunQuilm({"5787"}, day).out), months_5787);
    // Kislev and Tevet 5788 both begin in December 2027, which prints twice.
    const std::vector<std::string> months_5788 = {"October 2027",  "November 2027", "December 2027",
                                                  "December 2027", "January 2028",  "February 2028",
                                                  "March 2028",    "April 2028",    "May 2028",
                                                  "June 2028",     "July 2028",     "August 2028"};
    std::string output = RunQuilm({"5788"}, day).out;
    EXPECT_EQ(gregorian_titles(output), months_5788);
    EXPECT_EQ(text_month("3", "5788"), text_month("4", "5788"));
    EXPECT_EQ(text_month("3", "5788"), text_month("12", "2027"));
}

TEST(QuilmTextMonth, HebrewNamesUnderAHebrewLocale) {
    if (!suite_test::LocaleAvailable("he_IL.UTF-8"))
        GTEST_SKIP() << "locale he_IL.UTF-8 not generated";
    const suite_test::RunOptions hebrew = QuilmOn("2026-09-14", "he_IL.UTF-8");
    std::vector<std::string> lines = suite_test::SplitLines(RunQuilm({"9", "2026"}, hebrew).out);
    ASSERT_EQ(lines.size(), 10u);
    // Weekday letters with geresh: four bytes each, so "%3s" neither pads nor cuts.
    EXPECT_EQ(lines[2], "א׳\tב׳\tג׳\tד׳\tה׳\tו׳\tש׳");
    for (int line = 0; line < 2; line++) {
        EXPECT_NE(lines[line], suite_test::SplitLines(september_2026)[line]);
        EXPECT_NE(lines[line].find("\xd7"), std::string::npos) << lines[line];
        for (char c : lines[line])
            EXPECT_FALSE(c >= 'A' && c <= 'z') << lines[line];
    }
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), " 2026");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 15), " ה׳תשפ״ו");
    // The grid does not depend on the language.
    for (int line = 3; line < 10; line++)
        EXPECT_EQ(lines[line], suite_test::SplitLines(september_2026)[line]);
}

}  // namespace
