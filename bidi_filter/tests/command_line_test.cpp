// The command line end to end: options and their messages, the width from
// the terminal, COLUMNS or 80, the output encoding from the locale, the
// file operands and the exit statuses.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_files.h"
#include "visorder_run.h"

namespace {

// Follows the message about an unknown option or a missing argument; width errors come without it.
const std::string usage = "usage: visorder [-plj] [-w width] [file]...\n";

// shin lamed vav final-mem: logical order, and as displayed.
const std::string shalom = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
const std::string shalom_visual = "\xd7\x9d\xd7\x95\xd7\x9c\xd7\xa9";
// The same visual order in ISO 8859-8, with one byte a letter where UTF-8 takes two.
const std::string shalom_visual_iso = "\xed\xe5\xec\xf9";

// The output for one right-to-left line of four letters at `width`.
std::string aligned(int width) {
    // Padding counts columns, not bytes: the letters take 8 bytes but 4 columns, so width 10 gives
    // 6 blanks. `width` must be at least 4, as a negative count would turn into a huge size.
    return std::string(width - 4, ' ') + shalom_visual + "\n";
}

// Runs visorder with `arguments`, named "visorder" in its messages.
suite_test::RunResult run(std::vector<std::string> arguments, suite_test::RunOptions options = {}) {
    options.args = std::move(arguments);
    // A name the caller has set stays, which ProgramNameIsArgvZeroAsInvoked relies on.
    if (options.program_name.empty())
        options.program_name = "visorder";
    return suite_test::Run("visorder", options);
}

// A fresh folder for one test's files.
std::string fresh_folder(const std::string &name) {
    std::string folder = suite_test::TempPath(name);
    std::filesystem::create_directories(folder);
    return folder;
}

// Returns the file's full path, ready to be passed as an operand.
std::string write_file(const std::string &folder, const std::string &name,
                       const std::string &content) {
    std::string path = folder + "/" + name;
    suite_test::WriteFile(path, content);
    return path;
}

// A command line that must be refused, with the exact text expected on standard error.
struct option_error {
    const char *name;
    std::vector<std::string> arguments;
    std::string err;
};

// gtest finds this overload by argument-dependent lookup and shows the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const option_error &c, std::ostream *os) {
    *os << c.name;
}

// An empty fixture that ties the TEST_P body to its table: gtest makes one test of each row.
class OptionError : public testing::TestWithParam<option_error> {};

TEST_P(OptionError, ReportsAndFiltersNothing) {
    suite_test::RunOptions options;
    // A line that would show up on standard output if filtering began before all the options were
    // checked.
    options.input = shalom + "\n";
    suite_test::RunResult result = run(GetParam().arguments, options);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(result.out, "");
    // Status 2 sets a bad command line apart from failures with files or output, which give 1.
    EXPECT_EQ(result.status, 2);
}

// The argument is echoed as it was given, so an empty one leaves just the blank before the full
// stop.
std::string width_message(const char *argument) {
    return std::string("visorder: width argument must be positive: ") + argument + ".\n";
}

// 2147483648 is one more than a signed 32-bit integer holds, and 99999999999999999999 is beyond 64
// bits as well, so it overflows the wider integer types too. The rows that append `usage` need it
// constructed first, which holds because objects of one file are initialized in the order of their
// definitions.
const option_error option_errors[] = {
    {"WidthZero", {"-w", "0"}, width_message("0")},
    {"WidthNegative", {"-w", "-5"}, width_message("-5")},
    {"WidthNotANumber", {"-w", "abc"}, width_message("abc")},
    {"WidthEmpty", {"-w", ""}, width_message("")},
    {"WidthAbove32Bits", {"-w", "2147483648"}, width_message("2147483648")},
    {"WidthFarAbove32Bits", {"-w", "99999999999999999999"}, width_message("99999999999999999999")},
    {"WidthErrorStopsBeforeFiles", {"-w", "x", "/nonexistent"}, width_message("x")},
    {"UnknownOption", {"-x"}, "visorder: invalid option -- 'x'\n" + usage},
    {"WidthWithoutArgument", {"-w"}, "visorder: option requires an argument -- 'w'\n" + usage},
    {"LaterBadOptionStillStops", {"-w", "5", "-q"}, "visorder: invalid option -- 'q'\n" + usage},
};

// The lambda gives the last part of each test's name, as in
// VisorderCommandLine/OptionError.ReportsAndFiltersNothing/WidthZero. gtest wants these unique and
// made of letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(VisorderCommandLine, OptionError, testing::ValuesIn(option_errors),
                         [](const testing::TestParamInfo<option_error> &param) {
                             return std::string(param.param.name);
                         });

