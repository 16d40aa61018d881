// -y: every Gregorian month that a Hebrew year touches, once each, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

const suite_test::RunOptions on_day = QuilmOn("2026-09-14");

struct SpanCase {
    const char *hebrew_year;
    int first_month, first_year;  // the month of 1 Tishrei
    int months;                   // how many it touches
};

TEST(QuilmYearSpan, EveryMonthTheYearTouchesOnceInOrder) {
    const SpanCase cases[] = {
        // A leap year, 12 September 2026 to 1 October 2027: fourteen months.
        {"5787", 9, 2026, 14},
        // 2 October 2027 to 20 September 2028: twelve, December 2027 once
        // (without -y it prints twice).
        {"5788", 10, 2027, 12},
        // 3 October 2024 to 22 September 2025.
        {"5785", 10, 2024, 12},
        // The library's first year begins on 16 September of year 0.
        {"3761", 9, 0, 13},
    };
    for (const SpanCase &c : cases) {
        std::string expected;
        int month = c.first_month;
        int year = c.first_year;
        for (int i = 0; i < c.months; i++) {
            expected += RunQuilm({std::to_string(month), std::to_string(year)}, on_day).out;
            if (++month == 13) {
                month = 1;
                year++;
            }
        }
        suite_test::RunResult r = RunQuilm({"-y", c.hebrew_year}, on_day);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, expected) << c.hebrew_year;
        EXPECT_EQ(RunQuilm({"-y", "0", c.hebrew_year}, on_day).out, expected) << c.hebrew_year;
    }
}

TEST(QuilmYearSpan, OnlyAWholeHebrewYearChanges) {
    const std::vector<std::string> same[] = {{"2026"}, {"9", "2026"}, {"3", "5788"}, {"3000"}};
    for (const auto &args : same) {
        std::vector<std::string> with_span = {"-y"};
        with_span.insert(with_span.end(), args.begin(), args.end());
        EXPECT_EQ(RunQuilm(with_span, on_day).out, RunQuilm(args, on_day).out) << args[0];
    }
    // A page of a whole year holds each month once.
    std::string page = RunQuilm({"-h", "-y", "5787"}, on_day).out;
    EXPECT_EQ(suite_test::CountOf(page, "<table>"), 14u);
    EXPECT_EQ(suite_test::CountOf(page, "<!DOCTYPE"), 1u);
    // The library's last year ends inside October 10000.
    suite_test::RunResult last = RunQuilm({"-y", "13760"}, on_day);
    EXPECT_EQ(last.status, 0);
    EXPECT_NE(last.out.find("\nOctober 10000\n"), std::string::npos);
    EXPECT_EQ(suite_test::CountOf(last.out, "October 10000\n"), 1u);
}

}  // namespace
