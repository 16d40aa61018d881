/*
 * Checks how relations between strokes are chosen to tell lookalike characters apart and how they
 * act on a score. Synthetic outlines are turned into seeded random drawings, ChooseRelations
 * compares a subject with its rivals, and the relations it returns are written as clauses and
 * applied to the drawings of both sides.
 */
#include "relation_choice.h"

#include <gtest/gtest.h>

#include "drawing_generator.h"
#include "match_model.h"

namespace {

constexpr uint64_t kStrict = 9999999;  // what a failed strict clause adds

// Gives 21 evenly spaced points, both ends included.
Outline Line(double x0, double y0, double x1, double y1) {
    Outline out;
    for (int k = 0; k <= 20; ++k)
        out.push_back({x0 + (x1 - x0) * k / 20, y0 + (y1 - y0) * k / 20});
    return out;
}

// Four varied drawings of the same strokes; a fixed seed keeps them the same on each run.
RelationSubject Subject(std::vector<Outline> strokes, uint64_t seed) {
    RelationSubject s{std::move(strokes), {}};
    DrawingRandom random(seed);
    for (int k = 0; k < 4; ++k)
        s.drawings.push_back(MakeDrawing(s.strokes, random, DrawingVariation{}));
    return s;
}

TEST(RelationChoice, ClausePairCostsNothingWhileTheRelationHolds) {
    // Stroke 2 starts below stroke 1: "y2 >= y1".
    std::string text = RelationClauses({{'y', 2, 'y', 1}});
    EXPECT_EQ(text, "y1-y2 !y2-y1");
    Drawing holds{{{10, 100}, {50, 50}}, {{10, 100}, {80, 80}}};
    Drawing breaks{{{10, 100}, {80, 80}}, {{10, 100}, {50, 50}}};
    EXPECT_EQ(ApplyClauses(holds, text, 52), 52u);
    // Here y1 is 80 and y2 is 50: the plain clause takes off 80 - 50 = 30, and the strict one
    // fails and adds kStrict.
    EXPECT_EQ(ApplyClauses(breaks, text, 52), 52u - 30u + kStrict);
    EXPECT_EQ(RelationClauses({{'l', 1, 'x', 2}, {'i', 3, 'a', 12}}),
              "x2-l1 !l1-x2 a12-i3 !i3-a12");
}

TEST(RelationChoice, TellsTwoLookalikesApart) {
    // Two characters of the same strokes (a horizontal and a vertical) that
    // differ in where the vertical stands: right or left of the middle.
    auto right = Subject({Line(40, 128, 215, 128), Line(180, 40, 180, 215)}, 1);
    auto left = Subject({Line(40, 128, 215, 128), Line(75, 40, 75, 215)}, 2);
    auto relations = ChooseRelations(right, {&left}, RelationLimits{});
    ASSERT_FALSE(relations.empty());
    std::string text = RelationClauses(relations);
    // Starting from 100, a total below kStrict means that no strict clause failed.
    for (const Drawing &d : right.drawings)
        EXPECT_LT(ApplyClauses(d, text, 100), kStrict) << text;
    for (const Drawing &d : left.drawings)
        EXPECT_GE(ApplyClauses(d, text, 100), kStrict) << text;
}

TEST(RelationChoice, NoRelationForIdenticalShapesOrWithoutRivals) {
    auto a = Subject({Line(40, 128, 215, 128), Line(128, 40, 128, 215)}, 1);
    auto b = Subject({Line(40, 128, 215, 128), Line(128, 40, 128, 215)}, 2);
    // The seeds differ, so the drawings do too, but chance variation must not be taken for a
    // difference between the characters.
    EXPECT_TRUE(ChooseRelations(a, {&b}, RelationLimits{}).empty());
    EXPECT_TRUE(ChooseRelations(a, {}, RelationLimits{}).empty());
}

TEST(DrawingGenerator, SameSeedSameDrawing) {
    std::vector<Outline> strokes{Line(20, 20, 230, 230), Line(230, 20, 20, 230)};
    // Drawing uses up random numbers, so each drawing gets a generator of its own.
    DrawingRandom r1(7), r2(7), r3(8);
    Drawing a = MakeDrawing(strokes, r1, DrawingVariation{});
    Drawing b = MakeDrawing(strokes, r2, DrawingVariation{});
    Drawing c = MakeDrawing(strokes, r3, DrawingVariation{});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].x, b[0].x);
    EXPECT_EQ(a[1].y, b[1].y);
    EXPECT_NE(a[0].x, c[0].x);
    for (const auto &s : a) {
        EXPECT_GE(s.x.size(), 3u);
        EXPECT_LE(s.x.size(), 40u);
    }
}

}  // namespace
