/*
 * Tests the two ends of a recognition: the strokes that go out and the answer that comes back.
 * Strokes are built by StartStroke, ExtendStroke and EndStroke, in that order, and read back as
 * text by StrokeBlock or measured by DrawnSmall. Answers are raw Shift-JIS bytes that
 * CandidatesFromAnswer turns into UTF-8 candidates, which PreferSmallKana then reorders in place.
 */
#include "drawing.h"

#include <gtest/gtest.h>

#include "candidates.h"

namespace {

TEST(Drawing, WritesFinishedStrokesAsOneBlock) {
    Drawing drawing;
    ASSERT_TRUE(StartStroke(drawing, {10, 20}));
    ExtendStroke(drawing, {10, 20});  // a repeat is skipped
    ExtendStroke(drawing, {200, 20});
    EXPECT_EQ(StrokeBlock(drawing), "\n");  // the stroke is not finished
    EXPECT_TRUE(EndStroke(drawing));
    // EndStroke tells whether a stroke was open, so a second call finds none and gives false.
    EXPECT_FALSE(EndStroke(drawing));
    StartStroke(drawing, {128, 0});
    ExtendStroke(drawing, {128, 255});
    EndStroke(drawing);
    // One line a stroke, x before y, and an empty line to end the block; the repeated 10 20
    // appears once.
    EXPECT_EQ(StrokeBlock(drawing), "10 20 200 20\n128 0 128 255\n\n");
    EXPECT_TRUE(UndoStroke(drawing));
    EXPECT_EQ(StrokeBlock(drawing), "10 20 200 20\n\n");
    EXPECT_TRUE(UndoStroke(drawing));
    EXPECT_FALSE(UndoStroke(drawing));
}

TEST(Drawing, TakesAtMost32StrokesAndTheLastEndsTheBlock) {
    Drawing drawing;
    for (size_t s = 0; s < kMaxStrokes; s++) {
        // The stroke's number is its x, so the last stroke can be recognised in the block as "31
        // 1". A stroke of a single point counts as a stroke.
        ASSERT_TRUE(StartStroke(drawing, {static_cast<uint8_t>(s), 1}));
        EndStroke(drawing);
    }
    EXPECT_FALSE(StartStroke(drawing, {99, 99}));
    EXPECT_EQ(drawing.strokes.size(), kMaxStrokes);
    // A refused start must not leave the pen down, or later points would be added to a stroke that
    // was never begun.
    EXPECT_FALSE(drawing.pen_down);
    std::string block = StrokeBlock(drawing);
    // These six bytes are the newline of stroke 30, then "31 1" and its newline. No empty line
    // follows here, unlike after fewer strokes.
    EXPECT_EQ(block.substr(block.size() - 6), "\n31 1\n");
}

TEST(Drawing, ThinsOutALongStrokeAndKeepsItsEnds) {
    Drawing drawing;
    StartStroke(drawing, {0, 0});
    for (int i = 1; i < 1000; i++) {
        // The points run along rows of 256, (255, 0) being followed by (0, 1), so no two in a row
        // are equal and none is skipped as a repeat.
        ExtendStroke(drawing, {static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 256)});
        // Checked after each point, so the thinning has to happen while the stroke grows and not
        // when it ends.
        ASSERT_LE(drawing.strokes[0].points.size(), kMaxStrokePoints);
    }
    EndStroke(drawing);
    const std::vector<PadPoint> &points = drawing.strokes[0].points;
    EXPECT_GT(points.size(), kMaxStrokePoints / 2);
    EXPECT_EQ(points.front(), (PadPoint{0, 0}));
    // The last point drawn, i = 999, is (231, 3); it must survive the thinning.
    EXPECT_EQ(points.back(), (PadPoint{999 % 256, 999 / 256}));
}

