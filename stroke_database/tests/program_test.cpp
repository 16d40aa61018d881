// The strokedb program as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "folder_test.h"
#include "kana_table.h"
#include "lookup_file.h"
#include "program_run.h"
#include "template_file.h"
#include "test_files.h"

namespace fs = std::filesystem;
using suite_test::ReadFile;
using suite_test::WriteFile;

namespace {

// Gives the tests a folder of their own inputs under dir_ and runs the real program on it, so what
// they check is exit status, the two output streams and the files left behind.
class StrokedbProgram : public suite_test::FolderTest {
protected:
    // The base class goes first, because dir_ is used right after it.
    void SetUp() override {
        FolderTest::SetUp();
        fs::create_directories(dir_ / "kanjivg" / "kanji");
    }

    // Arguments go as a list and not through a shell, so paths need no quoting.
    static suite_test::RunResult Strokedb(const std::vector<std::string> &args) {
        suite_test::RunOptions options;
        options.args = args;
        return suite_test::Run("strokedb", options);
    }

    // A small KanjiVG-like folder: strokes as SVG paths in a 109 box.
    void WriteCharacter(const std::string &name, std::initializer_list<const char *> paths) {
        // The path ids count from 1 (04e8c-s1, 04e8c-s2) in the order of the list, which makes the
        // list order the stroke order.
        std::string svg = "<svg><g id=\"kvg:" + name + "\">\n";
        int n = 0;
        for (const char *d : paths)
            svg += "<path id=\"kvg:" + name + "-s" + std::to_string(++n) + "\" d=\"" + d + "\"/>\n";
        WriteFile(Path("kanjivg/kanji/" + name + ".svg"), svg + "</g></svg>\n");
    }

