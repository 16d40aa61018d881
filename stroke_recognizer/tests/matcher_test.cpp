#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "stroke_matcher.h"
#include "stroke_memo.h"
#include "stroke_scorer.h"
#include "test_database.h"
#include "test_strokes.h"

namespace {

uint64_t Distance(const InputStroke &stroke, const std::string &description,
                  DirectionSteps steps = DirectionSteps::kAlongCodes) {
    std::vector<uint8_t> codes = DescriptionCodes(description);
    return StrokeDistance(stroke.x, stroke.y, static_cast<uint32_t>(stroke.point_count),
                          codes.data(), static_cast<uint32_t>(codes.size()), 0, steps);
}

InputStroke Downward() {
    return Stroke({{50, 10}, {50, 30}, {50, 60}, {50, 61}, {50, 90}, {50, 99}, {50, 120}});
}

InputStroke LShape() {
    std::vector<std::pair<int, int>> points;
    for (int y = 10; y <= 100; y += 10) {
        points.push_back({10, y});
    }
    for (int x = 20; x <= 100; x += 10) {
        points.push_back({x, 100});
    }
    return Stroke(points);
}

// Scores one entry, written readably, against the strokes; collects the
// diagnostics and the position where the next entry begins.
struct Scored {
    Score score;
    size_t next;  // offset of the returned address in the entry bytes
    std::string err;
};

Scored Score1(const std::string &readable, const std::vector<InputStroke> &drawn) {
    std::string bytes = testdb::Entry(readable) + '\0';
    std::vector<InputStroke> strokes = drawn;
    strokes.resize(kMaxStrokes);
    const uint8_t *entry = reinterpret_cast<const uint8_t *>(bytes.data());
    StrokeScorer *scorer =
        StrokeScorerNew(entry, strokes.data(), static_cast<int32_t>(drawn.size()));
    Scored result{};
    testing::internal::CaptureStderr();
    const uint8_t *next = ScoreEntry(scorer, entry, &result.score);
    result.err = testing::internal::GetCapturedStderr();
    result.next = static_cast<size_t>(next - entry);
    StrokeScorerFree(scorer);
    return result;
}

}  // namespace

TEST(QuantizeDirection, WorkedValues) {
    struct Case {
        int64_t dx, dy;
        uint32_t code;
    };
    const Case cases[] = {
        {0, 10, 0},
        {10, 0, 8},
        {0, -10, 16},
        {-10, 0, 24},
        {10, 10, 4},
        {10, -10, 12},
        {-10, -10, 20},
        {-10, 10, 28},
        {3, 20, 1},
        {-3, 20, 31},
        {-1, 20, 0},
        {100, 9, 8},
        {100, 10, 7},
        {100, 83, 4},
        {7, -3, 10},
        {-5, 1, 25},
        {0, 0, 32},
        {255, -255, 12},
        {INT64_MIN, 0, 24},
        {INT64_MAX, INT64_MAX, 4},
        {INT64_MAX, INT64_MAX / 2, 6},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QuantizeDirection(c.dx, c.dy), c.code) << c.dx << "," << c.dy;
    }
}

// The table of QuantizeDirection as a division, the way it is written down.
uint32_t DividedDirection(int64_t dx, int64_t dy) {
    int64_t ax = dx < 0 ? -dx : dx;
    int64_t ay = dy < 0 ? -dy : dy;
    bool swapped = ay < ax;
    int64_t minor = swapped ? ay : ax;
    int64_t major = swapped ? ax : ay;
    if (major == 0) {
        return 32;
    }
    int64_t r = minor == 0 ? 0 : 100 * minor / major;
    uint32_t s = r <= 9 ? 0 : r <= 30 ? 1 : r <= 53 ? 2 : r <= 82 ? 3 : 4;
    uint32_t k = swapped ? 8 - s : s;
    if (dy < 0) {
        k = 16 - k;
    }
    if (dx < 0) {
        k = 32 - k;
    }
    return k % 32;
}

