/*
 * Checks the record format in memory and through file descriptors. A record is a big-endian stroke
 * count and body length of four bytes each, then the body; a count of zero ends the sequence. The
 * in-memory reader is tested for the status it stops with and for where it stops, as callers
 * report that position or go on reading from it. The stream functions must give the same records
 * from a pipe as from a file, though a pipe delivers in pieces and can't seek.
 */
#include "record_container.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "record_stream.h"
#include "test_files.h"

namespace {

const uint8_t *Data(const std::string &bytes) {
    return reinterpret_cast<const uint8_t *>(bytes.data());
}

// 27 bytes: the first record fills 0 to 10, the second, an empty body with the highest stroke
// count allowed, 11 to 18, and the terminator 19 to 26. The cuts in the tests below rely on these
// positions.
std::string TwoRecords() {
    std::string bytes;
    AppendRecord(bytes, 3, "abc");
    AppendRecord(bytes, 32, "");
    AppendTerminator(bytes);
    return bytes;
}

TEST(RecordContainer, WritesHeadersBigEndian) {
    std::string bytes;
    // Four different bytes show the order they are written in. The writer and DecodeRecordHeader
    // take a count this large; it is NextRecord that holds counts to their range.
    AppendRecord(bytes, 0x01020304, "xy");
    AppendTerminator(bytes);
    EXPECT_EQ(bytes, std::string("\1\2\3\4\0\0\0\2xy\0\0\0\0\0\0\0\0", 18));
    RecordHeader header = DecodeRecordHeader(Data(bytes));
    EXPECT_EQ(header.stroke_count, 0x01020304u);
    EXPECT_EQ(header.byte_length, 2u);
}

TEST(RecordContainer, ReaderWalksRecordsToTheTerminator) {
    std::string bytes = TwoRecords() + "trailing bytes are never read";
    RecordReader reader{Data(bytes), bytes.size(), 0};
    RecordHeader header;
    const uint8_t *body = nullptr;
    ASSERT_EQ(NextRecord(reader, header, body), RecordStatus::kSection);
    EXPECT_EQ(header.stroke_count, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(body), header.byte_length), "abc");
    ASSERT_EQ(NextRecord(reader, header, body), RecordStatus::kSection);
    EXPECT_EQ(header.stroke_count, 32u);
    EXPECT_EQ(header.byte_length, 0u);
    EXPECT_EQ(NextRecord(reader, header, body), RecordStatus::kEnd);
    // The reader stops just past the terminator, at 27, so a caller can look there for what
    // follows the records.
    EXPECT_EQ(reader.at, TwoRecords().size());
}

TEST(RecordContainer, ReaderStopsAtTheFirstFault) {
    std::string good = TwoRecords();
    std::string huge;
    AppendRecord(huge, 1, "");
    // Byte 4 is the highest byte of the body length.
    huge[4] = '\xff';  // a body of 4278190080 bytes
    struct Case {
        std::string bytes;
        RecordStatus status;
        size_t at;  // where the reader stays
    };
    // On a fault the reader stays at the start of the record at fault: a cut at 10 falls in the
    // first body, so it stays at 0, and one at 22 in the terminator, so it stays at 19. The last
    // case shows that a zero count ends the records whatever length comes with it.
    const Case cases[] = {
        {"", RecordStatus::kHeaderCut, 0},
        {good.substr(0, 7), RecordStatus::kHeaderCut, 0},
        {good.substr(0, 10), RecordStatus::kBodyCut, 0},
        {good.substr(0, 11), RecordStatus::kHeaderCut, 11},
        {good.substr(0, 22), RecordStatus::kHeaderCut, 19},
        {std::string("\0\0\0\x21\0\0\0\0", 8), RecordStatus::kBadStrokeCount, 0},
        {std::string("\x01\0\0\0\0\0\0\0", 8), RecordStatus::kBadStrokeCount, 0},
        {huge, RecordStatus::kBodyCut, 0},
        {std::string("\0\0\0\0\xff\xff\xff\xff", 8), RecordStatus::kEnd, 8},
    };
    for (const Case &c : cases) {
        RecordReader reader{Data(c.bytes), c.bytes.size(), 0};
        RecordHeader header;
        const uint8_t *body = nullptr;
        RecordStatus status;
        while ((status = NextRecord(reader, header, body)) == RecordStatus::kSection) {
        }
        EXPECT_EQ(status, c.status) << c.bytes.size();
        EXPECT_EQ(reader.at, c.at) << c.bytes.size();
    }
}

// The stream reader sees the same records through a pipe, fed in small
// pieces, as through a regular file.
TEST(RecordStream, ReadsRecordsFromPipesAndFiles) {
    std::string bytes = TwoRecords();
    std::string path = suite_test::TempPath("records.bin");
    suite_test::WriteFile(path, bytes);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // One byte per write makes the reader gather a header from several short reads. Closing the
    // write end lets the last header read meet the end of the data instead of waiting.
    std::thread writer([&] {
        for (char c : bytes) {
            ASSERT_EQ(write(fds[1], &c, 1), 1);
        }
        close(fds[1]);
    });
    int file = open(path.c_str(), O_RDONLY);
    for (int fd : {fds[0], file}) {
        RecordHeader header;
        ASSERT_TRUE(ReadRecordHeader(fd, header));
        EXPECT_EQ(header.stroke_count, 3u);
        uint8_t *body = ReadRecordBody(fd, header.byte_length);
        ASSERT_NE(body, nullptr);
        // The body comes with a zero byte after its 3 bytes, and the caller frees it.
        EXPECT_EQ(std::string(reinterpret_cast<char *>(body), 4), std::string("abc\0", 4));
        free(body);
        ASSERT_TRUE(ReadRecordHeader(fd, header));
        EXPECT_EQ(header.stroke_count, 32u);
        // The second body is empty, so the next header follows at once. The terminator reads as a
        // header like the others; classifying it tells that it is the end.
        ASSERT_TRUE(ReadRecordHeader(fd, header));
        EXPECT_EQ(ClassifyRecordHeader(header), RecordStatus::kEnd);
        EXPECT_FALSE(ReadRecordHeader(fd, header));
        close(fd);
    }
    writer.join();
}

TEST(RecordStream, ShortBodiesFail) {
    std::string path = suite_test::TempPath("short.bin");
    // The header claims 9 bytes and 3 follow. The literal is split because "abc" would be read as
    // more digits of \x09.
    suite_test::WriteFile(path, std::string("\0\0\0\1\0\0\0\x09"
                                            "abc",
                                            11));
    int fd = open(path.c_str(), O_RDONLY);
    RecordHeader header;
    ASSERT_TRUE(ReadRecordHeader(fd, header));
    EXPECT_EQ(ReadRecordBody(fd, header.byte_length), nullptr);
    EXPECT_FALSE(SkipRecordBody(fd, header.byte_length));
    // Expects the two failed calls to have left the position at the body, so that 3 bytes lead
    // exactly to the end of the file.
    EXPECT_TRUE(SkipRecordBody(fd, 3));
    EXPECT_FALSE(ReadRecordHeader(fd, header));
    close(fd);
    // A pipe can't be skipped through, and a body cut short fails.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "abc", 3), 3);
    // Closed before reading, so that the read of 200000 bytes finds the end after 3 rather than
    // waiting for more.
    close(fds[1]);
    EXPECT_FALSE(SkipRecordBody(fds[0], 1));
    EXPECT_EQ(ReadRecordBody(fds[0], 200000), nullptr);
    close(fds[0]);
}

}  // namespace
