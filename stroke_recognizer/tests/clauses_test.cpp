/*
 * Checks how clause text changes a score and what single strokes measure. Most cases run on two
 * level strokes whose positions give easily computed differences: a clause that holds lowers the
 * score by its margin, one that fails raises it, and a strict one that fails adds a large penalty.
 * Further tests pin both ends of the score range, the position where the clause text stops, and
 * the measures that come out as 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "stroke_clauses.h"

namespace {

// Stroke 1 from (10, 50) to (100, 50), stroke 2 from (10, 80) to (100, 80).
struct TwoStrokes {
    InputStroke strokes[kMaxStrokes] = {};
    // The scorer points at the strokes of this very object, so a copied fixture would still read
    // the original's.
    StrokeScorer scorer = {};
    TwoStrokes() {
        for (int s = 0; s < 2; s++) {
            InputStroke &stroke = strokes[s];
            stroke.point_count = 3;
            const uint8_t y = s == 0 ? 50 : 80;
            const uint8_t xs[] = {10, 60, 100};
            for (int k = 0; k < 3; k++) {
                stroke.x[k] = xs[k];
                stroke.y[k] = y;
            }
        }
        scorer.strokes = strokes;
        scorer.stroke_count = 2;
    }
    // Score after the clause text, starting from score; also checks where
    // the text ended.
    Score Apply(const std::string &text, Score score) {
        // The added zero byte ends the clause text, and the returned pointer must stand exactly on
        // it.
        std::string bytes = text + '\0';
        const uint8_t *start = reinterpret_cast<const uint8_t *>(bytes.data());
        const uint8_t *end = ApplyClauses(&scorer, start, &score);
        EXPECT_EQ(end, start + text.size()) << text;
        return score;
    }
};

}  // namespace

TEST(ApplyClauses, WorkedExamples) {
    struct Case {
        const char *text;
        Score from;
        Score to;
    };
    // Start y is 50 for stroke 1 and 80 for stroke 2. So y2-y1 takes 30 off 52 and leaves 22,
    // y1-y2 adds 30, and a failed strict clause adds 9999999. Clauses apply in order with a floor
    // at 0: from 20, y2-y1 gives 0 and y1-y2 then 30, while the reverse order goes through 50 back
    // to 20. A missing stroke measures 0, so x3-x1 is 0 against 10 and adds 10.
    const Case cases[] = {
        {"y2-y1", 52, 22},
        {"y1-y2", 52, 82},
        {"!y1-y2", 52, 10000051},
        {"y1-y2!", 52, 10000051},
        {"! y1-y2", 52, 10000051},
        {"!y2-y1", 52, 22},
        {"a1-a2", 52, 52},
        {"l1-x1", 52, 0},
        {"y1-y2,y2-y1", 52, 52},
        {"y1-y2 y2-y1", 52, 52},
        {"y2-y1,y1-y2", 52, 52},
        {"y1-y2,y2-y1", 20, 20},
        {"y2-y1,y1-y2", 20, 30},
        {"x3-x1", 52, 62},
        {"x0-x1", 52, 62},
        {"q1-x1", 52, 62},
        {"x1,y2-y1", 52, 102},
        {"x1", 52, 52},
        {"", 52, 52},
        {"2y-1y", 52, 22},    // letter and number in either order
        {"xy2-y1", 52, 22},   // the last letter counts
        {"y258-y1", 52, 22},  // numbers wrap at 256: 258 is 2
        {"-", 52, 52},        // 0 against 0 holds with margin 0
        {"y1-", 52, 2},       // B measures 0: margin 50
        {"|y1-y2", 52, 82},   // the bar is a separator
        {"j2-j1 b2-b1", 100, 40},
        {"i2-i1", 52, 52},
        {"l2-l1", 52, 52},
    };
    for (const Case &c : cases) {
        TwoStrokes fixture;
        EXPECT_EQ(fixture.Apply(c.text, c.from), c.to) << c.text;
    }
}

TEST(ApplyClauses, SaturatesAtTheCeilingAndAtZero) {
    TwoStrokes fixture;
    // The first sum lands exactly on the ceiling, the next one below it, which shows that the
    // limit does not cut in early.
    EXPECT_EQ(fixture.Apply("!y1-y2", kScoreCeiling - kStrictPenalty), kScoreCeiling);
    EXPECT_EQ(fixture.Apply("!y1-y2", kScoreCeiling - kStrictPenalty - 1), kScoreCeiling - 1);
    EXPECT_EQ(fixture.Apply("y1-y2", kScoreCeiling - 30), kScoreCeiling);
    // A thousand strict penalties come to 9,999,999,000, more than 32 bits hold, so a sum that
    // wrapped around would show here.
    std::string many;
    for (int k = 0; k < 1000; k++) {
        many += "!y1-y2 ";
    }
    EXPECT_EQ(fixture.Apply(many, 52), kScoreCeiling);
    // 52 drops to 22, then to 0, and stays there.
    EXPECT_EQ(fixture.Apply("y2-y1 y2-y1 y2-y1", 52), 0u);
}

TEST(ApplyClauses, EndsAtTheNextEntryOrTheSectionEnd) {
    TwoStrokes fixture;
    // A clause with nothing after it is evaluated at the next entry's code.
    const uint8_t text[] = {'y', '1', '-', 'y', '2', 0x88, 0x9F, 'B', 0};
    Score score = 52;
    EXPECT_EQ(ApplyClauses(&fixture.scorer, text, &score), text + 5);
    EXPECT_EQ(score, 82u);
}

TEST(StrokeMeasure, Letters) {
    InputStroke strokes[kMaxStrokes] = {};
    // Two points, (10, 10) and (12, 11), make rounding visible: the length of about 2.24 is
    // expected as 2 and the mean y of 10.5 as 10.
    strokes[0].point_count = 2;
    strokes[0].x[0] = 10;
    strokes[0].y[0] = 10;
    strokes[0].x[1] = 12;
    strokes[0].y[1] = 11;
    strokes[1].point_count = 1;
    strokes[1].x[0] = 255;
    strokes[1].y[0] = 7;
    StrokeScorer scorer = {};
    scorer.strokes = strokes;
    scorer.stroke_count = 2;
    EXPECT_EQ(StrokeMeasure(&scorer, 'l', 1), 2u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'a', 1), 11u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'b', 1), 10u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'i', 1), 12u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'j', 1), 11u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'x', 2), 255u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'a', 2), 255u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'l', 2), 0u);
    // Stroke numbers start at 1, so 0 and 3 name no stroke here; unknown letters measure 0 as
    // well.
    EXPECT_EQ(StrokeMeasure(&scorer, 'x', 0), 0u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'x', 3), 0u);
    EXPECT_EQ(StrokeMeasure(&scorer, 'q', 1), 0u);
    EXPECT_EQ(StrokeMeasure(&scorer, 0, 1), 0u);
}
