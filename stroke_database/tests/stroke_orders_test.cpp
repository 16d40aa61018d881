#include "stroke_orders.h"

#include <gtest/gtest.h>

#include "line_outline.h"

namespace {

TEST(StrokeOrders, CrossingIsAwayFromTheEnds) {
    Outline horizontal = Line(40, 128, 215, 128);
    EXPECT_TRUE(StrokesCross(horizontal, Line(128, 40, 128, 215)));    // 十
    EXPECT_FALSE(StrokesCross(horizontal, Line(40, 128, 40, 215)));    // a corner
    EXPECT_FALSE(StrokesCross(horizontal, Line(128, 128, 128, 215)));  // a T
    EXPECT_FALSE(StrokesCross(horizontal, Line(40, 150, 215, 150)));   // side by side
    EXPECT_FALSE(StrokesCross(horizontal, {{1, 1}}));
}

TEST(StrokeOrders, SwapsOnlyCrossingNeighbours) {
    // 十 then a stroke below that crosses nothing.
    std::vector<Outline> strokes{Line(40, 128, 215, 128), Line(128, 40, 128, 215),
                                 Line(40, 230, 215, 230)};
    auto swapped = SwappedOrders(strokes, false);
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0][0].front().x, 128);
    EXPECT_EQ(swapped[0][1].front().x, 40);
    EXPECT_EQ(swapped[0][2].front().y, 230);
}

TEST(StrokeOrders, JoinsPairsWithinTheGap) {
    // The second stroke starts 10 units from where the first ends; the third
    // starts far from the second's end.
    std::vector<Outline> strokes{Line(40, 40, 200, 40), Line(200, 50, 200, 200),
                                 Line(40, 100, 180, 100)};
    auto joined = JoinedStrokes(strokes, OrderLimits{});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].joined, 0u);
    ASSERT_EQ(joined[0].strokes.size(), 2u);
    EXPECT_EQ(joined[0].strokes[0].size(), strokes[0].size() + strokes[1].size());
    OrderLimits any;
    any.join_gap = 1e9;
    EXPECT_EQ(JoinedStrokes(strokes, any).size(), 2u);
}

}  // namespace
