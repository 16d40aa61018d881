// The lookup file's entries from KANJIDIC and the kana table, and the
// shipped lookup file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kana_table.h"
#include "kanjidic.h"
#include "lookup_file.h"
#include "test_files.h"

namespace {

TEST(Kanjidic, ReadingsMeaningsAndCountsOfALine) {
    // 語 and 一 as KANJIDIC has them, in EUC-JP.
    const std::string word =
        "\xb8\xec 386C U8a9e B149 G2 S14 F301 J4 N4374 Yyu3 Weo \xa5\xb4 \xa4\xab\xa4\xbf."
        "\xa4\xeb \xa4\xab\xa4\xbf.\xa4\xe9\xa4\xa6 {word} {speech} {language} ";
    char32_t code_point = 0;
    KanjiFacts facts;
    // The script decides where a reading goes: the bytes a5 b4 are katakana and land in the on
    // readings, those starting with a4 are hiragana and land in the kun readings. Codes such as
    // B149 or Yyu3 must not turn up in any list.
    ASSERT_TRUE(ParseKanjidicLine(word, code_point, facts));
    EXPECT_EQ(static_cast<uint32_t>(code_point), 0x8a9eu);
    EXPECT_EQ(facts.strokes, 14);
    EXPECT_TRUE(facts.miscounts.empty());
    EXPECT_EQ(facts.grade, 2);
    EXPECT_EQ(facts.jlpt, 4);
    EXPECT_EQ(facts.frequency_rank, 301);
    EXPECT_EQ(facts.on_readings, std::vector<std::string>{"ゴ"});
    EXPECT_EQ(facts.kun_readings, (std::vector<std::string>{"かた.る", "かた.らう"}));
    EXPECT_EQ(facts.meanings, (std::vector<std::string>{"word", "speech", "language"}));

    // A miscount after the stroke count, an affix reading, name readings
    // after T1, a meaning with spaces.
    const std::string one =
        "\xb0\xec 306C U4e00 B1 G1 S1 S3 F2 J4 \xa5\xa4\xa5\xc1 \xa5\xa4\xa5\xc4 \xa4\xd2\xa4\xc8- "
        "\xa4\xd2\xa4\xc8.\xa4\xc4 T1 \xa4\xab\xa4\xba {one} {one radical (no.1)}";
    // The same facts object is parsed into again, so the exact lists below also check that nothing
    // of 語 is left over: ゴ or "word" would still show here if the parser only appended.
    ASSERT_TRUE(ParseKanjidicLine(one, code_point, facts));
    EXPECT_EQ(facts.strokes, 1);
    // The first S field is the stroke count and a later one a miscount, so S1 S3 gives 1 and {3}.
    EXPECT_EQ(facts.miscounts, std::vector<int>{3});
    EXPECT_EQ(facts.on_readings, (std::vector<std::string>{"イチ", "イツ"}));
    // The reading after T1 (a4 ab a4 ba) is hiragana too, but as a name reading it must not become
    // a third kun reading.
    EXPECT_EQ(facts.kun_readings, (std::vector<std::string>{"ひと-", "ひと.つ"}));
    EXPECT_EQ(facts.meanings, (std::vector<std::string>{"one", "one radical (no.1)"}));

    // Refused for its leading '#', although a U field follows. The next line has a meaning but no
    // U field, so there is no code point to file it under.
    EXPECT_FALSE(ParseKanjidicLine("# a comment U4e00", code_point, facts));
    EXPECT_FALSE(ParseKanjidicLine("x 306C B1 {one}", code_point, facts));
}

TEST(KanaTable, RomajiKindsAndSmallKana) {
    std::vector<LookupEntry> kana = KanaEntries();
    // 83 hiragana, 86 katakana, 14 marks: every one has a two-byte code.
    EXPECT_EQ(kana.size(), 83u + 86u + 14u);
    // Returns a copy. A missing kana fails the test but yields an empty entry, so the remaining
    // cases still run.
    auto find = [&](char32_t code_point) {
        for (const LookupEntry &e : kana) {
            if (e.code_point == code_point) {
                return e;
            }
        }
        ADD_FAILURE() << "no entry for U+" << std::hex << static_cast<uint32_t>(code_point);
        return LookupEntry{};
    };
    const struct {
        char32_t code_point;
        uint16_t shift_jis;
        CharacterKind kind;
        const char *romaji;
        bool small;
    } cases[] = {
        {U'あ', 0x82a0, CharacterKind::kHiragana, "a", false},
        {U'ぁ', 0x829f, CharacterKind::kHiragana, "a", true},
        {U'し', 0x82b5, CharacterKind::kHiragana, "shi", false},
        {U'ん', 0x82f1, CharacterKind::kHiragana, "n", false},
        {U'ッ', 0x8362, CharacterKind::kKatakana, "tsu", true},
        {U'ヲ', 0x8392, CharacterKind::kKatakana, "wo", false},
        {U'ヴ', 0x8394, CharacterKind::kKatakana, "vu", false},
        {U'ヶ', 0x8396, CharacterKind::kKatakana, "ke", true},
        {U'ー', 0x815b, CharacterKind::kMark, "", false},
    };
    // Small kana share the romaji of the full-size ones (ぁ and あ are both "a"), so the small flag
    // is what tells them apart. The mark ー has no romaji.
    for (const auto &c : cases) {
        LookupEntry e = find(c.code_point);
        EXPECT_EQ(e.shift_jis, c.shift_jis) << c.romaji;
        EXPECT_EQ(e.kind, c.kind) << c.romaji;
        EXPECT_EQ(e.romaji, c.romaji);
        EXPECT_EQ(e.small, c.small) << c.romaji;
    }
    // With its romaji empty, a mark is described by its meaning instead.
    EXPECT_EQ(find(U'ー').meanings, std::vector<std::string>{"long vowel mark"});
}

// The shipped lookup file answers for 語 and for kana.
TEST(ShippedLookup, HoldsWordAndTheKana) {
    std::string bytes = suite_test::ReadFile(std::string(SUITE_SOURCE_DIR) + "/data/kanji.lookup");
    LookupTable table;
    std::string error;
    ASSERT_TRUE(table.Attach(bytes, error)) << error;
    // A lower bound, not an exact count, so entries can be added without changing the test.
    EXPECT_GT(table.size(), 6500u);
    auto word = table.Find(0x8cea);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->on_readings, std::vector<std::string>{"ゴ"});
    // at() throws on an empty list, which gtest reports as a failure.
    EXPECT_EQ(word->kun_readings.at(0), "かた.る");
    EXPECT_EQ(word->meanings.at(0), "word");
    EXPECT_EQ(word->strokes, 14);
    auto a = table.Find(0x82a0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->romaji, "a");
}

}  // namespace