TEST(Candidates, ConvertsShiftJisDropsRepeatsAndBrokenCodes) {
    struct Case {
        std::string answer;
        std::vector<std::string> shown;
    };
    // The trail byte of 十 is 0x5C, an ASCII backslash, so codes have to be cut by position and not
    // by looking for ASCII. The case of six kana shows that the list stops at five: か is left out.
    const Case cases[] = {
        {"\x8f\x5c\x90\xe7\x8e\xb5", {"十", "千", "七"}},
        {"\x8f\x5c\x90\xe7\x8f\x5c\x8e\xb5", {"十", "千", "七"}},  // a repeat
        {"\x8f\x5c\x90", {"十"}},                                  // an odd byte at the end
        {"AB\x8f\x5c", {"十"}},                                    // not a two-byte code
        {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9", {"あ", "い", "う", "え", "お"}},
        {"\x85\x40", {}},  // no character there
        {"", {}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> shown;
        for (const Candidate &candidate : CandidatesFromAnswer(c.answer)) {
            shown.push_back(candidate.utf8);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(Candidates, NamesTheFirstCodeThatIsNoTwoByteShiftJisCode) {
    // An empty result means that each code is well formed; otherwise it is the two bytes at fault,
    // or the single byte left over at the end.
    const std::pair<std::string, std::string> cases[] = {
        {"\x8f\x5c\x90\xe7", ""}, {"", ""}, {"\xe0\x40\xfc\xfc", ""},  // the ends of the ranges
        {"\x8f\x5cz|b2", "z|"},                                        // text of a damaged database
        {"\x8f\x5c\x90", "\x90"},                                      // a lone byte at the end
        {"\x80\x40", "\x80\x40"},                                      // lead byte below the range
        {"\xa0\x40", "\xa0\x40"},                                      // between the ranges
        {"\xfd\x40", "\xfd\x40"},                                      // above them
        {"\x81\x7f", "\x81\x7f"},                                      // trail bytes: 0x7F,
        {"\x81\x3f", "\x81\x3f"},                                      // below 0x40,
        {"\x81\xfd", "\x81\xfd"},                                      // above 0xFC
    };
    for (const auto &[answer, broken] : cases) {
        EXPECT_EQ(FirstBrokenCode(answer), broken);
    }
}

}  // namespace

namespace {

TEST(Candidates, SmallKanaFirstForASmallDrawing) {
    // あ ぁ 十; ツ 一 ッ; ヵ カ; っ alone.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"\x82\xa0\x82\x9f\x8f\x5c", {"ぁ", "あ", "十"}},
        {"\x83\x63\x88\xea\x83\x62", {"ッ", "ツ", "一"}},
        {"\x83\x4a\x83\x95", {"ヵ", "カ"}},
        {"\x83\x95\x83\x4a", {"ヵ", "カ"}},  // already first
        {"\x82\xc1\x8f\x5c", {"っ", "十"}},
        {"\x8f\x5c\x90\xe7", {"十", "千"}},
    };
    for (const auto &[answer, shown] : cases) {
        std::vector<Candidate> candidates = CandidatesFromAnswer(answer);
        PreferSmallKana(candidates);
        std::vector<std::string> texts;
        for (const Candidate &c : candidates) {
            texts.push_back(c.utf8);
        }
        EXPECT_EQ(texts, shown);
    }
}

TEST(Drawing, SmallWhenWithinHalfThePadEachWay) {
    struct Case {
        std::vector<std::vector<PadPoint>> strokes;
        bool small;
    };
    // The extent is taken over all strokes together: the first case spans 110 across (40 to 150)
    // and 120 down (40 to 160). A drawing without strokes does not count as small.
    const Case cases[] = {
        {{{{40, 40}, {150, 40}}, {{90, 60}, {100, 160}}}, true},
        {{{{40, 40}, {167, 40}}}, true},   // 127 across
        {{{{40, 40}, {168, 40}}}, false},  // 128 across
        {{{{40, 40}, {40, 200}}}, false},  // tall
        {{}, false},
    };
    for (const Case &c : cases) {
        Drawing drawing;
        for (const auto &points : c.strokes) {
            StartStroke(drawing, points.front());
            // The first point is passed again here and skipped as a repeat.
            for (PadPoint p : points) {
                ExtendStroke(drawing, p);
            }
            EndStroke(drawing);
        }
        EXPECT_EQ(DrawnSmall(drawing), c.small);
    }
}

}  // namespace
