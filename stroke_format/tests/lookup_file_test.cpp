// The lookup file: its bytes, and its reader on damaged files.
#include "lookup_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_samples.h"

namespace {

std::vector<LookupEntry> SampleEntries() {
    LookupEntry small_tsu;
    small_tsu.shift_jis = 0x8362;
    small_tsu.code_point = U'\u30c3';
    small_tsu.kind = CharacterKind::kKatakana;
    small_tsu.small = true;
    small_tsu.romaji = "tsu";
    LookupEntry bare;  // a kanji with nothing known but its codes
    bare.shift_jis = 0x889f;
    bare.code_point = U'\u4e9c';
    // The codes are out of order here (8cea, 8362, 889f), so the tests depend on the encoder to
    // sort them: in the index they are records 2, 0 and 1.
    return {WordEntry(), small_tsu, bare};
}

std::string Encoded(const std::vector<LookupEntry> &entries) {
    std::string bytes, error;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
    // function that returns a string.
    EXPECT_TRUE(EncodeLookup(entries, bytes, error)) << error;
    return bytes;
}

// The byte offset of field `at` in index record `index`.
size_t RecordByte(size_t index, size_t at) {
    return kLookupHeaderSize + index * kLookupRecordSize + at;
}

TEST(LookupFile, EntriesRoundTripAndAreFoundByCode) {
    std::vector<LookupEntry> entries = SampleEntries();
    // Same code, other meanings: if the later entry won, the comparison with SampleEntries below
    // would fail, and if both were kept the size would be 4.
    LookupEntry repeat = WordEntry();
    repeat.meanings = {"not this one"};
    entries.push_back(repeat);  // a repeated code keeps the first entry
    std::string bytes = Encoded(entries);
    LookupTable table;
    std::string error;
    ASSERT_TRUE(table.Attach(bytes, error)) << error;
    ASSERT_EQ(table.size(), 3u);
    for (const LookupEntry &e : SampleEntries()) {
        EXPECT_EQ(table.Find(e.shift_jis), e) << e.shift_jis;
    }
    EXPECT_EQ(table.EntryAt(0)->shift_jis, 0x8362);  // in code order
    // One code below the first in the index and one above the last, so the search runs off either
    // end.
    EXPECT_FALSE(table.Find(0x8140));
    EXPECT_FALSE(table.Find(0xffff));
    EXPECT_FALSE(table.EntryAt(3));
    // A file with no entries is valid, and attaching it replaces what the table held before.
    ASSERT_TRUE(table.Attach(Encoded({}), error)) << error;
    EXPECT_FALSE(table.Find(0x8cea));
}

TEST(LookupFile, EncodingRefusesWhatCannotBeStored) {
    // Five copies of a good entry, each spoiled in one field: a separator byte inside a meaning,
    // an escape sequence, an empty reading, a number above the 65535 that sixteen bits hold, and a
    // byte that never occurs in UTF-8.
    std::vector<LookupEntry> bad(5, WordEntry());
    bad[0].meanings = {
        "word\x1e"
        "speech"};
    bad[1].kun_readings = {"\x1b[2J"};
    bad[2].on_readings = {""};
    bad[3].frequency = 70000;
    bad[4].romaji = "\xff";
    for (const LookupEntry &e : bad) {
        std::string bytes, error;
        EXPECT_FALSE(EncodeLookup({e}, bytes, error));
        EXPECT_NE(error.find("cannot be stored"), std::string::npos);
    }
}

TEST(LookupFile, DamagedFilesAreRefused) {
    const std::string good = Encoded(SampleEntries());
    struct Case {
        const char *what;
        std::string bytes;
    };
    std::string unordered = good;
    // Swaps the high bytes of the first two codes: 8362 and 889f become 8862 and 839f, which no
    // longer ascend.
    std::swap(unordered[RecordByte(0, 0)], unordered[RecordByte(1, 0)]);
    std::string huge_count = good;
    // Byte 8 is the first after the magic, where the entry count begins.
    huge_count[8] = '\x7f';
    const Case cases[] = {
        {"empty", ""},
        {"header cut short", good.substr(0, 12)},
        {"other magic", "XLOOKUP1" + good.substr(8)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + "x"},
        {"index out of order", unordered},
        {"count past the end", huge_count},
    };
    for (const Case &c : cases) {
        LookupTable table;
        std::string error;
        EXPECT_FALSE(table.Attach(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused file must leave the table empty, not half attached.
        EXPECT_FALSE(table.Find(0x8cea)) << c.what;
    }
}

TEST(LookupFile, DamagedEntriesAreNotShownAndTheOthersAre) {
    const std::string good = Encoded(SampleEntries());
    // Record 2 is 語 (0x8cea), the last in code order; its text comes last.
    size_t text_start = RecordByte(3, 0);
    // The search starts after the three index records, so that index bytes can't match by chance.
    size_t word_text = good.find("ゴ", text_start);
    ASSERT_NE(word_text, std::string::npos);
    // Overwrites as many bytes as it is given, so the file keeps its length and the other entries
    // stay where the index says.
    auto with = [&](size_t at, std::string bytes) {
        std::string damaged = good;
        damaged.replace(at, bytes.size(), bytes);
        return damaged;
    };
    // In a record, byte 2 is the kind, 12 the text's offset and 16 its length. Strings with zero
    // bytes need their length given. The length ffffffff is there because adding it to an offset
    // in 32 bits wraps to a small number that would pass a plain end check.
    const std::pair<const char *, std::string> cases[] = {
        {"offset past the text", with(RecordByte(2, 12), std::string("\x7f\0\0\0", 4))},
        {"length past the text", with(RecordByte(2, 16), std::string("\0\x7f\0\0", 4))},
        {"length that wraps", with(RecordByte(2, 16), "\xff\xff\xff\xff")},
        {"unknown kind", with(RecordByte(2, 2), "\x09")},
        {"escape in the text", with(word_text, "\x1b[")},
        {"not UTF-8", with(word_text, "\xc0\xaf")},
        {"a C1 control", with(word_text, "\xc2\x9b")},
        {"a field separator too few", with(good.find('\x1e', word_text), "\x1f")},
    };
    for (const auto &[what, bytes] : cases) {
        LookupTable table;
        std::string error;
        // Attaching succeeds: damage to one entry shows when that entry is looked up and doesn't
        // cost the user the rest.
        ASSERT_TRUE(table.Attach(bytes, error)) << what << ": " << error;
        EXPECT_FALSE(table.Find(0x8cea)) << what;
        EXPECT_TRUE(table.Find(0x8362)) << what;
    }
}

// A lead byte covers two rows, and a second byte from 9f up means the even one. For 8cea, 8c is 11
// past 81, so the rows are 23 and 24; ea is in the upper half, and ea less 9e is cell 76 of row
// 24.
TEST(LookupFile, ShiftJisKutenAgreesWithEucJp) {
    // Rows and cells from Python's euc_jp codec (each byte less 0xA0).
    const struct {
        uint16_t code;
        int row, cell;
    } cases[] = {{0x8140, 1, 1},   {0x815b, 1, 28},  {0x8158, 1, 25},
                 {0x8393, 5, 83},  {0x8396, 5, 86},  {0x889f, 16, 1},
                 {0x8cea, 24, 76}, {0x9872, 47, 51}, {0xeaa4, 84, 6}};
    for (const auto &c : cases) {
        int row = 0, cell = 0;
        ASSERT_TRUE(ShiftJisKuten(c.code, row, cell)) << std::hex << c.code;
        EXPECT_EQ(row, c.row) << std::hex << c.code;
        EXPECT_EQ(cell, c.cell) << std::hex << c.code;
    }
    int row, cell;
    // In turn: no lead byte, a second byte of 00, the 7f that second bytes skip, one past their
    // end at fc, a lead byte of a0, and one beyond row 94.
    for (int code : {0x0041, 0x8100, 0x817f, 0x81fd, 0xa0a0, 0xf040}) {
        EXPECT_FALSE(ShiftJisKuten(static_cast<uint16_t>(code), row, cell)) << std::hex << code;
    }
}

}  // namespace
