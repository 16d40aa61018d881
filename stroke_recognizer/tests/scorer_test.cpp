#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stroke_scorer.h"
#include "test_database.h"

namespace {

// One drawn stroke straight down, from (50, 10) to (50, 100).
struct OneStroke {
    InputStroke strokes[kMaxStrokes] = {};
    OneStroke() {
        strokes[0].point_count = 2;
        strokes[0].x[0] = strokes[0].x[1] = 50;
        strokes[0].y[0] = 10;
        strokes[0].y[1] = 100;
    }
};

// Scores the one-stroke section of the readable entries and returns the
// pick strings.
std::vector<std::string> Picks(const std::string &readable, int64_t limit = -1) {
    std::string section = testdb::Sections(readable)[1];
    if (section.empty()) {
        section = std::string(1, '\0');
    }
    OneStroke drawn;
    StrokeScorer *scorer =
        StrokeScorerNew(reinterpret_cast<const uint8_t *>(section.data()), drawn.strokes, 1);
    EXPECT_EQ(StrokeScorerProcess(scorer, limit), 1);
    TopPicks *picks = StrokeScorerTopPicks(scorer);
    StrokeScorerFree(scorer);
    std::vector<std::string> out;
    for (uint32_t k = 0; k < picks->count; k++) {
        out.push_back(picks->strings[k]);
    }
    EXPECT_EQ(picks->strings[picks->count], nullptr);
    free(picks);
    return out;
}

}  // namespace

// Costs against the stroke straight down: B 52, C and A 444, F and D 836,
// I and G 1228, H 1620.
TEST(StrokeScorer, AscendingScoresWithTiesInSectionOrder) {
    EXPECT_EQ(Picks("8841 F\n8842 B\n8843 C\n"),
              (std::vector<std::string>{"\x88\x42  SJIS:8842  #52", "\x88\x43  SJIS:8843  #444",
                                        "\x88\x41  SJIS:8841  #836"}));
    EXPECT_EQ(Picks("8841 C\n8842 A\n"),
              (std::vector<std::string>{"\x88\x41  SJIS:8841  #444", "\x88\x42  SJIS:8842  #444"}));
}

TEST(StrokeScorer, KeepsTheFiveLowest) {
    const char *five = "8841 B\n8842 C\n8843 A\n8844 F\n8845 D\n";
    // A sixth equal to the fifth stays out; a lower one pushes it out.
    std::vector<std::string> equal = Picks(std::string(five) + "8846 D\n");
    ASSERT_EQ(equal.size(), 5u);
    EXPECT_EQ(equal[4].substr(0, 2), "\x88\x45");
    std::vector<std::string> lower = Picks(std::string(five) + "8846 I\n8847 A\n");
    ASSERT_EQ(lower.size(), 5u);
    EXPECT_EQ(lower[0].substr(0, 2), "\x88\x41");
    EXPECT_EQ(lower[3].substr(0, 2), "\x88\x47");
    EXPECT_EQ(lower[4].substr(0, 2), "\x88\x44");
    std::string many;
    for (int k = 0; k < 40; k++) {
        many += "88" + std::to_string(50 + k) + (k % 3 == 0 ? " H\n" : " G\n");
    }
    EXPECT_EQ(Picks(many).size(), 5u);
}

TEST(StrokeScorer, LimitCountsEntries) {
    const char *three = "8841 F\n8842 B\n8843 C\n";
    EXPECT_EQ(Picks(three, 1), (std::vector<std::string>{"\x88\x41  SJIS:8841  #836"}));
    EXPECT_EQ(Picks(three, 2).size(), 2u);
    EXPECT_EQ(Picks(three, 0), (std::vector<std::string>{""}));
}

TEST(StrokeScorer, EmptySectionGivesTheEmptyResult) {
    EXPECT_EQ(Picks(""), (std::vector<std::string>{""}));
    TopPicks *empty = EmptyTopPicks();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count, 1u);
    EXPECT_STREQ(empty->strings[0], "");
    EXPECT_EQ(empty->strings[1], nullptr);
    free(empty);
}

TEST(StrokeScorer, PickStringOfTheLargestScoreFillsItsRoom) {
    // Failing strict clauses take the score to the ceiling.
    std::string strict;
    for (int k = 0; k < 500; k++) {
        strict += "!x1-l1 ";
    }
    std::vector<std::string> picks = Picks("889f B |" + strict + "\n");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], "\x88\x9f  SJIS:889f  #4294836225");
    EXPECT_EQ(picks[0].size() + 1, static_cast<size_t>(kPickStringSize));
}

// The pick strings hold copies of the code bytes: they stay as they were
// when the scorer is gone and the section's bytes change, and a code byte
// that looks like text ('|', 'B') is copied as it is.
TEST(StrokeScorer, PickStringsOutliveTheScorerAndTheSection) {
    std::string section = testdb::Sections("837c B\n88a0 C\n")[1];
    OneStroke drawn;
    StrokeScorer *scorer =
        StrokeScorerNew(reinterpret_cast<const uint8_t *>(section.data()), drawn.strokes, 1);
    StrokeScorerProcess(scorer, -1);
    TopPicks *picks = StrokeScorerTopPicks(scorer);
    StrokeScorerFree(scorer);
    section.assign(section.size(), 'X');
    ASSERT_EQ(picks->count, 2u);
    EXPECT_STREQ(picks->strings[0], "\x83|  SJIS:837c  #52");
    EXPECT_STREQ(picks->strings[1], "\x88\xa0  SJIS:88a0  #444");
    EXPECT_EQ(picks->strings[2], nullptr);
    free(picks);
}

TEST(StrokeScorer, NoScorer) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(StrokeScorerProcess(nullptr, -1), 0);
    EXPECT_EQ(StrokeScorerTopPicks(nullptr), nullptr);
    StrokeScorerFree(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "StrokeScorerProcess: pScorer == NULL.\nStrokeScorerTopPicks: pScorer == NULL.\n");
}
