#include "pad_geometry.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    int rows, cols;
    bool fits;
    int inner_rows;
};

TEST(PadLayout, IsAsLargeAsTheTerminalAllowsAndLooksSquare) {
    const LayoutCase cases[] = {
        {24, 80, true, 19},   // limited by the rows: 3 rows below and the frame
        {50, 200, true, 45},  //
        {40, 30, true, 14},   // limited by the columns: (30 - 2) / 2
        {9, 10, true, 4},     // the smallest pad
        {8, 80, false, 0},    // too few rows
        {24, 9, false, 0},    // too few columns
        {0, 0, false, 0},
    };
    for (const LayoutCase &c : cases) {
        PadLayout layout = LayoutFor(c.rows, c.cols);
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        EXPECT_EQ(layout.fits, c.fits);
        if (!c.fits) {
            continue;
        }
        EXPECT_EQ(layout.inner_rows, c.inner_rows);
        EXPECT_EQ(layout.inner_cols, 2 * c.inner_rows);
        EXPECT_LE(layout.frame_left + layout.inner_cols + 2, c.cols);
        EXPECT_EQ(layout.candidate_row, layout.frame_top + layout.inner_rows + 2);
        EXPECT_LT(layout.message_row, c.rows);
    }
}

TEST(PadLayout, CellsOfTheDrawingAreaAreInsideTheFrame) {
    PadLayout layout = LayoutFor(24, 80);
    EXPECT_FALSE(CellInPad(layout, layout.frame_left, layout.frame_top + 1));  // the frame
    EXPECT_TRUE(CellInPad(layout, layout.frame_left + 1, layout.frame_top + 1));
    EXPECT_TRUE(CellInPad(layout, layout.frame_left + layout.inner_cols, layout.frame_top + 19));
    EXPECT_FALSE(CellInPad(layout, layout.frame_left + layout.inner_cols + 1, 5));
    EXPECT_FALSE(CellInPad(layout, 5, layout.candidate_row));
}

TEST(CellToPad, MapsTheMiddleOfEachCellOntoZeroTo255) {
    PadLayout layout = LayoutFor(24, 80);  // 38 x 19 cells
    int left = layout.frame_left + 1;
    int top = layout.frame_top + 1;
    // Cell c of 38 stands for 256 * (c + 0.5) / 38.
    EXPECT_EQ(CellToPad(layout, left, top), (PadPoint{3, 6}));
    EXPECT_EQ(CellToPad(layout, left + 37, top + 18), (PadPoint{252, 249}));
    EXPECT_EQ(CellToPad(layout, left + 19, top + 9), (PadPoint{131, 128}));
}

TEST(CellToPad, ClampsCellsOutsideThePadToItsEdge) {
    PadLayout layout = LayoutFor(24, 80);
    int left = layout.frame_left + 1;
    int top = layout.frame_top + 1;
    EXPECT_EQ(CellToPad(layout, -5, -5), CellToPad(layout, left, top));
    EXPECT_EQ(CellToPad(layout, 79, 23), CellToPad(layout, left + 37, top + 18));
    EXPECT_EQ(CellToPad(layout, 79, top + 3), CellToPad(layout, left + 37, top + 3));
}

TEST(CellToPad, GoesBackToTheSameCellAtEverySizeThePadResolves) {
    // Up to 128 columns (64 rows) each cell has pad points of its own.
    for (int rows : {9, 24, 50, 69}) {
        PadLayout layout = LayoutFor(rows, 400);
        for (int r = 0; r < layout.inner_rows; r++) {
            for (int c = 0; c < layout.inner_cols; c++) {
                int col, row;
                PadToCell(layout, CellToPad(layout, layout.frame_left + 1 + c, 1 + r), &col, &row);
                ASSERT_EQ(col, layout.frame_left + 1 + c) << rows << " rows";
                ASSERT_EQ(row, 1 + r) << rows << " rows";
            }
        }
    }
}

TEST(PixelToPad, MapsPixelsFinerThanCells) {
    PadLayout layout = LayoutFor(24, 80);
    // Cells of 10 x 20 pixels: the drawing area runs from pixel 10 to 390
    // across and from 20 to 400 down.
    int width = 800, height = 480;
    EXPECT_EQ(PixelToPad(layout, width, height, 10, 20), (PadPoint{0, 0}));
    EXPECT_EQ(PixelToPad(layout, width, height, 389, 399), (PadPoint{255, 255}));
    EXPECT_EQ(PixelToPad(layout, width, height, 200, 210), (PadPoint{128, 128}));
    // The pixels of one cell spread over the cell's share of 0..255.
    PadPoint first = PixelToPad(layout, width, height, 200, 210);
    PadPoint last = PixelToPad(layout, width, height, 209, 229);
    // A cell is 256 / 38 = 6.7 points wide and 256 / 19 = 13.5 tall.
    EXPECT_EQ(last.x - first.x, 6);
    EXPECT_EQ(last.y - first.y, 13);
    // Outside: the edge.
    EXPECT_EQ(PixelToPad(layout, width, height, 0, 0), (PadPoint{0, 0}));
    EXPECT_EQ(PixelToPad(layout, width, height, 799, 479), (PadPoint{255, 255}));
}

TEST(PixelToPad, AgreesWithTheCellsForCellsOfFractionalSize) {
    PadLayout layout = LayoutFor(24, 80);
    int width = 1000, height = 420;  // 12.5 x 17.5 pixels a cell
    for (int c = 1; c <= layout.inner_cols; c++) {
        int px = static_cast<int>((c + 0.5) * 12.5);
        int col, row;
        PixelToCell(layout, width, height, px, 100, &col, &row);
        EXPECT_EQ(col, c);
        EXPECT_EQ(row, 5);
        int cell_x = CellToPad(layout, c, 5).x;
        EXPECT_NEAR(PixelToPad(layout, width, height, px, 100).x, cell_x, 1);
    }
}

TEST(PadToDot, CoversTheTwoByFourDotsOfEveryCell) {
    PadLayout layout = LayoutFor(24, 80);
    int x, y;
    PadToDot(layout, {0, 0}, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    PadToDot(layout, {255, 255}, &x, &y);
    EXPECT_EQ(x, 2 * 38 - 1);
    EXPECT_EQ(y, 4 * 19 - 1);
}

TEST(Candidates, SlotsOnTheCandidateRow) {
    PadLayout layout = LayoutFor(24, 80);
    int row = layout.candidate_row;
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 0), row), 0);
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 2) + kCandidateSlotWidth - 1, row), 2);
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 4), row), 4);
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 1), row + 1), -1);
}

}  // namespace
