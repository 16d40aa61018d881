// The command line: options, operands, the usage text and the exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

const suite_test::RunOptions on_day = QuilmOn("2026-09-14");

// The usage text is the program's own: every usage case writes the same text
// as -s does, which starts with the program's name and names the invoked path.
const char usage_first_line[] = "quilm - example program for libovrin";

size_t month_count(const std::string &text_output) {
    // Every text month has one weekday row.
    return suite_test::CountOf(text_output, "Sun\tMon\tTue\tWed\tThu\tFri\tSat\n");
}

struct UsageCase {
    std::vector<std::string> args;
    bool parser_message;  // the option parser complains on standard error
};

TEST(QuilmCommandLine, EveryUsageCaseWritesUsageAndEndsWithZero) {
    const UsageCase cases[] = {
        {{"-s"}, false},          {{"-h", "-s", "9", "2026"}, false},
        {{"-x"}, true},           {{"-hx", "9", "2026"}, true},
        {{"0"}, false},           {{"--", "-5"}, false},
        {{"-5"}, true},  // read as an option letter
        {{"word"}, false},        {{"-h", "word"}, false},
        {{"1", "2", "3"}, false}, {{"-h", "9", "2026", "7"}, false},
    };
    const std::string usage = RunQuilm({"-s"}, on_day).out;
    std::vector<std::string> lines = suite_test::SplitLines(usage);
    ASSERT_GE(lines.size(), 3u) << usage;
    EXPECT_EQ(lines[0], usage_first_line);
    EXPECT_EQ(lines[2].rfind("USAGE: " + suite_test::ProgramPath("quilm") + " ", 0), 0u) << usage;
    for (const UsageCase &c : cases) {
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        suite_test::RunResult r = RunQuilm(c.args, on_day);
        EXPECT_EQ(r.status, 0) << shown;
        EXPECT_EQ(r.out, usage) << shown;
        EXPECT_EQ(!r.err.empty(), c.parser_message) << shown << ": " << r.err;
    }
}

TEST(QuilmCommandLine, NoOperandsPrintsTheCurrentMonth) {
    suite_test::RunResult now = RunQuilm({}, on_day);
    EXPECT_EQ(now.status, 0);
    EXPECT_EQ(now.out, RunQuilm({"9", "2026"}, on_day).out);
    EXPECT_EQ(now.out.rfind("September 2026\n", 0), 0u) << now.out;
    EXPECT_EQ(month_count(now.out), 1u);
}

TEST(QuilmCommandLine, OneYearOrMonthZeroPrintsTwelveMonths) {
    suite_test::RunResult year = RunQuilm({"2026"}, on_day);
    EXPECT_EQ(year.status, 0);
    EXPECT_EQ(month_count(year.out), 12u);
    EXPECT_EQ(year.out.rfind("January 2026\n", 0), 0u);
    EXPECT_NE(year.out.find("\nDecember 2026\n"), std::string::npos);
    EXPECT_EQ(year.out, RunQuilm({"0", "2026"}, on_day).out);
}

TEST(QuilmCommandLine, OperandsAreReadAsAtoiReadsThem) {
    const std::string september = RunQuilm({"9", "2026"}, on_day).out;
    const std::vector<std::string> same[] = {
        {"9x", "2026abc"}, {" 9", "+2026"}, {"09", "2026.5"}, {"9", " 2026 years"}};
    for (const auto &args : same) {
        EXPECT_EQ(RunQuilm(args, on_day).out, september) << args[0] << " " << args[1];
    }
    EXPECT_EQ(RunQuilm({"2026abc"}, on_day).out, RunQuilm({"2026"}, on_day).out);
}

TEST(QuilmCommandLine, OptionsCombineRepeatAndMayFollowTheNumbers) {
    const std::string page = RunQuilm({"-h", "-d", "9", "2026"}, on_day).out;
    EXPECT_EQ(RunQuilm({"-hd", "9", "2026"}, on_day).out, page);
    EXPECT_EQ(RunQuilm({"-hhd", "-d", "9", "2026"}, on_day).out, page);
    EXPECT_EQ(RunQuilm({"9", "2026", "-dh"}, on_day).out, page);
}

TEST(QuilmCommandLine, ExternalSheetFlagAloneChangesNoText) {
    EXPECT_EQ(RunQuilm({"-i", "9", "2026"}, on_day).out, RunQuilm({"9", "2026"}, on_day).out);
    EXPECT_EQ(RunQuilm({"-i", "2026"}, on_day).out, RunQuilm({"2026"}, on_day).out);
}

// The two-operand form hands any numbers to the calendar library, which
// keeps every record valid: a month is printed, nothing breaks.
TEST(QuilmCommandLine, NumbersOutsideTheCalendarStillPrintAMonth) {
    const std::vector<std::string> cases[] = {
        {"13", "2026"},
        {"-3", "2026"},
        {"99999999999", "2026"},
        {"1", "0"},
        {"1", "-2147483648"},
        {"5", "99999999999999999999"},
        {"-20", "5787"},
        {"2147483647", "2147483647"},
        {"0", "-1"},
    };
    for (const auto &args : cases) {
        // "--" ends the options, so that negative numbers are operands.
        suite_test::RunResult r = RunQuilm({"--", args[0], args[1]}, on_day);
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1];
        EXPECT_TRUE(r.err.empty()) << r.err;
        EXPECT_EQ(month_count(r.out), args[0] == "0" ? 12u : 1u) << args[0] << " " << args[1];
    }
    EXPECT_EQ(month_count(RunQuilm({"99999999999"}, on_day).out), 12u);
}

// A write that fails (a full disk, a closed descriptor) is reported once with
// its reason and status 1, for months, a page, the usage text, events and an
// iCalendar file alike.
TEST(QuilmCommandLine, AFailedWriteIsReportedOnce) {
    struct Target {
        const char *name;
        bool closed;  // standard output closed instead of /dev/full
        const char *reason;
    };
    const Target targets[] = {{"/dev/full", false, "No space left on device"},
                              {"closed descriptor", true, "Bad file descriptor"}};
    const std::vector<std::string> runs[] = {
        {"9", "2026"}, {"-h", "2026"}, {"-s"}, {"-e", "-L", "Jerusalem", "2026"}, {"-c", "5787"}};
    for (const Target &target : targets) {
        for (const auto &args : runs) {
            suite_test::RunOptions options = on_day;
            suite_test::RunResult r;
            if (target.closed) {
                // Without faketime, whose preloaded library would take the
                // free descriptor 1 for a file of its own.
                options.today.clear();
                options.args = {"-c", "exec \"$0\" \"$@\" >&-", suite_test::ProgramPath("quilm")};
                options.args.insert(options.args.end(), args.begin(), args.end());
                r = suite_test::RunProgram("/bin/sh", options);
            } else {
                options.stdout_path = target.name;
                r = RunQuilm(args, options);
            }
            EXPECT_EQ(r.status, 1) << target.name << " " << args[0];
            EXPECT_EQ(r.err, std::string("quilm: write error: ") + target.reason + "\n")
                << target.name << " " << args[0];
        }
    }
}

}  // namespace
