// The runner every suite relies on, checked with the shell as the program.
#include "program_run.h"

#include <gtest/gtest.h>

#include <csignal>

#include "test_files.h"

using suite_test::RunOptions;
using suite_test::RunProgram;

namespace {

// With no arguments after the script, the shell takes $0 from argv[0], which lets a test observe
// program_name.
RunOptions Shell(const std::string &script) {
    RunOptions options;
    options.args = {"-c", script};
    return options;
}

TEST(RunProgram, CollectsStreamsStatusAndSignal) {
    RunOptions options = Shell("cat; echo err >&2; exit 3");
    // The explicit length keeps the zero byte and what follows it; a plain literal would end after
    // "in".
    options.input = std::string("in\0put\n", 7);
    suite_test::RunResult result = RunProgram("/bin/sh", options);
    EXPECT_EQ(result.out, std::string("in\0put\n", 7));
    EXPECT_EQ(result.err, "err\n");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.signal, 0);

    // The shell signals itself, so there is no exit status to report.
    suite_test::RunResult killed = RunProgram("/bin/sh", Shell("kill -TERM $$"));
    EXPECT_EQ(killed.status, -1);
    EXPECT_EQ(killed.signal, SIGTERM);
}

TEST(RunProgram, SetsTheChildsSurroundings) {
    // Set in the test process only to show that the child does not inherit it.
    setenv("SUITE_SUPPORT_LEAK", "1", 1);
    RunOptions options = Shell(
        "echo \"$LC_ALL $TZ ${SUITE_SUPPORT_LEAK-unset} ${EXTRA-unset} $0\"; pwd; ulimit -v; "
        "[ -t 1 ] && stty size <&1");
    options.locale = "C";
    options.environment = {{"EXTRA", "x"}, {"TZ", std::nullopt}};
    options.program_name = "name";
    options.directory = "/";
    options.terminal_columns = 33;
    options.address_space_limit = 512L << 20;
    suite_test::RunResult result = RunProgram("/bin/sh", options);
    // The two blanks after "C" surround the removed TZ. 512 MiB appears as 524288 because ulimit
    // counts KiB, and 24 is the fixed row count of the terminal beside the requested 33 columns.
    EXPECT_EQ(result.out, "C  unset x name\n/\n524288\n24 33\n");
}

TEST(RunProgram, FixesTodayAndWritesStandardOutputToAFile) {
    if (!suite_test::CommandExists("faketime"))
        GTEST_SKIP() << "faketime is not installed";
    RunOptions options = Shell("date +%F");
    options.today = "2031-02-03";
    options.stdout_path = suite_test::TempPath("today");
    suite_test::RunResult result = RunProgram("/bin/sh", options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(suite_test::ReadFile(options.stdout_path), "2031-02-03\n");
}

TEST(TestFiles, SplitsAndCounts) {
    EXPECT_EQ(suite_test::SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(suite_test::SplitLines("a\n"), (std::vector<std::string>{"a"}));
    // Matches do not overlap; counting at every position would give 3.
    EXPECT_EQ(suite_test::CountOf("aaaa", "aa"), 2u);
    // An empty needle counts as absent.
    EXPECT_EQ(suite_test::CountOf("abc", ""), 0u);
}

}  // namespace