TEST(QuantizeDirection, EqualsTheDivisionOverEveryDisplacement) {
    for (int64_t dx = -300; dx <= 300; dx++) {
        for (int64_t dy = -300; dy <= 300; dy++) {
            ASSERT_EQ(QuantizeDirection(dx, dy), DividedDirection(dx, dy)) << dx << "," << dy;
        }
    }
    for (int64_t big : {int64_t{1} << 40, int64_t{1} << 56, (int64_t{1} << 56) + 12345}) {
        for (int64_t t : {0, 9, 10, 30, 31, 53, 54, 82, 83, 100}) {
            int64_t minor = big / 100 * t;
            ASSERT_EQ(QuantizeDirection(big, minor), DividedDirection(big, minor))
                << big << " " << t;
            ASSERT_EQ(QuantizeDirection(-minor, big), DividedDirection(-minor, big))
                << big << " " << t;
        }
    }
}

// The eight lanes at once give what QuantizeDirection gives, on every
// displacement between two points, in every lane.
TEST(QuantizeDirection, EightAtOnceOverEveryDisplacementOfAStroke) {
    for (int dx = -255; dx <= 255; dx++) {
        for (int dy = -255; dy <= 255; dy += 8) {
            EightDisplacements x;
            EightDisplacements y;
            for (int i = 0; i < 8; i++) {
                // Each lane its own displacement, the last lanes past 255
                // folded back.
                x[i] = static_cast<int16_t>(i % 2 == 0 ? dx : -dx);
                y[i] = static_cast<int16_t>(dy + i > 255 ? -(dy + i - 256) : dy + i);
            }
            EightDisplacements codes = QuantizeDirections(x, y);
            for (int i = 0; i < 8; i++) {
                ASSERT_EQ(codes[i], QuantizeDirection(x[i], y[i])) << x[i] << "," << y[i];
            }
        }
    }
}

TEST(DescriptionAlphabet, ExpandsOneDescription) {
    struct Case {
        const char *text;
        uint32_t room;
        std::vector<uint8_t> codes;  // the codes written
        uint32_t total;
        size_t length;  // letters taken
    };
    const Case cases[] = {
        {"B", 17, {16}, 1, 1},
        {"Bf", 17, {16, 8}, 2, 2},
        {"Jl", 17, {16, 20, 16, 8}, 4, 2},
        {"FbF", 17, {8, 16}, 2, 2},  // the next description begins at F
        {"Fb|x1-y1", 17, {8, 16}, 2, 2},
        {"Fe", 17, {8}, 1, 1},  // e is no letter of the alphabet
        {"fb", 17, {8, 16}, 2, 2},
        {"E", 17, {}, 0, 0},
        {"", 17, {}, 0, 0},
        {"Bmm", 3, {16, 8, 16}, 5, 3},
    };
    for (const Case &c : cases) {
        uint8_t codes[17] = {};
        uint32_t total = 99;
        const uint8_t *text = reinterpret_cast<const uint8_t *>(c.text);
        const uint8_t *end = ExpandDescription(text, codes, c.room, &total);
        EXPECT_EQ(total, c.total) << c.text;
        EXPECT_EQ(static_cast<size_t>(end - text), c.length) << c.text;
        EXPECT_EQ(std::vector<uint8_t>(codes, codes + std::min(total, c.room)), c.codes) << c.text;
    }
}