    // Covers one character per case: equal stroke counts with different ranks, a kana without a
    // KANJIDIC line, a kanji with miscounts (七: S2, then S3 and S1), and two files that must give
    // no entry, the one-byte A and the variant of 一.
    void WriteFixture() {
        WriteCharacter("04e00", {"M11,54c20,-1,50,-4,86,-4"});                            // 一
        WriteCharacter("04e8c", {"M24,30c15,0,40,-1,60,-2", "M12,80c25,0,60,-2,86,-3"});  // 二
        WriteCharacter("030cb", {"M30,35c15,0,30,-1,45,-1", "M20,75c20,0,45,-1,65,-2"});  // ニ
        WriteCharacter("04e03", {"M10,50c30,0,60,-2,90,-3", "M50,15c0,30,0,60,2,80c1,8,10,8,30,6"});
        WriteCharacter("00041", {"M10,90L50,10L90,90"});   // one byte in Shift JIS
        WriteCharacter("04e00-Kaisho", {"M10,10L90,90"});  // a variant file
        WriteFile(Path("kanjidic"),
                  "# KANJIDIC test\n"
                  "x 306C U4e00 B1 G1 S1 F2\n"
                  "x 4673 U4e8c B7 G1 S2 F9\n"
                  "x 3C37 U4e03 B1 G1 S2 S3 S1 F115\n");
    }
};

TEST_F(StrokedbProgram, BuildDumpCompileRoundTrip) {
    WriteFixture();
    // Ends in "-o" on purpose: the lambda below appends the output path to a copy, so two builds
    // differ in nothing but their target.
    std::vector<std::string> build = {"build",      "--kanjivg",      Path("kanjivg"),
                                      "--kanjidic", Path("kanjidic"), "-o"};
    auto build_into = [&](const std::string &name) {
        std::vector<std::string> args = build;
        args.push_back(Path(name));
        return Strokedb(args);
    };
    // The same input must give the same bytes, or the comparisons with the compiled copy further
    // down would mean nothing.
    suite_test::RunResult r = build_into("a.strokedb");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(build_into("b.strokedb").status, 0);
    std::string a = ReadFile(Path("a.strokedb"));
    EXPECT_EQ(a, ReadFile(Path("b.strokedb"))) << "two builds differ";

    r = Strokedb({"dump", Path("a.strokedb")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string listing = r.out;
    // 一 runs left to right, hence the single letter F, under the heading for one stroke. The
    // variant file of 一 must not disturb this entry.
    EXPECT_NE(listing.find("strokes 1\n一 88ea F"), std::string::npos) << listing;
    // Kana first, then kanji by frequency rank.
    size_t kana = listing.find("ニ 836a"), ni = listing.find("二 93f1"),
           shichi = listing.find("七 8eb5");
    // The positions are checked before they are compared: npos is the largest size_t, so a missing
    // 七 would otherwise pass as the last one.
    ASSERT_NE(kana, std::string::npos) << listing;
    ASSERT_NE(ni, std::string::npos) << listing;
    ASSERT_NE(shichi, std::string::npos) << listing;
    // All three have two strokes. The kana ニ leads, then 二 with rank 9 comes before 七 with rank
    // 115.
    EXPECT_LT(kana, ni);
    EXPECT_LT(ni, shichi);
    // The blank in front matches the code column of an entry line.
    EXPECT_EQ(listing.find(" 0041"), std::string::npos);

    // The templates are listed too, and compile writes both files again.
    EXPECT_NE(listing.find("\ntemplates 1\n一 88ea F @ "), std::string::npos) << listing;
    // KANJIDIC's miscounts of 七 (its own count, 2, and 3 and 1) are kept
    // for strokematch -o; 一 and 二 are counted as KanjiVG draws them.
    EXPECT_EQ(listing.substr(listing.find("\ncounts\n")), "\ncounts\n七 8eb5 1 2 3\n");
    // The round trip: the text just dumped is compiled and has to give both binary files byte for
    // byte, so the listing may not lose anything they hold.
    WriteFile(Path("listing.txt"), listing);
    r = Strokedb({"compile", Path("listing.txt"), "-o", Path("c.strokedb")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(Path("c.strokedb")), a);
    EXPECT_EQ(ReadFile(Path("c.strokedb.templates")), ReadFile(Path("a.strokedb.templates")));

    // A listing without templates leaves no older template file beside the
    // database it writes, and says so.
    WriteFile(Path("sections.txt"), listing.substr(0, listing.find("\ntemplates ")));
    // The cut at the templates heading also drops the counts, which come after it. The database
    // still comes out identical, so neither section is stored in it.
    r = Strokedb({"compile", Path("sections.txt"), "-o", Path("c.strokedb")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("c.strokedb")), a);
    // c.strokedb.templates exists from the compile before, so this shows that it is replaced by an
    // empty one: the magic and eight zero bytes.
    EXPECT_EQ(ReadFile(Path("c.strokedb.templates")),
              std::string(kTemplateMagic) + std::string(8, '\0'));
    EXPECT_EQ(r.err, "strokedb: " + Path("sections.txt") +
                         " holds no templates: " + Path("c.strokedb") +
                         ".templates has none, and strokematch -o ranks by the database alone\n");

    // A damaged template file is reported; the database is listed all the same.
    WriteFile(Path("a.strokedb.templates"), kTemplateMagic);
    // The template file now ends right after its magic. The dump still exits with 0, and its
    // output stops where the templates would begin.
    r = Strokedb({"dump", Path("a.strokedb")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, listing.substr(0, listing.find("\ntemplates ")));
    EXPECT_NE(r.err.find("a.strokedb.templates: corrupt template file"), std::string::npos)
        << r.err;
}

TEST_F(StrokedbProgram, CompileErrorWritesNothing) {
    WriteFile(Path("bad.txt"), "strokes 1\n一 88ea F\n二 93f1 F\nstrokes 2\n二 93f1 F Fe\n");
    std::vector<std::string> compile = {"compile", Path("bad.txt"), "-o", Path("out.strokedb")};
    suite_test::RunResult r = Strokedb(compile);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.txt:5: unknown letter 'e'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "out.strokedb"));
    EXPECT_FALSE(fs::exists(dir_ / "out.strokedb.templates"));
    // An existing file is left as it was.
    WriteFile(Path("out.strokedb"), "old");
    // The failed compile may not truncate or remove the output of an earlier run.
    EXPECT_EQ(Strokedb(compile).status, 1);
    EXPECT_EQ(ReadFile(Path("out.strokedb")), "old");
}

TEST_F(StrokedbProgram, BadInputsAndUsage) {
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first one and be empty.
    WriteFile(Path("corrupt.strokedb"), std::string("\0\0\0\x21\0\0\0\0", 8));
    suite_test::RunResult r = Strokedb({"dump", Path("corrupt.strokedb")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("corrupt"), std::string::npos) << r.err;
    // Status 1 stands for a run that failed, such as on a file that can't be read, and 2 for a
    // wrong command line.
    EXPECT_EQ(Strokedb({"dump", Path("missing.strokedb")}).status, 1);
    EXPECT_EQ(Strokedb({"build", "--kanjivg", Path("nowhere"), "-o", Path("x")}).status, 1);
    EXPECT_FALSE(fs::exists(dir_ / "x"));
    EXPECT_EQ(Strokedb({}).status, 2);
    EXPECT_EQ(Strokedb({"frobnicate"}).status, 2);
    // bad.txt isn't written in this test, yet the status is 2 and not 1: the missing -o counts
    // before the input does.
    EXPECT_EQ(Strokedb({"compile", Path("bad.txt")}).status, 2);  // no -o
    r = Strokedb({"build", "-o", Path("x")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: strokedb"), std::string::npos);
}

TEST_F(StrokedbProgram, LookupFileFromKanjidicAndTheKanaTable) {
    // 語 in EUC-JP, with its readings and meanings.
    WriteFile(Path("kanjidic"),
              "# KANJIDIC test\n"
              "\xb8\xec 386C U8a9e G2 S14 F301 J4 \xa5\xb4 \xa4\xab\xa4\xbf.\xa4\xeb {word}\n"
              "x 306C U4e00 G1 S1 F2\n");
    // Kanji come from the KANJIDIC file, kana from the table built into the program, and both end
    // up in one file that is read back with LookupTable.
    suite_test::RunResult r =
        Strokedb({"lookup", "--kanjidic", Path("kanjidic"), "-o", Path("k.lookup")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes = ReadFile(Path("k.lookup"));
    LookupTable table;
    std::string error;
    ASSERT_TRUE(table.Attach(bytes, error)) << error;
    // Two kanji lines; the comment line adds no entry.
    EXPECT_EQ(table.size(), 2u + KanaEntries().size());
    auto word = table.Find(0x8cea);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->on_readings, std::vector<std::string>{"ゴ"});
    EXPECT_EQ(word->kun_readings, std::vector<std::string>{"かた.る"});
    EXPECT_EQ(word->meanings, std::vector<std::string>{"word"});
    // This line has neither readings nor meanings, but the kanji keeps its entry and its rank from
    // F2.
    EXPECT_EQ(table.Find(0x88ea)->frequency, 2);   // 一
    EXPECT_EQ(table.Find(0x8362)->romaji, "tsu");  // ッ

    r = Strokedb({"lookup", "--kanjidic", Path("missing"), "-o", Path("m.lookup")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("kanjidic"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "m.lookup"));
    EXPECT_EQ(Strokedb({"lookup", "--kanjidic", Path("kanjidic")}).status, 2);  // no -o
    // The same file without the --kanjidic option in front is a usage error, not a default input.
    EXPECT_EQ(Strokedb({"lookup", Path("kanjidic"), "-o", Path("x")}).status, 2);
}

// Help that was asked for is a success and goes to standard output, while the usage text after a
// wrong command goes to standard error. rfind with position 0 matches at the very start only, so
// it tests for a prefix.
TEST_F(StrokedbProgram, HelpGoesToStandardOutput) {
    suite_test::RunResult r = Strokedb({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: strokedb build", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(StrokedbProgram, InputsThatAreNotFilesAreRefused) {
    WriteFixture();
    fs::create_directory(Path("folder"));
    // Each case is valid apart from one path. /dev/zero has no end, so the program has to look at
    // the kind of file before it reads, or the run wouldn't finish.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"compile", "/", "-o", Path("x.strokedb")},
         "strokedb: can't read /: a folder, not a regular file\n"},
        {{"dump", "/dev/zero"}, "strokedb: can't read /dev/zero: a device, not a regular file\n"},
        {{"dump", Path("folder")},
         "strokedb: can't read " + Path("folder") + ": a folder, not a regular file\n"},
        {{"build", "--kanjivg", Path("kanjivg"), "--kanjidic", "/dev/zero", "-o",
          Path("x.strokedb")},
         "strokedb: can't read /dev/zero: a device, not a regular file (install the kanjidic "
         "package or give --kanjidic FILE)\n"},
    };
    for (const Case &c : cases) {
        suite_test::RunResult r = Strokedb(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        // The whole text is compared, so a second message or a missing hint about --kanjidic would
        // fail as well.
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(Path("x.strokedb")));
}

TEST_F(StrokedbProgram, OutputIsWrittenThroughLinksAndNeverOverDevices) {
    WriteFixture();
    std::vector<std::string> build = {"build",      "--kanjivg",      Path("kanjivg"),
                                      "--kanjidic", Path("kanjidic"), "-o"};
    fs::create_directory(Path("real"));
    // The target is relative to the folder of the link and doesn't exist yet, so the program has
    // to create a file through a dangling link.
    fs::create_symlink("real/kanji.strokedb", Path("link.strokedb"));
    std::vector<std::string> args = build;
    args.push_back(Path("link.strokedb"));
    suite_test::RunResult r = Strokedb(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Renaming a finished file onto the given path would replace the link itself, and this check
    // would catch it.
    EXPECT_TRUE(fs::is_symlink(Path("link.strokedb")));
    EXPECT_TRUE(fs::is_regular_file(Path("real/kanji.strokedb")));
    // The templates go beside the link, as named.
    EXPECT_TRUE(fs::is_regular_file(Path("link.strokedb.templates")));

    // Opening a FIFO for writing normally blocks until a reader comes. None does here, so the
    // refusal must come before such an open.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    args = build;
    args.push_back(Path("fifo"));
    r = Strokedb(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "strokedb: can't write " + Path("fifo") + ": a FIFO, not a regular file\n");
    // Still a FIFO: it was neither removed nor replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));

    // A valid listing, so the device is the only reason left for the compile to fail.
    WriteFile(Path("listing.txt"), "strokes 1\n一 88ea F\n");
    std::string device = suite_test::DeviceToRefuse();
    r = Strokedb({"compile", Path("listing.txt"), "-o", device});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "strokedb: can't write " + device + ": a device, not a regular file\n");
    EXPECT_TRUE(fs::is_character_file(device));
}

TEST_F(StrokedbProgram, WriteErrorsOfTheListing) {
    std::string database = std::string(SUITE_SOURCE_DIR) + "/data/kanji.strokedb";
    // /dev/full can be opened, but a write to it fails with "No space left on device". The program
    // must notice that its output was lost and not exit with 0.
    suite_test::RunOptions full;
    full.args = {"dump", database};
    full.stdout_path = "/dev/full";
    // Standard output closed: the shell runs strokedb without descriptor 1.
    suite_test::RunOptions closed;
    // The shell takes the program path as $0 and the rest as $@. exec puts strokedb in the place
    // of the shell, so the status and the messages are its own, and >&- closes descriptor 1 for
    // it.
    closed.args = {"-c", "exec \"$0\" \"$@\" >&-", suite_test::ProgramPath("strokedb"), "dump",
                   database};
    struct Case {
        suite_test::RunResult run;
        std::string message;
    } cases[] = {
        {suite_test::Run("strokedb", full), "strokedb: write error: No space left on device\n"},
        {suite_test::RunProgram("/bin/sh", closed), "strokedb: write error: Bad file descriptor\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.run.status, 1);
        EXPECT_EQ(c.run.err, c.message);
    }
    // stdout_path is still /dev/full from above. The help text is short enough to stay buffered
    // until the end, so an error that shows up only on flushing must be reported too.
    full.args = {"--help"};
    suite_test::RunResult help = suite_test::Run("strokedb", full);
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.err, "strokedb: write error: No space left on device\n");
}

}  // namespace

namespace {

// The shipped database with the recognizer, on the hand-made demo drawings.
TEST(ShippedDatabase, RecognisesTheSampleDrawings) {
    std::string source = SUITE_SOURCE_DIR;
    suite_test::RunOptions options;
    options.args = {source + "/data/kanji.strokedb"};
    // The drawings go in on standard input, and the program answers with one line for each.
    options.input = ReadFile(source + "/data/samples/strokematch-kanji.txt");
    suite_test::RunResult run = suite_test::Run("strokematch", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string &answers = run.out;
    // 十 口 日 山 川 木 人 大; 口 ties with the katakana ロ, which comes first.
    const char *expected[] = {"\x8f\x5c", "\x83\x8d", "\x93\xfa", "\x8e\x52",
                              "\x90\xec", "\x96\xd8", "\x90\x6c", "\x91\xe5"};
    size_t line_start = 0;
    for (const char *code : expected) {
        // A newline byte can't be the second byte of a Shift JIS character, so searching the raw
        // bytes finds true line ends.
        size_t end = answers.find('\n', line_start);
        ASSERT_NE(end, std::string::npos) << "too few answer lines";
        // The first two bytes of a line are the best match; what follows it on the line isn't
        // checked.
        EXPECT_EQ(answers.substr(line_start, 2), code) << "answer line from byte " << line_start;
        line_start = end + 1;
    }
    // After the eighth line nothing may be left, so an extra answer fails the test as well as a
    // missing one.
    EXPECT_EQ(line_start, answers.size());
}

}  // namespace
