// Reading and replacing whole files.
#include "whole_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "folder_test.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

class WholeFile : public suite_test::FolderTest {
protected:
    // The names in the folder: no temporary file may be left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto &item : fs::directory_iterator(dir_))
            names.push_back(item.path().filename().string());
        // A directory iterator gives no particular order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The links form a chain, link2 to link to target, with relative names that must be resolved
// against the folder of the link and not the working directory.
TEST_F(WholeFile, WritesThroughLinksAndKeepsTheMode) {
    std::string error;
    suite_test::WriteFile(Path("target"), "old");
    ASSERT_EQ(chmod(Path("target").c_str(), 0600), 0);
    fs::create_symlink("target", Path("link"));
    fs::create_symlink("link", Path("link2"));
    ASSERT_TRUE(WriteWholeFile(Path("link2"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_TRUE(fs::is_symlink(Path("link2")));
    EXPECT_EQ(suite_test::ReadFile(Path("target")), "new");
    struct stat status;
    ASSERT_EQ(stat(Path("target").c_str(), &status), 0);
    // The mask keeps the permission, set-id and sticky bits and leaves out the file type.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // A dangling link names the file to make.
    fs::create_symlink("made", Path("dangling"));
    ASSERT_TRUE(WriteWholeFile(Path("dangling"), "made", error)) << error;
    EXPECT_EQ(suite_test::ReadFile(Path("made")), "made");
    // The exact list proves that the link was kept, its target was made and no temporary file
    // remains.
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "link", "link2", "made", "target"}));
}

TEST_F(WholeFile, NewFileTakesTheUmask) {
    std::string error;
    mode_t old_mask = umask(027);
    bool written = WriteWholeFile(Path("fresh"), "x", error);
    // The umask belongs to the whole process, so it is put back before an assertion can leave the
    // test.
    umask(old_mask);
    ASSERT_TRUE(written) << error;
    struct stat status;
    ASSERT_EQ(stat(Path("fresh").c_str(), &status), 0);
    // 0666 less 027 is 0640.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(WholeFile, PlantedTemporaryNameIsNotFollowed) {
    // A link at the old fixed temporary name must not redirect the write.
    std::string error;
    suite_test::WriteFile(Path("victim"), "keep");
    fs::create_symlink("victim", Path("out.db.tmp"));
    ASSERT_TRUE(WriteWholeFile(Path("out.db"), "data", error)) << error;
    EXPECT_EQ(suite_test::ReadFile(Path("victim")), "keep");
    EXPECT_FALSE(fs::is_symlink(Path("out.db")));
    EXPECT_EQ(suite_test::ReadFile(Path("out.db")), "data");
}

TEST_F(WholeFile, RefusesWhatIsNotARegularFile) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_directory(Path("folder"));
    fs::create_symlink("fifo", Path("fifo-link"));
    struct Case {
        std::string path, reason;
    } cases[] = {
        {Path("fifo"), "a FIFO, not a regular file"},
        {Path("fifo-link"), "a FIFO, not a regular file"},
        {Path("folder"), "a folder, not a regular file"},
        {suite_test::DeviceToRefuse(), "a device, not a regular file"},
    };
    for (const Case &c : cases) {
        std::string error, bytes;
        EXPECT_FALSE(WriteWholeFile(c.path, "x", error)) << c.path;
        // The message names the path as the caller gave it, so for the link it is the link's name,
        // not the FIFO's.
        EXPECT_EQ(error, "can't write " + c.path + ": " + c.reason);
        EXPECT_FALSE(ReadWholeFile(c.path, bytes, error)) << c.path;  // a FIFO: no wait
        EXPECT_EQ(error, "can't read " + c.path + ": " + c.reason);
    }
    std::string error, bytes;
    // This device never ends, so a reader that didn't refuse it would not return.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, error));
    EXPECT_FALSE(ReadWholeFile(Path("missing"), bytes, error));
    EXPECT_EQ(error, "can't read " + Path("missing") + ": No such file or directory");
    // The refused writes must not have renamed a regular file over the FIFO.
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
}

TEST_F(WholeFile, FailedWriteLeavesTheOldFileWhole) {
    // A file size limit makes the write fail part of the way.
    std::string error;
    std::string old_bytes(3000, 'o');
    suite_test::WriteFile(Path("db"), old_bytes);
    // By default the signal for passing the size limit kills the process; ignored, it lets write
    // fail with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit small = limit;
    // The limit lies between the 3000 old bytes and the 10000 new ones, so the write stops
    // partway. Only the soft limit is lowered, which lets the process raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteWholeFile(Path("db"), std::string(10000, 'n'), error);
    // The limit holds for the whole process, so it is lifted before anything else is checked.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "can't write " + Path("db") + ": File too large");
    EXPECT_EQ(suite_test::ReadFile(Path("db")), old_bytes);
    EXPECT_EQ(Names(), std::vector<std::string>{"db"});
}

TEST_F(WholeFile, ReadsLargeFilesWhole) {
    // More than four of the reader's 65536-byte chunks, so the result must be joined from several
    // reads.
    std::string bytes(300000, '\0');
    // The values run through all 256 bytes, zero included, so handling the data as zero-terminated
    // text would fail.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    suite_test::WriteFile(Path("big"), bytes);
    std::string read, error;
    ASSERT_TRUE(ReadWholeFile(Path("big"), read, error)) << error;
    EXPECT_EQ(read, bytes);
}

}  // namespace