TEST(DescriptionAlphabet, SquaredCostsSaturate) {
    EXPECT_EQ(AddSquaredCost(0, 3), 9u);
    EXPECT_EQ(AddSquaredCost(9, 4), 25u);
    EXPECT_EQ(AddSquaredCost(0, 65534), 65534u * 65534u);
    EXPECT_EQ(AddSquaredCost(0, 65535), kScoreCeiling);
    EXPECT_EQ(AddSquaredCost(1, 65535), kScoreCeiling);
    EXPECT_EQ(AddSquaredCost(kScoreCeiling - 4, 2), kScoreCeiling);
    EXPECT_EQ(AddSquaredCost(kScoreCeiling - 5, 2), kScoreCeiling - 1);
    const uint64_t costs[] = {3, 4, 65535};
    EXPECT_EQ(CombineStrokeCosts(costs, 2), 5u);
    EXPECT_EQ(CombineStrokeCosts(costs, 3), 65535u);
    EXPECT_EQ(CombineStrokeCosts(costs, 0), 0u);
}

TEST(StrokeDistance, WorkedCosts) {
    EXPECT_EQ(Distance(Downward(), "B"), 52u);
    EXPECT_EQ(Distance(Downward(), "F"), 836u);
    EXPECT_EQ(Distance(Downward(), "H"), 1620u);
    EXPECT_EQ(Distance(LShape(), "L"), 52u);
    EXPECT_EQ(Distance(LShape(), "Bf"), 52u);
    EXPECT_EQ(Distance(LShape(), "M"), 640u);
    InputStroke slant = Stroke({{100, 100}, {90, 10}});
    EXPECT_EQ(Distance(slant, "H"), 3090u);
    EXPECT_EQ(Distance(slant, "G"), 346u);
    for (const char *two : {"J", "K", "L", "M"}) {
        EXPECT_EQ(Distance(slant, two), 961600u) << two;
    }
    EXPECT_EQ(Distance(Stroke({{10, 10}, {10, 50}, {50, 50}}), "L"), 52u);
    EXPECT_EQ(Distance(Stroke({{10, 10}}), "B"), 240400u);
    EXPECT_EQ(Distance(Stroke({{10, 10}, {10, 10}}), "B"), 240400u);
    EXPECT_EQ(Distance(Stroke({{10, 10}, {10, 10}, {10, 10}}), "Bff"), 3 * 480800u);
}

// Counted around the turn, a chord just left of straight up is as near an
// upward code as one just right of it (along the codes it is 31 steps
// away); the steps of half a turn or less count the same either way.
TEST(StrokeDistance, StepsAroundTheTurn) {
    InputStroke left_of_up = Stroke({{100, 100}, {90, 10}});
    InputStroke right_of_up = Stroke({{100, 100}, {110, 10}});
    InputStroke hooked = Stroke({{50, 10}, {50, 40}, {50, 70}, {50, 100}, {44, 60}, {42, 40}});
    struct Case {
        const InputStroke &stroke;
        const char *description;
        uint64_t along;
        uint64_t around;
    };
    const Case cases[] = {
        {left_of_up, "H", 3090, 150}, {right_of_up, "H", 150, 150}, {left_of_up, "I", 2698, 542},
        {left_of_up, "G", 346, 346},  {Downward(), "F", 836, 836},  {Downward(), "H", 1620, 1620},
        {hooked, "Bh", 1228, 101},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Distance(c.stroke, c.description), c.along) << c.description;
        EXPECT_EQ(Distance(c.stroke, c.description, DirectionSteps::kAroundTurn), c.around)
            << c.description;
    }
}

TEST(StrokeDistance, ChordOfExactly20IsNeverCut) {
    // Six points, chord (0, 20) straight down, but the middle points stray to
    // the right: cut in halves the pieces would cost more than 52.
    InputStroke stroke = Stroke({{10, 10}, {30, 12}, {40, 14}, {40, 16}, {30, 18}, {10, 30}});
    EXPECT_EQ(Distance(stroke, "B"), 52u);
    InputStroke longer = Stroke({{10, 10}, {30, 12}, {40, 14}, {40, 16}, {30, 18}, {10, 31}});
    EXPECT_GT(Distance(longer, "B"), 52u);
}

