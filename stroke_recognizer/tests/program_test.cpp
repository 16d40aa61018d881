// strokematch as a front end drives it: through its standard streams.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "piped_strokematch.h"
#include "program_run.h"
#include "test_database.h"
#include "test_files.h"

namespace {

// One stroke straight down is closest to B (52), then C (444), then F (836).
// Two strokes: down then right.
const char *kEntries =
    "8841 F\n"
    "8842 B\n"
    "8843 C\n"
    "8844 B F\n"
    "8845 F B\n"
    "8846 B F |!i1-i2\n"
    "8847 B F B\n";

std::string Database(const std::string &entries = kEntries) {
    static int serial = 0;
    std::string path = suite_test::TempPath("program" + std::to_string(serial++) + ".strokedb");
    suite_test::WriteFile(path, testdb::Database(entries));
    return path;
}

suite_test::RunResult RunStrokematch(const std::vector<std::string> &args,
                                     const std::string &input) {
    suite_test::RunOptions options;
    options.args = args;
    options.input = input;
    return suite_test::Run("strokematch", options);
}

const char *kDown = "50 10 50 40 50 100\n";
const char *kRight = "10 50 60 50 100 50\n";

}  // namespace

TEST(Strokematch, AnswersEachBlock) {
    std::string db = Database();
    suite_test::RunResult run =
        RunStrokematch({db, "ignored"}, std::string(kDown) + "\n" + kDown + kRight + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\x88\x42\x88\x43\x88\x41\n\x88\x44\x88\x45\x88\x46\n");
    EXPECT_EQ(run.err, "");
}

TEST(Strokematch, BlocksWithoutAnswer) {
    std::string db = Database();
    struct Case {
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        {"10 20 30 40\n", ""},                                    // end of input inside the block
        {"10 20 30 40\n\n", "\x88\x43\x88\x41\x88\x42\n"},        // the same, ended
        {"\n\n   \n", ""},                                        // empty blocks
        {std::string(kDown) + kDown + kDown + kDown + "\n", ""},  // no four-stroke section
        {"1,2\n" + std::string(kDown) + "abc\n", "\x88\x42\x88\x43\x88\x41\n"},
        {std::string(kDown) + "\r\n", "\x88\x42\x88\x43\x88\x41\n"},
        {std::string(5000, ' ') + kDown + "\n", "\x88\x42\x88\x43\x88\x41\n"},
        {"", ""},
    };
    for (const Case &c : cases) {
        suite_test::RunResult run = RunStrokematch({db}, c.input);
        EXPECT_EQ(run.status, 0) << c.input;
        EXPECT_EQ(run.out, c.out) << c.input;
    }
}

// Answers that can't be written end the program with one message, and it
// stops reading: what it left of standard input is shown by `cat` after it.
TEST(Strokematch, WriteErrorsStopTheReading) {
    std::string db = Database();
    std::string blocks;
    for (int k = 0; k < 20000; k++) {
        blocks += std::string(kDown) + "\n";
    }
    struct Case {
        std::vector<std::string> options;
        std::string redirection, message;
    } cases[] = {
        {{}, ">/dev/full", "strokematch: write error: No space left on device\n"},
        {{}, ">&-", "strokematch: write error: Bad file descriptor\n"},
        {{"-u"}, ">/dev/full", "strokematch: write error: No space left on device\n"},
        {{"-o"}, ">&-", "strokematch: write error: Bad file descriptor\n"},
    };
    for (const Case &c : cases) {
        suite_test::RunOptions options;
        options.input = blocks;
        options.args = {"-c", "\"$0\" \"$@\" " + c.redirection + "; echo \"status $?\"; wc -c",
                        suite_test::ProgramPath("strokematch")};
        options.args.insert(options.args.end(), c.options.begin(), c.options.end());
        options.args.push_back(db);
        suite_test::RunResult run = suite_test::RunProgram("/bin/sh", options);
        std::string err = run.err;
        // -o without a template file says so first.
        if (err.starts_with("Can't read stroke templates"))
            err = err.substr(err.find('\n') + 1);
        EXPECT_EQ(err, c.message) << c.redirection;
        ASSERT_EQ(run.out.rfind("status 1\n", 0), 0u) << run.out;
        long left = std::stol(run.out.substr(9));
        EXPECT_GT(left, static_cast<long>(blocks.size()) / 2) << c.redirection;
    }
}

TEST(Strokematch, ZeroByteKeepsItsLineOneStroke) {
    std::string db = Database();
    std::string line =
        "50 10 50 40 50 100" + std::string(1, '\0') + std::string(1100, ' ') + kRight;
    suite_test::RunResult run = RunStrokematch({db}, line + "\n");
    EXPECT_EQ(run.out, "\x88\x42\x88\x43\x88\x41\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Strokematch, ThirtyTwoStrokesNeedNoEndingLine) {
    std::string entry = "889f";
    std::string lines;
    for (int s = 0; s < 32; s++) {
        entry += " B";
        lines += kDown;
    }
    std::string db = Database(entry + "\n");
    suite_test::RunResult run = RunStrokematch({db}, lines + "\n");
    EXPECT_EQ(run.out, "\x88\x9f\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Strokematch, EmptyResultAndDiagnostics) {
    // A section with no entry answers with just the line feed.
    std::string empty = suite_test::TempPath("empty-section.strokedb");
    suite_test::WriteFile(empty, testdb::Record(1, std::string(1, '\0')) + testdb::Record(2, "") +
                                     testdb::Terminator());
    suite_test::RunResult run =
        RunStrokematch({empty}, std::string(kDown) + "\n" + kDown + kDown + "\n");
    EXPECT_EQ(run.out, "\n\n");
    EXPECT_EQ(run.err, "");
    // Entry diagnostics go to standard error each time the entry is scored.
    // 8842 has no description (score 0); 8841 has one too many, and its
    // stray 'F' is scored as an entry of its own, whose second code byte is
    // the section's end: only its first byte can be written.
    std::string odd = Database("[1] 8842\n[1] 8843 B\n[1] 8841 B F\n");
    run = RunStrokematch({odd}, std::string(kDown) + "\n");
    EXPECT_EQ(run.err, "MivoraDic miscount\nMivoraDic leftovers\nMivoraDic miscount\n");
    EXPECT_EQ(run.out, std::string("\x88\x42"
                                   "F"
                                   "\x88\x43\x88\x41\n"));
    EXPECT_EQ(run.status, 0);
}

TEST(Strokematch, SectionWithoutItsZeroByteIsNotReadPastItsEnd) {
    std::string db = suite_test::TempPath("unterminated.strokedb");
    suite_test::WriteFile(db,
                          testdb::Record(1, testdb::Entry("8842 B |y1-x1")) + testdb::Terminator());
    suite_test::RunResult run = RunStrokematch({db}, std::string(kDown) + "\n");
    EXPECT_EQ(run.out, "\x88\x42\n");
    EXPECT_EQ(run.status, 0);
}

// A front end writes one block and waits for its answer before the next.
TEST(Strokematch, AnswersAreFlushedAtOnce) {
    std::string db = Database();
    PipedProgram child = StartStrokematch(db);
    ASSERT_GE(child.pid, 0);
    for (int round = 0; round < 3; round++) {
        std::string block = std::string(kDown) + kRight + "\n";
        ASSERT_EQ(write(child.input, block.data(), block.size()),
                  static_cast<ssize_t>(block.size()));
        std::string answer;
        while (answer.find('\n') == std::string::npos) {
            struct pollfd ready = {child.output, POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 20000), 1) << "no answer while the input stays open";
            char bytes[64];
            ssize_t got = read(child.output, bytes, sizeof bytes);
            ASSERT_GT(got, 0);
            answer.append(bytes, static_cast<size_t>(got));
        }
        EXPECT_EQ(answer, "\x88\x44\x88\x45\x88\x46\n");
    }
    close(child.input);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(child.output);
}

// Memory for one block is released before the next: a long run takes no
// more memory than a short one. (Under the address sanitizer freed memory is
// held back on purpose, so only the answers are checked there.)
TEST(Strokematch, FlatMemoryOverManyBlocks) {
    std::string db = Database();
    // Long lines make the line buffer grow within each block.
    std::string block = std::string(5000, ' ') + kDown + std::string(3000, ' ') + kRight + "\n";
    std::string few;
    for (int k = 0; k < 100; k++) {
        few += block;
    }
    std::string many;
    for (int k = 0; k < 100; k++) {
        many += few;
    }
    long short_run = PeakMemoryAfterAnswers(db, few, 100);
    long long_run = PeakMemoryAfterAnswers(db, many, 10000);
    ASSERT_GT(short_run, 0);
    ASSERT_GT(long_run, 0);
    if (!suite_test::UnderAddressSanitizer()) {
        EXPECT_LT(long_run, short_run + 512)
            << "short run " << short_run << " kB, long run " << long_run << " kB";
    }
}
