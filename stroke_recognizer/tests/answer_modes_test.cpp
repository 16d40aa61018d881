// strokematch's options: how they are read, -u's distinct candidates, -o's
// templates, and the answer line that every block gets with either.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "template_fixture.h"
#include "test_database.h"
#include "test_files.h"

namespace {

// A stroke straight down costs 52 against B and 444 against C: 8842 twice.
const char *kEntries =
    "8841 F\n"
    "8842 B\n"
    "8842 C\n"
    "8843 C\n"
    "8844 B F\n"
    "8845 F B\n";
const char *kDown = "50 10 50 40 50 100\n";
// An L drawn foot first.
const char *kFootFirst = "10 100 50 100 100 100\n10 10 10 50 10 100\n";

// A database and, unless without_templates, its template file beside it.
std::string Database(bool with_templates = true) {
    static int serial = 0;
    std::string path = suite_test::TempPath("modes" + std::to_string(serial++) + ".strokedb");
    suite_test::WriteFile(path, testdb::Database(kEntries));
    if (with_templates) {
        suite_test::WriteFile(
            path + ".templates",
            testdb::TemplateFile(
                {{1, testdb::Template("8842 B", {127, 0, 127, 255}) +
                         testdb::Template("8843 C", {0, 0, 255, 255})},
                 {2, testdb::Template("8844 B F", {0, 0, 0, 255, 0, 255, 255, 255}) +
                         testdb::Template("8845 F B", {0, 0, 255, 0, 255, 0, 255, 255})}}));
    }
    return path;
}

suite_test::RunResult RunWith(const std::vector<std::string> &args, const std::string &input) {
    suite_test::RunOptions options;
    options.args = args;
    options.input = input;
    return suite_test::Run("strokematch", options);
}

TEST(StrokematchOptions, DistinctCandidates) {
    std::string db = Database();
    std::string input = std::string(kDown) + "\n";
    EXPECT_EQ(RunWith({db}, input).out, "\x88\x42\x88\x42\x88\x43\x88\x41\n");
    EXPECT_EQ(RunWith({"-u", db}, input).out, "\x88\x42\x88\x43\x88\x41\n");
}

TEST(StrokematchOptions, ReadOnlyBeforeTheDatabase) {
    std::string db = Database();
    std::string input = std::string(kDown) + "\n";
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {{"-u", "-u", db}, "\x88\x42\x88\x43\x88\x41\n", "", 0},
        // The two-stroke templates come after, as a join.
        {{"-o", "-u", db}, "\x88\x42\x88\x43\x88\x44\x88\x45\n", "", 0},
        // After the database path, arguments are ignored as always.
        {{db, "-u"}, "\x88\x42\x88\x42\x88\x43\x88\x41\n", "", 0},
        // Anything but exactly an option is the database path.
        {{"-uo", db}, "", "Can't open -uo\n", 1},
        {{"-x", db}, "", "Can't open -x\n", 1},
        {{"-u"}, "", "usage: strokematch [-u] [-o] DATABASE\n", 1},
    };
    for (const Case &c : cases) {
        suite_test::RunResult run = RunWith(c.args, input);
        EXPECT_EQ(run.out, c.out) << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
        EXPECT_EQ(run.status, c.status) << c.args[0];
    }
}

TEST(StrokematchOptions, DatabaseNamedLikeAnOption) {
    suite_test::RunOptions options;
    options.directory = suite_test::TempFolder();
    suite_test::WriteFile(options.directory + "/-u", testdb::Database(kEntries));
    options.args = {"-u", "./-u"};
    options.input = std::string(kDown) + "\n";
    suite_test::RunResult run = suite_test::Run("strokematch", options);
    EXPECT_EQ(run.out, "\x88\x42\x88\x43\x88\x41\n");
    EXPECT_EQ(run.status, 0);
}