TEST(ScoreEntry, WorkedScores) {
    EXPECT_EQ(Score1("889f B", {Downward()}).score, 52u);
    InputStroke right = Stroke({{10, 10}, {100, 10}});
    Scored two = Score1("889f B F", {Downward(), right});
    EXPECT_EQ(two.score, 73u);
    EXPECT_EQ(two.err, "");
    EXPECT_EQ(Score1("889f B", {Stroke({{5, 5}})}).score, 65535u);
}

TEST(ScoreEntry, SecondCodeByteIsNeverRead) {
    Scored b = Score1("88B B", {Downward()});
    EXPECT_EQ(b.score, 52u);
    EXPECT_EQ(b.err, "");
    Scored bar = Score1("887c B", {Downward()});
    EXPECT_EQ(bar.score, 52u);
    EXPECT_EQ(bar.err, "");
}

TEST(ScoreEntry, Diagnostics) {
    InputStroke right = Stroke({{10, 10}, {100, 10}});
    Scored extra = Score1("889f B F", {Downward()});
    EXPECT_EQ(extra.score, 52u);
    EXPECT_EQ(extra.err, "MivoraDic leftovers\n");
    EXPECT_EQ(extra.next, 3u);  // on the 'F'
    Scored fewer = Score1("889f B", {Downward(), right});
    EXPECT_EQ(fewer.score, 52u);
    EXPECT_EQ(fewer.err, "MivoraDic miscount\n");
    Scored none = Score1("889f", {Downward()});
    EXPECT_EQ(none.score, 0u);
    EXPECT_EQ(none.err, "MivoraDic miscount\n");
    Scored both = Score1("889f B x", {Downward(), right});
    EXPECT_EQ(both.err, "MivoraDic miscount\nMivoraDic leftovers\n");
    // Clauses still count on an entry one description short.
    Scored bar = Score1("889f B |i1-y1", {Downward(), right});
    EXPECT_EQ(bar.score, 52u - 40u);
    EXPECT_EQ(bar.err, "MivoraDic miscount\n");
    EXPECT_EQ(bar.next, 9u);
}

// A description of 81 codes: only the first 17 are scored, and the
// description still ends at its last letter. The stroke of 64 points, down
// and then down-left, lets 16, 17 and 18 codes cost differently, so that
// scoring one code more or less shows.
TEST(ScoreEntry, LongDescriptionsStayWithinScratch) {
    std::vector<std::pair<int, int>> points;
    for (int k = 0; k < 64; k++) {
        points.push_back({k < 32 ? 120 : 120 - 2 * (k - 32), 10 + 3 * k});
    }
    InputStroke stroke = Stroke(points);
    std::string letters = "B" + std::string(40, 'j');
    std::vector<uint8_t> codes = DescriptionCodes(letters);
    ASSERT_EQ(codes.size(), 81u);
    uint64_t costs[3];
    for (uint32_t m : {16u, 17u, 18u}) {
        costs[m - 16] = StrokeDistance(stroke.x, stroke.y, 64, codes.data(), m, 0);
    }
    ASSERT_LT(costs[1], 65535u);
    ASSERT_NE(costs[1], costs[0]);
    ASSERT_NE(costs[1], costs[2]);
    std::string readable = "889f " + letters + " |y1-x1";
    Scored scored = Score1(readable, {stroke});
    EXPECT_EQ(scored.err, "");
    EXPECT_EQ(scored.next, testdb::Entry(readable).size());
    EXPECT_EQ(scored.score, costs[1] + (120 - 10));  // the clause raises by x1 - y1
}