TEST(VisorderCommandLine, ProgramNameIsArgvZeroAsInvoked) {
    suite_test::RunOptions options;
    // The whole path must appear in the message, not just its last part; the bad width is there to
    // provoke a message.
    options.program_name = "/some/where/visorder";
    suite_test::RunResult result = run({"-w", "0"}, options);
    EXPECT_EQ(result.err, "/some/where/visorder: width argument must be positive: 0.\n");
    EXPECT_EQ(result.status, 2);
}

// Where the width comes from, seen through the alignment of one
// right-to-left line.
struct width_case {
    const char *name;
    std::vector<std::string> arguments;
    const char *columns;   // COLUMNS, unset when null
    // 0 stands for a terminal that reports no columns, which is not taken as a width.
    int terminal_columns;  // -1: standard output is a file
    int width;
};

void PrintTo(const width_case &c, std::ostream *os) {
    *os << c.name;
}

class Width : public testing::TestWithParam<width_case> {};

// A right-to-left line is padded on its left up to the width, so the count of leading blanks
// reveals the width in use: 26 blanks and 4 letters mean 30.
TEST_P(Width, AlignsAtTheChosenWidth) {
    const width_case &c = GetParam();
    suite_test::RunOptions options;
    options.input = shalom + "\n";
    // Null leaves the entry out, which is not the same as setting COLUMNS to an empty string.
    if (c.columns != nullptr)
        options.environment["COLUMNS"] = c.columns;
    options.terminal_columns = c.terminal_columns;
    suite_test::RunResult result = run(c.arguments, options);
    EXPECT_EQ(result.out, aligned(c.width));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// The order of precedence is -w, the terminal, COLUMNS, then 80. A COLUMNS without a usable number
// falls back to 80 silently, where a bad -w is an error. 4294967306 is 2^32 + 10, so a value cut
// to 32 bits would show up as width 10. 2147483647 fits a signed 32-bit integer and still gives
// 80.
const width_case width_cases[] = {
    {"DefaultIs80", {}, nullptr, -1, 80},
    {"FromW", {"-w", "10"}, nullptr, -1, 10},
    {"WStopsAtFirstNonDigit", {"-w", "10x"}, nullptr, -1, 10},
    {"WTakesBlanksAndSign", {"-w", " +12"}, nullptr, -1, 12},
    {"LastWWins", {"-w", "5", "-w", "7"}, nullptr, -1, 7},
    {"FromColumns", {}, "120abc", -1, 120},
    {"ColumnsZero", {}, "0", -1, 80},
    {"ColumnsNegative", {}, "-3", -1, 80},
    {"ColumnsJunk", {}, "junk", -1, 80},
    {"ColumnsLargest32Bit", {}, "2147483647", -1, 80},
    {"ColumnsAbove32Bits", {}, "4294967306", -1, 80},
    {"WWinsOverColumns", {"-w", "10"}, "50", -1, 10},
    {"FromTerminal", {}, "50", 30, 30},
    {"WWinsOverTerminal", {"-w", "10"}, nullptr, 30, 10},
    {"TerminalOfZeroColumnsUsesColumns", {}, "50", 0, 50},
    {"TerminalOfZeroColumnsWithoutColumns", {}, nullptr, 0, 80},
};

INSTANTIATE_TEST_SUITE_P(VisorderCommandLine, Width, testing::ValuesIn(width_cases),
                         [](const testing::TestParamInfo<width_case> &param) {
                             return std::string(param.param.name);
                         });

TEST(VisorderCommandLine, LastOfLAndPWins) {
    suite_test::RunOptions options;
    options.input = shalom + "\nabc\n";
    // Within a paragraph `abc` keeps the right-to-left direction of the line before it and is
    // aligned right: 7 blanks and 3 letters make 10. With -l it finds its own direction and starts
    // at the left edge.
    std::string per_paragraph = aligned(10) + "       abc\n";
    std::string per_line = aligned(10) + "abc\n";
    EXPECT_EQ(run({"-w", "10", "-l", "-p"}, options).out, per_paragraph);
    EXPECT_EQ(run({"-w", "10", "-p", "-l"}, options).out, per_line);
    EXPECT_EQ(run({"-w", "10", "-l"}, options).out, per_line);
    // With neither option the result is that of -p.
    EXPECT_EQ(run({"-w", "10"}, options).out, per_paragraph);
}

// The output encoding follows the character set of the LC_CTYPE locale.
struct locale_case {
    const char *locale;
    bool utf8;
};

void PrintTo(const locale_case &c, std::ostream *os) {
    *os << c.locale;
}

class OutputEncoding : public testing::TestWithParam<locale_case> {};

TEST_P(OutputEncoding, FollowsTheLocale) {
    const locale_case &c = GetParam();
    // Ends the test here when the locale is not installed, so that its absence is not mistaken for
    // a wrong encoding.
    ASSERT_TRUE(locale_installed(c.locale));
    suite_test::RunResult result = run_in_locale(c.locale, {"-w", "6"}, shalom + "\n");
    // Width 6 less 4 columns leaves two blanks in both encodings, though the letters take 8 bytes
    // in one and 4 in the other.
    EXPECT_EQ(result.out, "  " + (c.utf8 ? shalom_visual : shalom_visual_iso) + "\n");
    EXPECT_EQ(result.status, 0);
}

// C and POSIX name no Hebrew character set, and their output is expected in ISO 8859-8, not in
// UTF-8.
const locale_case locale_cases[] = {
    {"C.UTF-8", true}, {"he_IL.UTF-8", true}, {"he_IL.ISO-8859-8", false},
    {"C", false},      {"POSIX", false},
};

INSTANTIATE_TEST_SUITE_P(VisorderCommandLine, OutputEncoding, testing::ValuesIn(locale_cases),
                         [](const testing::TestParamInfo<locale_case> &param) {
                             std::string name;
                             // Locale names hold dots and hyphens, which gtest does not accept in
                             // test names: he_IL.UTF-8 becomes he_IL_UTF_8. The cast matters
                             // because isalnum is undefined for negative values other than EOF.
                             for (const char *p = param.param.locale; *p; p++)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(VisorderCommandLine, MissingFileIsReportedAndTheOthersFiltered) {
    std::string folder = fresh_folder("missing-file");
    std::string first = write_file(folder, "first", "abc\n");
    // Without a newline at its end, though the output is expected to have one.
    std::string last = write_file(folder, "last", "def");
    std::string missing = folder + "/missing";
    suite_test::RunResult result = run({first, missing, last});
    EXPECT_EQ(result.out, "abc\ndef\n");
    // This message starts with the operand's path, not with the program's name. The failure is
    // remembered in the exit status while the remaining files are still filtered.
    EXPECT_EQ(result.err, missing + ": No such file or directory\n");
    EXPECT_EQ(result.status, 1);
}

TEST(VisorderCommandLine, UnreadableFolderOperandIsFilteredAsEmpty) {
    // A folder opens for reading; its read fails and ends it like end of input.
    suite_test::RunResult result = run({fresh_folder("folder-operand")});
    EXPECT_EQ(result.out, "");
    // Unlike a file that cannot be opened, a failed read leaves the status at 0.
    EXPECT_EQ(result.status, 0);
}

TEST(VisorderCommandLine, HyphenIsAFileName) {
    std::string folder = fresh_folder("hyphen");
    suite_test::RunOptions options;
    // The operand is a relative name, so the program has to run in the folder where the file will
    // be made.
    options.directory = folder;
    // Would appear in the output if the hyphen were taken to mean standard input.
    options.input = "from standard input\n";
    suite_test::RunResult missing = run({"-"}, options);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "-: No such file or directory\n");
    EXPECT_EQ(missing.status, 1);

    // The second run differs just by this file, so it shows that the same operand is now opened by
    // name.
    write_file(folder, "-", "from the file\n");
    suite_test::RunResult present = run({"-"}, options);
    EXPECT_EQ(present.out, "from the file\n");
    EXPECT_EQ(present.status, 0);
}

TEST(VisorderCommandLine, NoOperandsFiltersStandardInput) {
    suite_test::RunOptions options;
    options.input = "abc\n";
    suite_test::RunResult result = run({}, options);
    EXPECT_EQ(result.out, "abc\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST(VisorderCommandLine, DirectionCarriesFromFileToFile) {
    std::string folder = fresh_folder("direction-carries");
    std::string hebrew = write_file(folder, "hebrew", shalom + "\n");
    std::string digits = write_file(folder, "digits", "123\n");
    std::string latin = write_file(folder, "latin", "abc\n");
    // The second file finds its direction afresh, with the first file's
    // last direction as the fallback for its neutral first line.
    EXPECT_EQ(run({"-w", "10", hebrew, digits}).out, aligned(10) + "       123\n");
    // The fallback crosses files with -l as well.
    EXPECT_EQ(run({"-w", "10", "-l", hebrew, digits}).out, aligned(10) + "       123\n");
    // A strong letter outweighs the fallback: `abc` starts at the left edge here, while in one
    // file with the Hebrew line it would be aligned right, as in LastOfLAndPWins.
    EXPECT_EQ(run({"-w", "10", hebrew, latin}).out, aligned(10) + "abc\n");
    // After a left-to-right file the digits stay on the left, so the fallback is the previous
    // direction and not a fixed one.
    EXPECT_EQ(run({"-w", "10", latin, digits}).out, "abc\n123\n");
}

TEST(VisorderCommandLine, StyleCarriesFromFileToFile) {
    std::string folder = fresh_folder("style-carries");
    std::string bold = write_file(folder, "bold", "\x1b[1mab\n");
    std::string plain = write_file(folder, "plain", "cd\x1b[0m\n");
    // Bold is switched on once in the input but twice in the output: each line closes its style
    // before the newline, and the next line opens the carried style again.
    EXPECT_EQ(run({bold, plain}).out, "\x1b[1mab\x1b[0m\n\x1b[1mcd\x1b[0m\n");
}

// Output that cannot be written: standard output on a full device, or
// closed (bash's exec keeps the name visorder as argv[0]).
struct write_error_case {
    const char *name;
    bool closed;       // else /dev/full
    bool from_a_file;  // else standard input
    size_t lines;
    // The C library's text for the error, compared exactly, so the messages must come out in
    // English.
    const char *reason;
};

void PrintTo(const write_error_case &c, std::ostream *os) {
    *os << c.name;
}

class WriteError : public testing::TestWithParam<write_error_case> {};

// Makes writing fail in one of two ways: /dev/full accepts being opened but fails each write for
// lack of space, while a closed output needs a shell that closes descriptor 1 before the program
// starts.
suite_test::RunResult run_without_output(const std::vector<std::string> &arguments,
                                         const std::string &input, bool closed) {
    suite_test::RunOptions options;
    options.input = input;
    if (!closed) {
        options.stdout_path = "/dev/full";
        return run(arguments, options);
    }
    // After -c and the script, bash takes the next argument as $0, here the program's path, and
    // the rest as $@, so arguments with blanks arrive whole. Since exec replaces the shell, the
    // status and the messages are the program's own.
    options.args = {"-c", "exec -a visorder \"$0\" \"$@\" >&-",
                    suite_test::ProgramPath("visorder")};
    options.args.insert(options.args.end(), arguments.begin(), arguments.end());
    return suite_test::RunProgram("/bin/bash", options);
}

TEST_P(WriteError, IsReportedOnceWithStatusOne) {
    const write_error_case &c = GetParam();
    std::string text;
    // With 15 bytes a line besides the number, 20000 lines come to 388890 bytes of input.
    for (size_t i = 0; i < c.lines; i++)
        text += shalom + " line " + std::to_string(i) + "\n";
    std::vector<std::string> arguments = {"-w", "20"};
    if (c.from_a_file)
        arguments.push_back(write_file(fresh_folder("write-error"), "text", text));
    suite_test::RunResult result =
        run_without_output(arguments, c.from_a_file ? "" : text, c.closed);
    // All of standard error is compared, so a second report from a later failed write would fail
    // the test.
    EXPECT_EQ(result.err, std::string("visorder: write error: ") + c.reason + "\n");
    EXPECT_EQ(result.status, 1);
}

// With standard output closed, opening the file yields the lowest free descriptor, 1. Writing to a
// descriptor open for reading gives the same error as writing to a closed one, hence the same text
// in all the closed rows.
const write_error_case write_error_cases[] = {
    // One line stays in the stream's buffer until the final flush; many
    // fill it again and again.
    {"FullDeviceOneLine", false, false, 1, "No space left on device"},
    {"FullDeviceManyLines", false, false, 20000, "No space left on device"},
    {"FullDeviceFromAFile", false, true, 20000, "No space left on device"},
    {"ClosedOneLine", true, false, 1, "Bad file descriptor"},
    {"ClosedManyLines", true, false, 20000, "Bad file descriptor"},
    // The file takes descriptor 1, open for reading only.
    {"ClosedFromAFile", true, true, 20000, "Bad file descriptor"},
};

INSTANTIATE_TEST_SUITE_P(VisorderCommandLine, WriteError, testing::ValuesIn(write_error_cases),
                         [](const testing::TestParamInfo<write_error_case> &param) {
                             return std::string(param.param.name);
                         });

TEST(VisorderCommandLine, WriteErrorStopsTheFileLoop) {
    std::string folder = fresh_folder("write-error-stops");
    // Long enough that writing fails while this file is being filtered. A short line would wait in
    // the buffer until the final flush, after the loop had already tried the missing file.
    std::string text = write_file(folder, "text", std::string(100000, 'a') + "\n");
    // The missing file after the failed write is never tried.
    suite_test::RunResult result = run_without_output({text, folder + "/missing"}, "", false);
    EXPECT_EQ(result.err, "visorder: write error: No space left on device\n");
    EXPECT_EQ(result.status, 1);
}

// With no operands and empty standard input no byte is written, so the closed descriptor alone
// must not count as a failure.
TEST(VisorderCommandLine, ClosedOutputWithNothingToWriteIsNoError) {
    suite_test::RunResult result = run_without_output({}, "", true);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

}  // namespace