TEST(StrokematchOptions, EveryBlockIsAnswered) {
    std::string db = Database();
    // An empty block, one of three strokes (no section), one of 33 lines
    // (32 strokes, then an empty block).
    std::string input = "\n" + std::string(kDown) + kDown + kDown + "\n";
    for (int s = 0; s < 32; s++) {
        input += kDown;
    }
    input += "\n";
    for (const char *option : {"-u", "-o"}) {
        suite_test::RunResult run = RunWith({option, db}, input);
        EXPECT_EQ(run.out, "\n\n\n\n") << option;
        EXPECT_EQ(run.status, 0);
    }
    EXPECT_EQ(RunWith({db}, input).out, "");
}

TEST(StrokematchOptions, AnyOrderUsesTheTemplates) {
    std::string db = Database();
    std::string input = std::string(kFootFirst) + "\n";
    EXPECT_EQ(RunWith({db}, input).out, "\x88\x45\x88\x44\n");
    suite_test::RunResult run = RunWith({"-u", "-o", db}, input);
    EXPECT_EQ(run.out, "\x88\x44\x88\x45\n");
    EXPECT_EQ(run.err, "");
}

// A damaged database: codes outside two-byte Shift JIS (a one-byte lead
// 0xA0, trail bytes 0x7F and 0xFD) and a stray letter whose leftovers are
// read as entries of their own. Without options they are answered as
// always; -u and -o never offer them and name each skipped code once.
TEST(StrokematchOptions, CodesOutsideShiftJisAreNeverOffered) {
    std::string db = suite_test::TempPath("damaged.strokedb");
    suite_test::WriteFile(db,
                          testdb::Database("8842 B\na042 B\n887f B\n98fd C\n8843 Bz\n8844 C\n"));
    suite_test::WriteFile(
        db + ".templates",
        testdb::TemplateFile({{1, testdb::Template("8842 B", {127, 0, 127, 255}) +
                                      testdb::Template("a042 B", {127, 0, 127, 255}) +
                                      testdb::Template("8843 C", {0, 0, 255, 255})}}));
    std::string input = std::string(kDown) + "\n" + kDown + "\n";
    suite_test::RunResult plain = RunWith({db}, input);
    std::string damaged = std::string("C\x88\x42\xa0\x42\x88\x7f\x88\x43\n");
    EXPECT_EQ(plain.out, damaged + damaged);
    EXPECT_EQ(plain.err.find("Skipped"), std::string::npos);
    struct Case {
        std::vector<std::string> options;
        std::string out;
        std::vector<std::string> skipped;
    } cases[] = {
        {{"-u"}, "\x88\x42\x88\x43\n", {"a042", "887f", "98fd", "7a88", "4300"}},
        {{"-o"}, "\x88\x42\x88\x43\n", {"a042"}},
        {{"-u", "-o"}, "\x88\x42\x88\x43\n", {"a042"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back(db);
        suite_test::RunResult run = RunWith(args, input);
        EXPECT_EQ(run.out, c.out + c.out) << c.options.back();
        EXPECT_EQ(run.status, 0);
        for (const std::string &code : c.skipped) {
            std::string line = "Skipped entry " + code + ": not a two-byte Shift JIS code\n";
            EXPECT_EQ(suite_test::CountOf(run.err, line), 1u) << code << "\n" << run.err;
        }
        EXPECT_EQ(suite_test::CountOf(run.err, "Skipped entry"), c.skipped.size()) << run.err;
    }
}

TEST(StrokematchOptions, AnyOrderWithoutTemplatesRanksAsTheDatabase) {
    std::string db = Database(false);
    suite_test::RunResult run = RunWith({"-o", db}, std::string(kFootFirst) + "\n\n");
    EXPECT_EQ(run.out, "\x88\x45\x88\x44\n\n");
    EXPECT_EQ(run.err, "Can't read stroke templates " + db +
                           ".templates; strokes are matched in drawing order\n");
    EXPECT_EQ(run.status, 0);
    // A damaged template file is refused as a whole.
    suite_test::WriteFile(db + ".templates", kTemplateMagic);
    run = RunWith({"-o", db}, std::string(kFootFirst) + "\n");
    EXPECT_EQ(run.out, "\x88\x45\x88\x44\n");
    EXPECT_NE(run.err, "");
}

}  // namespace