// The memoised cost that ScoreEntry uses must equal the plain recursive form
// on any stroke and description: on drawings of many points (the memo finds
// its pair tables through its slots) and of few (it keeps every piece and
// pair table at the run's place), with descriptions as long as they come,
// the directions counted along the codes or around the turn.
TEST(StrokeCost, EqualsThePlainRecursiveForm) {
    struct Drawing {
        int strokes;
        int most_points;  // of a quarter of the strokes; the others up to 64
        size_t most_letters;
    };
    const Drawing drawings[] = {{kMaxStrokes, 256, 6}, {12, 40, 8}};
    std::mt19937 random(20261222);
    const char letters[] = "ABCDFGHIJKLM";
    for (DirectionSteps steps : {DirectionSteps::kAlongCodes, DirectionSteps::kAroundTurn}) {
        // The memo takes the same paths either way: fewer rounds around the turn.
        int rounds = steps == DirectionSteps::kAlongCodes ? 200 : 50;
        for (const Drawing &drawing : drawings) {
            for (int round = 0; round < rounds; round++) {
                InputStroke strokes[kMaxStrokes] = {};
                for (int index = 0; index < drawing.strokes; index++) {
                    InputStroke &stroke = strokes[index];
                    // Point counts favour the short runs where the cut rules
                    // change, with some long strokes up to the most points.
                    int n = random() % 4 == 0
                                ? 1 + static_cast<int>(random() %
                                                       static_cast<unsigned>(drawing.most_points))
                                : 1 + static_cast<int>(random() % static_cast<unsigned>(std::min(
                                                                      64, drawing.most_points)));
                    stroke.point_count = n;
                    int x = static_cast<int>(random() % 256);
                    int y = static_cast<int>(random() % 256);
                    int spread = 1 + static_cast<int>(random() % 30);
                    for (int k = 0; k < n; k++) {
                        x = (x + static_cast<int>(random() % (2 * spread + 1)) - spread) & 0xFF;
                        y = (y + static_cast<int>(random() % (2 * spread + 1)) - spread) & 0xFF;
                        stroke.x[k] = static_cast<uint8_t>(x);
                        stroke.y[k] = static_cast<uint8_t>(y);
                    }
                }
                StrokeScorer *scorer = StrokeScorerNew(reinterpret_cast<const uint8_t *>(""),
                                                       strokes, drawing.strokes, steps);
                ASSERT_NE(scorer, nullptr);
                for (int probe = 0; probe < 40; probe++) {
                    int index = static_cast<int>(random() % static_cast<unsigned>(drawing.strokes));
                    const InputStroke &stroke = strokes[index];
                    std::string description(1 + random() % drawing.most_letters, ' ');
                    for (char &c : description) {
                        c = letters[random() % 12];
                        c = &c == &description[0] ? c : static_cast<char>(c - 'A' + 'a');
                    }
                    std::vector<uint8_t> codes = DescriptionCodes(description);
                    uint32_t m = static_cast<uint32_t>(codes.size());
                    uint64_t plain = StrokeDistance(stroke.x, stroke.y,
                                                    static_cast<uint32_t>(stroke.point_count),
                                                    codes.data(), m, 0, steps);
                    // Twice: the second answer may come from what the first kept.
                    for (int again = 0; again < 2; again++) {
                        ASSERT_EQ(StrokeCost(scorer, index, stroke, codes.data(), m), plain)
                            << "round " << round << " description " << description << " points "
                            << stroke.point_count;
                    }
                    // The column of every stroke, the second time from what the
                    // first kept.
                    for (int again = 0; again < 2; again++) {
                        uint64_t column[kMaxStrokes];
                        StrokeCosts(scorer, codes.data(), m, column);
                        for (int i = 0; i < drawing.strokes; i++) {
                            ASSERT_EQ(column[i], StrokeCost(scorer, i, strokes[i], codes.data(), m))
                                << "round " << round << " description " << description << " stroke "
                                << i;
                        }
                    }
                }
                StrokeScorerFree(scorer);
            }
        }
    }
}

