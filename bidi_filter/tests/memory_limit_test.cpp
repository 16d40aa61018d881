// Under an address-space limit the filter either writes everything or
// stops with "not enough memory for width N." and status 2 after whole
// lines: never a crash, at every limit from too small for the buffers to
// enough for every segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_files.h"

namespace {

const std::string shalom = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
const std::string qamats = "\xd6\xb8";

std::string repeated(const std::string &piece, size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; i++)
        text += piece;
    return text;
}

suite_test::RunResult run_limited(const std::vector<std::string> &arguments,
                                  const std::string &input, long limit) {
    suite_test::RunOptions options;
    options.args = arguments;
    options.input = input;
    options.program_name = "visorder";
    options.address_space_limit = limit;
    return suite_test::Run("visorder", options);
}

struct limit_case {
    const char *name;
    std::string width;
    std::string input;
    bool small_limits_refuse_the_width;  // the lowest limits leave no room for the buffers
    bool needs_more_than_the_buffers;    // the long segment needs memory of its own
};

// What one sweep saw.
struct outcomes {
    int complete = 0;         // everything written
    int nothing_written = 0;  // the buffers for the width could not be had
    int stopped_after_lines = 0;
};

outcomes sweep(const limit_case &c) {
    outcomes seen;
    suite_test::RunResult full = run_limited({"-w", c.width}, c.input, 0);
    EXPECT_EQ(full.status, 0) << c.name << ": " << full.err;
    const std::string message = "visorder: not enough memory for width " + c.width + ".\n";
    for (long megabytes :
         {4, 8, 12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 256, 384}) {
        suite_test::RunResult result = run_limited({"-w", c.width}, c.input, megabytes << 20);
        SCOPED_TRACE(std::string(c.name) + " under " + std::to_string(megabytes) + " MB");
        EXPECT_EQ(result.signal, 0);
        if (result.status == 0) {
            EXPECT_TRUE(result.out == full.out);
            seen.complete++;
            continue;
        }
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, message);
        // Whole lines of the complete output, and not all of them.
        EXPECT_LT(result.out.size(), full.out.size());
        EXPECT_TRUE(full.out.compare(0, result.out.size(), result.out) == 0);
        EXPECT_TRUE(result.out.empty() || result.out.back() == '\n');
        if (result.out.empty())
            seen.nothing_written++;
        else
            seen.stopped_after_lines++;
    }
    return seen;
}

TEST(VisorderMemoryLimit, EveryLimitGivesTheWholeOutputOrTheMessage) {
    const limit_case cases[] = {
        // One long mixed line with bracket pairs and a vowel point, so that
        // every step of fribidi's reordering runs, after two short lines.
        {"LongMixedLine", "400000",
         "abc\n" + shalom + "\n" + repeated("(" + shalom + qamats + " abc) 12 ", 20000) +
             "\nafter\n",
         true, true},
        // The same without the point: reordered without fribidi's run lists.
        {"LongLineOfLettersNumbersAndBrackets", "400000",
         "abc\n" + shalom + "\n" + repeated("(" + shalom + " abc) 12 ", 20000) + "\nafter\n", true,
         false},
        // Letters with many marks each: the segment outgrows the buffers
        // taken for the width.
        {"LettersWithManyMarks", "100000",
         "abc\n" + shalom + "\n" + repeated(shalom.substr(0, 2) + repeated(qamats, 20), 100000) +
             "\nafter\n",
         false, true},
    };
    for (const limit_case &c : cases) {
        outcomes seen = sweep(c);
        // The limits reach from too small for the buffers, through room for
        // the buffers but not for the long segment, to enough for all.
        if (c.small_limits_refuse_the_width) {
            EXPECT_GT(seen.nothing_written, 0) << c.name;
        }
        if (c.needs_more_than_the_buffers) {
            EXPECT_GT(seen.stopped_after_lines, 0) << c.name;
        } else {
            EXPECT_EQ(seen.stopped_after_lines, 0) << c.name;
        }
        EXPECT_GT(seen.complete, 0) << c.name;
    }
}

// One letter followed by a flood of code points that take no column: the
// flood goes on in further lines rather than into one segment of its size,
// so it takes memory for the width, and nothing is lost.
TEST(VisorderMemoryLimit, FloodOfZeroWidthCodePointsTakesMemoryForTheWidth) {
    const std::string right_to_left_mark = "\xe2\x80\x8f";
    for (const std::string &flood : {qamats, right_to_left_mark}) {
        std::string input = shalom.substr(0, 2) + repeated(flood, 10000000) + "\n";
        suite_test::RunResult result = run_limited({"-w", "80"}, input, 64L << 20);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // The lines hold the letter and the marks (the controls are not
        // written), right-aligned.
        std::string written;
        for (char c : result.out)
            if (c != ' ' && c != '\n')
                written += c;
        EXPECT_TRUE(written ==
                    (flood == qamats ? input.substr(0, input.size() - 1) : shalom.substr(0, 2)));
        EXPECT_GT(std::count(result.out.begin(), result.out.end(), '\n'), 1000);
    }
}

// Widths whose buffers cannot be had end with the message and status 2
// before anything is written; the sizes must not wrap around.
TEST(VisorderMemoryLimit, UnservableWidthIsReportedCleanly) {
    const std::string message = "visorder: not enough memory for width 2000000000.\n";
    suite_test::RunResult from_option = run_limited({"-w", "2000000000"}, "abc\n", 512L << 20);
    EXPECT_EQ(from_option.err, message);
    EXPECT_EQ(from_option.out, "");
    EXPECT_EQ(from_option.status, 2);

    suite_test::RunOptions options;
    options.input = "abc\n";
    options.program_name = "visorder";
    options.environment["COLUMNS"] = "2000000000";
    options.address_space_limit = 512L << 20;
    suite_test::RunResult from_columns = suite_test::Run("visorder", options);
    EXPECT_EQ(from_columns.err, message);
    EXPECT_EQ(from_columns.out, "");
    EXPECT_EQ(from_columns.status, 2);
}

TEST(VisorderMemoryLimit, LargestWidthWorksOrFailsCleanly) {
    suite_test::RunResult result = run_limited({"-w", "2147483647"}, "abc\n", 0);
    if (result.status == 0) {
        EXPECT_EQ(result.out, "abc\n");
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "visorder: not enough memory for width 2147483647.\n");
    }
}

}  // namespace
