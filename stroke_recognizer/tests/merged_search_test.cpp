// Strokes drawn in two and the search over neighbouring sections: merged
// readings, their cost, and the pruned search against every template
// scored in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "merged_strokes.h"
#include "order_matcher.h"
#include "stroke_scorer.h"
#include "stroke_templates.h"
#include "template_fixture.h"

namespace {

// Checks stroke merging from the single merge up to the whole search. Hand-drawn strokes go
// through ScaledEnds or ScaleStrokes first, because MergeMeetingStrokes works from the scaled ends
// as well as the points. Its result then feeds MergedReadings and a second scorer built over the
// merged strokes. The random test builds template files and drawings from a seed and compares the
// costs OrderMatch returns with those of FullSearch, which prunes nothing. Scorers and template
// sets are freed by the test that made them.
const uint8_t kNone[1] = {0};

TemplateSet *Parse(const std::string &bytes) {
    return TemplateSetParse(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

// Takes a flat list of x, y pairs, so {10, 10, 10, 60} gives two points. Values must lie in 0 to
// 255, as each is cast to a byte, and there may be no more pairs than a stroke has room for, since
// nothing here checks it.
InputStroke Line(std::vector<int> xy) {
    InputStroke s{};
    s.point_count = static_cast<int32_t>(xy.size() / 2);
    for (size_t k = 0; k < xy.size() / 2; k++) {
        s.x[k] = static_cast<uint8_t>(xy[2 * k]);
        s.y[k] = static_cast<uint8_t>(xy[2 * k + 1]);
    }
    return s;
}

TEST(MergedStrokes, MergesNeighboursThatMeetAndReadsThem) {
    // An L lifted at its corner, then a stroke far from it.
    InputStroke drawn[3] = {Line({10, 10, 10, 60, 10, 110}), Line({12, 110, 60, 110, 110, 110}),
                            Line({200, 10, 200, 60})};
    uint8_t ends[12];
    // Each stroke takes four bytes, start x, y and end x, y, so stroke i begins at ends[4 * i] and
    // the second stroke's end is at bytes 6 and 7.
    ScaledEnds(drawn, 3, ends);
    static MergedStrokes merged;
    MergeMeetingStrokes(drawn, ends, 3, &merged);
    ASSERT_EQ(merged.count, 1);
    // pair_of[i] is the index in merged.strokes of strokes i and i + 1 taken as one, or -1 where
    // they stay apart. The first gap is 2 units wide, from (10, 110) to (12, 110); the second runs
    // from (110, 110) to (200, 10).
    EXPECT_EQ(merged.pair_of[0], 0);
    EXPECT_EQ(merged.pair_of[1], -1);
    EXPECT_EQ(merged.three_of[0], -1);
    const InputStroke &l = merged.strokes[0];
    // Both parts keep all their points, 3 + 3, even the two that almost coincide at the corner;
    // index 3 is the first point of the second part.
    ASSERT_EQ(l.point_count, 6);
    EXPECT_EQ(l.x[3], 12);
    EXPECT_EQ(l.y[5], 110);
    // Its ends: the first part's start, the second's end.
    EXPECT_EQ(std::vector<int>(merged.ends, merged.ends + 4),
              std::vector<int>({ends[0], ends[1], ends[6], ends[7]}));
    MergedReading readings[kMostTwoMergeReadings];
    ASSERT_EQ(MergedReadings(merged, 3, 1, readings), 1);
    EXPECT_EQ(readings[0].count, 2);
    EXPECT_EQ(readings[0].parts[0].merged, 0);
    EXPECT_EQ(readings[0].parts[1].drawn, 2);
    // Two merges among three strokes would make all three one stroke, which the wide second gap
    // rules out.
    EXPECT_EQ(MergedReadings(merged, 3, 2, readings), 0);
}

TEST(MergedStrokes, ThinsLongMergesToThePointLimit) {
    InputStroke drawn[2];
    for (int i = 0; i < 2; i++) {
        drawn[i].point_count = kMaxPoints;
        // The first stroke runs down the left edge and the second along the bottom, with
        // kMaxPoints points each, so the merge has twice what a stroke can hold. The checks below
        // need the last k to be 255 as a byte; the strokes then meet at (0, 255), and thinning
        // must keep both outer ends.
        for (int k = 0; k < kMaxPoints; k++) {
            drawn[i].x[k] = static_cast<uint8_t>(i == 0 ? 0 : k);
            drawn[i].y[k] = static_cast<uint8_t>(i == 0 ? k : 255);
        }
    }
    uint8_t ends[8];
    ScaledEnds(drawn, 2, ends);
    static MergedStrokes merged;
    MergeMeetingStrokes(drawn, ends, 2, &merged);
    ASSERT_EQ(merged.count, 1);
    const InputStroke &m = merged.strokes[0];
    ASSERT_EQ(m.point_count, kMaxPoints);
    EXPECT_EQ(m.x[0], 0);
    EXPECT_EQ(m.y[0], 0);
    EXPECT_EQ(m.x[kMaxPoints - 1], 255);
    EXPECT_EQ(m.y[kMaxPoints - 1], 255);
}

TEST(MergedTemplateCost, ReadsAStrokeDrawnInTwoAsTheTemplateStroke) {
    InputStroke drawn[2] = {Line({10, 10, 10, 55, 10, 100}), Line({11, 100, 55, 100, 100, 100})};
    ScaledStrokes scaled;
    ScaleStrokes(drawn, 2, &scaled);
    std::string file = testdb::TemplateFile({{1, testdb::Template("8847 L", {0, 0, 255, 255})}});
    TemplateSet *set = Parse(file);
    ASSERT_NE(set, nullptr);
    StrokeScorer *scorer = StrokeScorerNew(kNone, drawn, 2, kOrderMatchSteps);
    static MergedStrokes merged;
    MergeMeetingStrokes(drawn, scaled.ends, 2, &merged);
    ASSERT_EQ(merged.count, 1);
    // The merged strokes are scored as a drawing of their own, so this scorer is indexed by merge
    // and not by drawn stroke.
    StrokeScorer *merge_scorer = StrokeScorerNew(kNone, merged.strokes, 1, kOrderMatchSteps);
    ASSERT_NE(scorer, nullptr);
    ASSERT_NE(merge_scorer, nullptr);
    const StrokeTemplate &l = set->sections[1].templates[0];
    // The same as the L drawn in one movement (its course too), plus the
    // split and its gap.
    InputStroke whole[1] = {merged.strokes[0]};
    ScaledStrokes whole_scaled;
    // The merged stroke has every point of the two parts and so the same bounding box. Both are
    // therefore scaled alike, and the courses can be compared byte for byte.
    ScaleStrokes(whole, 1, &whole_scaled);
    EXPECT_EQ(std::vector<uint8_t>(merged.course, merged.course + kCourseBytes),
              std::vector<uint8_t>(whole_scaled.course, whole_scaled.course + kCourseBytes));
    StrokeScorer *one = StrokeScorerNew(kNone, whole, 1, kOrderMatchSteps);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(MergedTemplateCost(scorer, merge_scorer, merged, scaled, 1, l),
              TemplateCost(one, whole_scaled, l) + kSplitCost + kSplitGapWeight * merged.gaps[0]);
    // With a gap of zero the sum above would hold whatever kSplitGapWeight was.
    EXPECT_GT(merged.gaps[0], 0);
    // Two merges need three strokes.
    EXPECT_EQ(MergedTemplateCost(scorer, merge_scorer, merged, scaled, 2, l), kScoreCeiling);
    StrokeScorerFree(one);
    StrokeScorerFree(merge_scorer);
    StrokeScorerFree(scorer);
    TemplateSetFree(set);
}

// Random templates and drawings: the search with its bounds finds the same
// five costs as scoring every template of the five sections in full.
struct RandomCase {
    // Every draw advances this one generator, so adding, removing or reordering calls changes the
    // case a seed stands for.
    std::mt19937 random;
    explicit RandomCase(unsigned seed) : random(seed) {}
    // Gives 0 to n - 1; n must be above zero.
    int Below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    // Points that meet often: a stroke starts near where the last ended.
    std::vector<int> Ends(int strokes) {
        std::vector<int> ends;
        for (int i = 0; i < strokes; i++) {
            bool meet = i > 0 && Below(2) == 0;
            // The same index serves x and y: before this push, ends.size() - 2 is the last
            // stroke's end x, and after it, that stroke's end y. Below(9) - 4 moves each by -4 to
            // 4.
            ends.push_back(meet ? std::clamp(ends[ends.size() - 2] + Below(9) - 4, 0, 255)
                                : Below(256));
            ends.push_back(meet ? std::clamp(ends[ends.size() - 2] + Below(9) - 4, 0, 255)
                                : Below(256));
            ends.push_back(Below(256));
            ends.push_back(Below(256));
        }
        return ends;
    }
    // Courses of every kind: points anywhere, any bending, turnings either
    // way.
    std::vector<int> Course(int strokes) {
        std::vector<int> course;
        for (int i = 0; i < strokes; i++) {
            for (int k = 0; k < 2 * kCoursePoints; k++) {
                course.push_back(Below(256));
            }
            // After the points come the bending, 0 to 255, and the turning, -80 to 80, the order
            // in which a course's bytes are laid out.
            course.push_back(Below(256));
            course.push_back(Below(161) - 80);
        }
        return course;
    }
    std::string Readable(int code, int strokes) {
        static const char kLetters[] = "ABCDFGHIJKLM";
        char head[16];
        // Code 5 gives "8885". The code must stay below 128 to fit two hex digits; the test makes
        // at most 5 * 12 = 60, numbered 0 to 59.
        std::snprintf(head, sizeof head, "88%02x", 0x80 + code);
        std::string text = head;
        for (int i = 0; i < strokes; i++) {
            text += ' ';
            text += kLetters[Below(12)];
            if (Below(3) == 0) {
                text += static_cast<char>(kLetters[Below(12)] - 'A' + 'a');
            }
        }
        return text;
    }
};

std::vector<Score> FullSearch(const TemplateSet *set, const InputStroke *strokes, int32_t n,
                              bool distinct) {
    ScaledStrokes scaled;
    ScaleStrokes(strokes, n, &scaled);
    static MergedStrokes merged;
    MergeMeetingStrokes(strokes, scaled.ends, n, &merged);
    StrokeScorer *scorer = StrokeScorerNew(kNone, strokes, n, kOrderMatchSteps);
    StrokeScorer *merge_scorer =
        merged.count > 0 ? StrokeScorerNew(kNone, merged.strokes, merged.count, kOrderMatchSteps)
                         : nullptr;
    std::vector<std::pair<Score, int>> all;  // cost, code
    // Sections up to two strokes either side of the drawing's count are read: a drawing of 2 skips
    // section 0 and reads 1 to 4.
    for (int32_t m = n - 2; m <= n + 2; m++) {
        if (m < 1 || m > kMaxStrokes) {
            continue;
        }
        const TemplateSection &section = set->sections[m];
        for (uint32_t k = 0; k < section.count; k++) {
            const StrokeTemplate &t = section.templates[k];
            // Equal counts pair stroke for stroke. A template with more strokes has m - n of its
            // joins made, and one with fewer has n - m merges made in the drawing.
            Score cost = m == n ? TemplateCost(scorer, scaled, t)
                         : m > n
                             ? JoinedTemplateCost(scorer, scaled, t, m - n)
                             : MergedTemplateCost(scorer, merge_scorer, merged, scaled, n - m, t);
            // A cost at the ceiling means no reading, so the result may hold fewer than kPickLimit
            // costs.
            if (cost < kScoreCeiling) {
                // The second byte alone tells characters apart, because Readable starts every code
                // with 88.
                all.emplace_back(cost, t.entry[1]);
            }
        }
    }
    StrokeScorerFree(merge_scorer);
    StrokeScorerFree(scorer);
    std::sort(all.begin(), all.end());
    std::vector<Score> costs;
    std::vector<int> seen;
    for (const auto &[cost, code] : all) {
        // The list is sorted by cost, so the first entry met of a code is its cheapest and later
        // ones can be dropped.
        if (distinct && std::find(seen.begin(), seen.end(), code) != seen.end()) {
            continue;
        }
        seen.push_back(code);
        costs.push_back(cost);
        if (costs.size() == kPickLimit) {
            break;
        }
    }
    return costs;
}

TEST(OrderMatch, PrunedSearchFindsTheCostsOfTheFullSearch) {
    const uint32_t kAll = 1u << 30;
    // Limits this large cut nothing off, so a difference from the full search must come from the
    // bounds.
    const OrderMatchLimits unlimited{1, kAll, kAll, kAll, kAll, kAll, kScoreCeiling};
    int merged_picks = 0;
    for (unsigned seed = 1; seed <= 60; seed++) {
        RandomCase c(seed);
        // Drawings have 2 to 6 strokes, so there is always a section with fewer strokes to merge
        // towards.
        int32_t n = 2 + c.Below(5);
        std::map<uint32_t, std::string> bodies;
        int code = 0;
        for (int32_t m = n - 2; m <= n + 2; m++) {
            if (m < 1) {
                continue;
            }
            for (int k = 0; k < 12; k++) {
                // Some characters have templates in two sections.
                int id = c.Below(4) == 0 && code > 0 ? c.Below(code) : code++;
                bodies[static_cast<uint32_t>(m)] +=
                    testdb::Template(c.Readable(id, m), c.Ends(m), c.Course(m));
            }
        }
        std::string file = testdb::TemplateFile(bodies);
        TemplateSet *set = Parse(file);
        ASSERT_NE(set, nullptr);
        std::vector<InputStroke> strokes;
        std::vector<int> ends = c.Ends(n);
        for (int32_t i = 0; i < n; i++) {
            const int *e = &ends[4 * static_cast<size_t>(i)];
            // The middle point lies up to 10 units off the chord's midpoint in x and y, which
            // gives the strokes a slight bend.
            int mx = (e[0] + e[2]) / 2 + c.Below(21) - 10;
            int my = (e[1] + e[3]) / 2 + c.Below(21) - 10;
            strokes.push_back(
                Line({e[0], e[1], std::clamp(mx, 0, 255), std::clamp(my, 0, 255), e[2], e[3]}));
        }
        for (bool distinct : {false, true}) {
            PickSlot picks[kPickLimit];
            int found = OrderMatch(set, kNone, strokes.data(), n, distinct, unlimited, picks);
            ASSERT_GE(found, 0);
            std::vector<Score> costs;
            for (int k = 0; k < found; k++) {
                costs.push_back(picks[k].score);
                uint32_t m = 0;
                for (uint32_t s = 1; s <= kMaxStrokes; s++) {
                    const TemplateSection &section = set->sections[s];
                    for (uint32_t t = 0; t < section.count; t++) {
                        // The entry pointer, not the code, finds the pick's section, as one code
                        // can have templates in several. Picks point into the set, so it is freed
                        // only after both passes.
                        m = section.templates[t].entry == picks[k].entry ? s : m;
                    }
                }
                merged_picks += m < static_cast<uint32_t>(n);
            }
            // Only costs are compared, in order, so templates that tie may be picked in either
            // order.
            EXPECT_EQ(costs, FullSearch(set, strokes.data(), n, distinct))
                << "seed " << seed << (distinct ? " distinct" : "");
        }
        TemplateSetFree(set);
    }
    // The cases reach the readings with merged strokes.
    EXPECT_GT(merged_picks, 10);
}

}  // namespace