// Whole sections scored with the memo and with the plain matcher give the
// same score for every entry.
TEST(StrokeCost, ScoresOfRandomSectionsWithAndWithoutTheMemo) {
    std::mt19937 random(7);
    const char letters[] = "ABCDFGHIJKLM";
    for (int round = 0; round < 30; round++) {
        int32_t count = 1 + static_cast<int32_t>(random() % 12);
        std::string section;
        for (int e = 0; e < 60; e++) {
            section += static_cast<char>(0x88 + random() % 8);
            section += static_cast<char>(0x40 + random() % 60);
            for (int s = 0; s < count; s++) {
                int codes = 1 + static_cast<int>(random() % 4);
                for (int k = 0; k < codes; k++) {
                    char c = letters[random() % (k == 0 ? 12 : 8)];
                    section += k == 0 ? c : static_cast<char>(c - 'A' + 'a');
                }
            }
        }
        section += '\0';
        InputStroke strokes[kMaxStrokes] = {};
        for (int32_t s = 0; s < count; s++) {
            int n = 1 + static_cast<int>(random() % 60);
            strokes[s].point_count = n;
            int x = static_cast<int>(random() % 256);
            int y = static_cast<int>(random() % 256);
            for (int k = 0; k < n; k++) {
                x = (x + static_cast<int>(random() % 21) - 10) & 0xFF;
                y = (y + static_cast<int>(random() % 21) - 10) & 0xFF;
                strokes[s].x[k] = static_cast<uint8_t>(x);
                strokes[s].y[k] = static_cast<uint8_t>(y);
            }
        }
        const uint8_t *entries = reinterpret_cast<const uint8_t *>(section.data());
        StrokeScorer *fast = StrokeScorerNew(entries, strokes, count);
        StrokeScorer *plain = StrokeScorerNew(entries, strokes, count);
        ASSERT_NE(fast->memo, nullptr);
        StrokeMemoFree(plain->memo);
        plain->memo = nullptr;
        const uint8_t *p = entries;
        const uint8_t *q = entries;
        while (*p != 0) {
            Score a;
            Score b;
            p = ScoreEntry(fast, p, &a);
            q = ScoreEntry(plain, q, &b);
            ASSERT_EQ(a, b) << "round " << round;
            ASSERT_EQ(p, q);
        }
        StrokeScorerFree(fast);
        StrokeScorerFree(plain);
    }
}

// Characters take the memo in turn with a new stamp each; what one character
// left must never answer for a later one, also when the 16-bit stamp comes
// round again.
TEST(StrokeCost, NothingCarriesOverFromOneCharacterToTheNext) {
    // Two strokes of 19 points, so that their keys are alike: down then
    // right, and right then down; and a filler of another length.
    InputStroke blocks[3][kMaxStrokes] = {};
    blocks[0][0] = LShape();
    blocks[1][0] = LShape();
    for (int k = 0; k < 19; k++) {
        std::swap(blocks[1][0].x[k], blocks[1][0].y[k]);
    }
    blocks[2][0] = Downward();
    std::vector<uint8_t> codes = DescriptionCodes("Bf");
    uint64_t expected[3];
    for (int b = 0; b < 3; b++) {
        const InputStroke &s = blocks[b][0];
        expected[b] =
            StrokeDistance(s.x, s.y, static_cast<uint32_t>(s.point_count), codes.data(), 2, 0);
    }
    ASSERT_NE(expected[0], expected[1]);
    for (int round = 0; round < 70000; round++) {
        // The first character and the one 65535 later meet the same key.
        int b = round == 0 ? 0 : round == 65535 ? 1 : 2;
        StrokeScorer *scorer = StrokeScorerNew(reinterpret_cast<const uint8_t *>(""), blocks[b], 1);
        // The column of the first character is kept until the one that
        // meets its stamp again: the fillers leave it alone.
        uint64_t column[1];
        if (b != 2) {
            StrokeCosts(scorer, codes.data(), 2, column);
            ASSERT_EQ(column[0], expected[b]) << round;
        }
        ASSERT_EQ(StrokeCost(scorer, 0, blocks[b][0], codes.data(), 2), expected[b]) << round;
        StrokeScorerFree(scorer);
    }
}
