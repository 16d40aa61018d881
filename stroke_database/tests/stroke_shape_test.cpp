#include "stroke_shape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "database_file.h"

namespace {

// A stroke through the given corners, finely sampled, in the 0-255 box.
Outline Polyline(std::initializer_list<PathPoint> corners) {
    Outline out;
    const PathPoint *previous = nullptr;
    for (const PathPoint &p : corners) {
        if (previous)
            for (int k = 1; k <= 20; ++k)
                out.push_back({previous->x + (p.x - previous->x) * k / 20,
                               previous->y + (p.y - previous->y) * k / 20});
        else
            out.push_back(p);
        previous = &p;
    }
    return out;
}

std::string Describe(std::initializer_list<PathPoint> corners) {
    return DescribePieces(CutIntoPieces(Polyline(corners)));
}

TEST(StrokeShape, EightDirections) {
    struct {
        double dx, dy;
        uint8_t code;
    } cases[] = {{0, -10, 0},   {10, -10, 4}, {10, 0, 8},     {10, 10, 12}, {0, 10, 16},
                 {-10, 10, 20}, {-10, 0, 24}, {-10, -10, 28}, {10, -3, 8},  {-3, -10, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(EightWayCode(c.dx, c.dy), c.code) << c.dx << "," << c.dy;
}

TEST(StrokeShape, StraightPiecesAndTheirLetters) {
    EXPECT_EQ(Describe({{128, 20}, {128, 230}}), "B");
    EXPECT_EQ(Describe({{20, 128}, {230, 128}}), "F");
    EXPECT_EQ(Describe({{200, 30}, {40, 220}}), "A");
    EXPECT_EQ(Describe({{50, 30}, {50, 200}, {220, 200}}), "L");  // down, right
    EXPECT_EQ(Describe({{30, 50}, {200, 50}, {200, 220}}), "M");  // right, down
    EXPECT_EQ(Describe({{30, 50}, {200, 50}, {60, 200}}), "Fa");  // right, down-left
    EXPECT_EQ(Describe({{30, 50}, {200, 50}, {200, 200}, {240, 200}}), "Mf");
    // A curve that turns gradually is one piece while it keeps one direction.
    EXPECT_EQ(Describe({{20, 100}, {120, 104}, {230, 100}}), "F");
}

TEST(StrokeShape, SmallHooksAreDropped) {
    // A long vertical with a hook of a few units at its end.
    EXPECT_EQ(Describe({{128, 20}, {128, 220}, {120, 214}}), "B");
    // A real second piece stays.
    EXPECT_EQ(Describe({{128, 20}, {128, 200}, {90, 170}}), "Bg");
}

TEST(StrokeShape, SmallStrokesHaveAtMostTwoPieces) {
    // A dot and a small closed circle.
    EXPECT_EQ(Describe({{100, 100}, {108, 112}}), "C");
    Outline circle;
    for (int k = 0; k <= 40; ++k) {
        double t = k * 2 * 3.14159265358979 / 40;
        circle.push_back({200 + 15 * std::sin(t), 60 + 15 * std::cos(t)});
    }
    auto pieces = CutIntoPieces(circle);
    EXPECT_EQ(pieces.size(), 2u);
    // A single point gives one piece, so the entry still has its stroke.
    EXPECT_EQ(DescribePieces(CutIntoPieces({{5, 5}})).size(), 1u);
}

TEST(StrokeShape, DescriptionsStayValid) {
    // A zigzag with many corners still gives a valid description of at most
    // 17 codes.
    Outline zigzag;
    for (int k = 0; k < 60; ++k)
        zigzag.push_back({4.0 * k, k % 2 ? 20.0 : 220.0});
    std::string description = DescribePieces(CutIntoPieces(zigzag));
    std::string error;
    EXPECT_TRUE(CheckDescription(description, error)) << description << ": " << error;
}

TEST(StrokeShape, ScalingToTheBox) {
    Outline scaled = ScaleToBox({{0, 0}, {109, 109}, {54.5, -3}, {120, 50}});
    EXPECT_DOUBLE_EQ(scaled[0].x, 0);
    EXPECT_DOUBLE_EQ(scaled[1].x, 255);
    EXPECT_DOUBLE_EQ(scaled[1].y, 255);
    EXPECT_DOUBLE_EQ(scaled[2].x, 127.5);
    EXPECT_DOUBLE_EQ(scaled[2].y, 0);  // clamped
    EXPECT_DOUBLE_EQ(scaled[3].x, 255);
}

}  // namespace

namespace {

// Outlines of very many points: a zigzag whose every corner stands out from
// its chord (the worst case of the simplification) and a fine wave.
TEST(StrokeShape, HugeOutlinesStayBounded) {
    for (size_t count : {2049u, 100000u, 1000000u}) {
        Outline zigzag, wave;
        for (size_t i = 0; i < count; ++i) {
            double x = 10 + 230.0 * static_cast<double>(i) / static_cast<double>(count);
            zigzag.push_back({x, i % 2 ? 40.0 : 200.0});
            wave.push_back({x, 128 + 60 * std::sin(static_cast<double>(i) / 50)});
        }
        for (const Outline &outline : {zigzag, wave}) {
            std::vector<StrokePiece> pieces = CutIntoPieces(outline);
            EXPECT_GE(pieces.size(), 1u) << count;
            EXPECT_LE(pieces.size(), 17u) << count;
            std::string error;
            EXPECT_TRUE(CheckDescription(DescribePieces(pieces), error)) << error;
        }
    }
}

}  // namespace
