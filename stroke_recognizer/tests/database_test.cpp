/*
 * Loads small databases built in memory, through a file or a pipe, and compares the sections found
 * afterwards. The loaded sections are state shared by the whole process: the helpers return only
 * the load status, and SectionText then looks at whatever the last load left, which is why tests
 * that load successfully clear it at their end. The last test runs the strokematch program instead
 * and checks its messages and exit status.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "program_run.h"
#include "stroke_database.h"
#include "test_database.h"
#include "test_files.h"

using testdb::Record;
using testdb::Terminator;

namespace {

// Loads bytes through a file; returns the load status.
int LoadFile(const std::string &bytes) {
    std::string path = suite_test::TempPath("load.strokedb");
    suite_test::WriteFile(path, bytes);
    FILE *file = fopen(path.c_str(), "rb");
    int loaded = StrokeDatabaseRead(fileno(file));
    fclose(file);
    return loaded;
}

// Loads bytes through a pipe that delivers them chunk bytes at a time.
int LoadPipe(const std::string &bytes, size_t chunk) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // Writing needs a thread of its own: a pipe holds only a limited amount, so a large database
    // written before the loader reads would block forever.
    std::thread writer([&] {
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            size_t count = std::min(chunk, bytes.size() - at);
            if (write(ends[1], bytes.data() + at, count) != static_cast<ssize_t>(count)) {
                break;
            }
        }
        // Closing the write end is what gives the loader its end of input; without it a truncated
        // database would leave it waiting.
        close(ends[1]);
    });
    int loaded = StrokeDatabaseRead(ends[0]);
    // The read end stays open until the writer is done, since writing to a pipe without a reader
    // raises SIGPIPE. Bytes that the loader leaves unread must therefore fit into the pipe, or the
    // join never returns.
    writer.join();
    close(ends[0]);
    return loaded;
}

std::string SectionText(int stroke_count, size_t length) {
    // The length is not checked against the section, so callers may ask for its text and the zero
    // byte behind it, but no more.
    const uint8_t *section = StrokeDatabaseSection(stroke_count);
    return section == nullptr ? "(none)"
                              : std::string(reinterpret_cast<const char *>(section), length);
}

}  // namespace

TEST(StrokeDatabaseRead, SectionsByStrokeCount) {
    // The records are out of order and stroke count 3 comes twice, so neither order nor uniqueness
    // is required.
    std::string db = Record(3, "abc") + Record(32, "thirty-two") + Record(1, "one") +
                     Record(3, "ABCD") + Terminator();
    ASSERT_EQ(LoadFile(db), 1);
    // The explicit length 4 keeps the zero byte in the expected string, which proves that the
    // section is terminated.
    EXPECT_EQ(SectionText(1, 4), std::string("one\0", 4));
    EXPECT_EQ(SectionText(3, 5), std::string("ABCD\0", 5));  // the later record wins
    EXPECT_EQ(SectionText(32, 10), "thirty-two");
    EXPECT_EQ(SectionText(2, 1), "(none)");
    EXPECT_EQ(SectionText(0, 1), "(none)");
    EXPECT_EQ(SectionText(33, 1), "(none)");
    StrokeDatabaseClear();
}

TEST(StrokeDatabaseRead, TerminatorAndWhatFollowsIt) {
    ASSERT_EQ(LoadFile(Terminator()), 1);
    for (int n = 1; n <= 32; n++) {
        EXPECT_EQ(StrokeDatabaseSection(n), nullptr);
    }
    // A stroke count of 0 ends the database even when its length field says 1000, and the bytes
    // after it are ignored.
    EXPECT_EQ(LoadFile(Record(2, "xy") + Record(0, 1000, "") + "garbage after the end"), 1);
    EXPECT_EQ(SectionText(2, 3), std::string("xy\0", 3));
    // A section of length 0 is valid and reads as an empty section.
    EXPECT_EQ(LoadFile(Record(5, "") + Terminator()), 1);
    EXPECT_EQ(SectionText(5, 1), std::string(1, '\0'));
    StrokeDatabaseClear();
}

TEST(StrokeDatabaseRead, CorruptFiles) {
    const std::string cases[] = {
        "",
        Record(1, "abc"),                             // no terminator
        Record(1, "abc") + std::string("\0\0\0", 3),  // cut inside a header
        Record(33, "abc") + Terminator(),
        std::string("\x01\0\0\0\0\0\0\0", 8) + Terminator(),  // a count of 1, little-endian
        Record(1, 10, "short"),                               // body longer than the file
        Record(1, 0xFFFFFFFFu, "x") + Terminator(),           // hostile length
    };
    for (const std::string &bytes : cases) {
        EXPECT_EQ(LoadFile(bytes), 0);
        // Chunks of 3 bytes can split the 8-byte record headers across reads.
        EXPECT_EQ(LoadPipe(bytes, 3), 0);
        // Several cases start with a whole section 1; a failed load must not leave it visible.
        EXPECT_EQ(StrokeDatabaseSection(1), nullptr);
    }
}

TEST(StrokeDatabaseRead, PipesWithShortReads) {
    std::string big(300000, 'q');
    std::string db = Record(1, "one") + Record(7, big) + Terminator();
    // The chunks run from single bytes, which split every header and body, to pieces larger than
    // many pipes hold at once.
    for (size_t chunk : {1u, 5u, 4096u, 70000u}) {
        ASSERT_EQ(LoadPipe(db, chunk), 1) << chunk;
        EXPECT_EQ(SectionText(1, 4), std::string("one\0", 4));
        EXPECT_EQ(SectionText(7, big.size() + 1), big + '\0');
    }
    // A hostile length through a pipe fails once the pipe ends, without
    // asking for gigabytes first.
    EXPECT_EQ(LoadPipe(Record(1, 0xFFFFFFF0u, big), 65536), 0);
    StrokeDatabaseClear();
}

TEST(StrokeDatabaseLoad, Messages) {
    std::string corrupt = suite_test::TempPath("corrupt.strokedb");
    suite_test::WriteFile(corrupt, Record(1, "abc"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"/nonexistent/kanji.strokedb"}, "Can't open /nonexistent/kanji.strokedb\n"},
        {{}, "usage: strokematch [-u] [-o] DATABASE\n"},
        {{corrupt}, "Corrupt stroke database"},
    };
    for (const Case &c : cases) {
        suite_test::RunOptions options;
        options.args = c.args;
        // A complete block is waiting on the input, so the empty output shows that the program
        // stops before it answers anything.
        options.input = "10 20 30 40\n\n";
        suite_test::RunResult run = suite_test::Run("strokematch", options);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}
