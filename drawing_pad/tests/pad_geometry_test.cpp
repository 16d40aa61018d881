/*
 * Checks the arithmetic that places the pad on a terminal and converts between screen cells,
 * pixels, pad points and dots. LayoutFor turns a terminal size into a PadLayout, and every other
 * function tested here takes that layout as its first argument. Screen positions count cells or
 * pixels from the top left of the terminal, while pad points run from 0 to 255 on both axes
 * whatever the size of the pad. Sizes are passed as rows, then columns, but positions as column or
 * x first, so the two are easy to swap.
 */
#include "pad_geometry.h"

#include <gtest/gtest.h>

namespace {

// The expected width needs no field, since it has to be twice inner_rows. inner_rows and beside
// are compared only when fits is true.
struct LayoutCase {
    int rows, cols;
    bool fits;
    int inner_rows;
    bool beside;
};

TEST(PadLayout, IsAsLargeAsTheTerminalAllowsAndLooksSquare) {
    // The arrangement giving the larger pad is expected. At 50 x 100 a panel beside leaves (100 -
    // 2 - 32) / 2 = 33 rows and a panel below leaves 50 - 5 = 45, so below wins. At 24 x 80 beside
    // gives 22 and below only 19.
    const LayoutCase cases[] = {
        {24, 80, true, 22, true},    // the panel beside: all rows but the frame
        {24, 200, true, 22, true},   //
        {30, 86, true, 26, true},    // beside, limited by the columns: (86 - 2 - 32) / 2
        {50, 100, true, 45, false},  // below: all rows but the frame and the panel
        {50, 80, true, 39, false},   // below: (80 - 2) / 2
        {40, 30, true, 14, false},   // below, limited by the columns
        {9, 10, true, 4, false},     // the smallest pad
        {8, 80, true, 6, true},      // beside, a short terminal
        {5, 80, false, 0, false},    // too few rows
        {24, 9, false, 0, false},    // too few columns
        {0, 0, false, 0, false},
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
        EXPECT_EQ(layout.panel_beside, c.beside);
        // The 2 is the frame's left and right border columns.
        EXPECT_LE(layout.frame_left + layout.inner_cols + 2, c.cols);
        if (c.beside) {
            EXPECT_GE(layout.panel_left, layout.frame_left + layout.inner_cols + 2);
            // All five candidate slots must end within the terminal, not just start there.
            EXPECT_LE(layout.panel_left + 5 * kCandidateSlotWidth, c.cols);
        } else {
            // The bottom border is at frame_top + inner_rows + 1, so the candidates come directly
            // under it.
            EXPECT_EQ(layout.candidate_row, layout.frame_top + layout.inner_rows + 2);
            EXPECT_LT(layout.message_row, c.rows);
        }
    }
}

TEST(PadLayout, TheSmallestSizesAreTheNamedOnes) {
    EXPECT_TRUE(LayoutFor(kMinRowsBelow, kMinColsBelow).fits);
    EXPECT_FALSE(LayoutFor(kMinRowsBelow - 1, kMinColsBelow).fits);
    EXPECT_FALSE(LayoutFor(kMinRowsBelow, kMinColsBelow - 1).fits);
    EXPECT_TRUE(LayoutFor(kMinRowsBeside, kMinColsBeside).panel_beside);
    // One row or one column less than the beside minimum must not fall back to the panel below,
    // because there are too few rows for that as well.
    EXPECT_FALSE(LayoutFor(kMinRowsBeside - 1, kMinColsBeside).fits);
    EXPECT_FALSE(LayoutFor(kMinRowsBeside, kMinColsBeside - 1).fits);
}

TEST(PadLayout, ALargerTerminalThanTheLargestPadIsDrawnOnInPart) {
    // Both dimensions over the limit, then each one alone, to show that they are cut
    // independently: 80 columns stay 80 when only the rows are too many.
    const std::pair<int, int> sizes[] = {
        {10000, 10000}, {65535, 65535}, {kMaxRows + 1, 80}, {24, kMaxCols + 1}};
    for (auto [rows, cols] : sizes) {
        PadLayout layout = LayoutFor(rows, cols);
        EXPECT_TRUE(layout.clipped && layout.fits) << rows << "x" << cols;
        EXPECT_EQ(layout.rows, std::min(rows, kMaxRows));
        EXPECT_EQ(layout.cols, std::min(cols, kMaxCols));
        EXPECT_LT(layout.message_row, layout.rows);
    }
    // The limits are inclusive: a terminal of exactly the largest size is not clipped.
    EXPECT_FALSE(LayoutFor(kMaxRows, kMaxCols).clipped);
}

TEST(PadLayout, CellsOfTheDrawingAreaAreInsideTheFrame) {
    PadLayout layout = LayoutFor(24, 80);
    EXPECT_FALSE(CellInPad(layout, layout.frame_left, layout.frame_top + 1));  // the frame
    EXPECT_TRUE(CellInPad(layout, layout.frame_left + 1, layout.frame_top + 1));
    // The last cell inside: 44 columns and 22 rows, counted from 1 because the border takes offset
    // 0.
    EXPECT_TRUE(CellInPad(layout, layout.frame_left + layout.inner_cols, layout.frame_top + 22));
    EXPECT_FALSE(CellInPad(layout, layout.frame_left + layout.inner_cols + 1, 5));
    EXPECT_FALSE(CellInPad(layout, layout.panel_left, layout.candidate_row));
    EXPECT_FALSE(CellInPad(layout, 5, layout.frame_top + layout.inner_rows + 1));
}

TEST(CellToPad, MapsTheMiddleOfEachCellOntoZeroTo255) {
    PadLayout layout = LayoutFor(24, 80);  // 44 x 22 cells
    int left = layout.frame_left + 1;
    int top = layout.frame_top + 1;
    // Cell c of 44 stands for 256 * (c + 0.5) / 44.
    EXPECT_EQ(CellToPad(layout, left, top), (PadPoint{2, 5}));
    EXPECT_EQ(CellToPad(layout, left + 43, top + 21), (PadPoint{253, 250}));
    EXPECT_EQ(CellToPad(layout, left + 22, top + 11), (PadPoint{130, 133}));
}

TEST(CellToPad, ClampsCellsOutsideThePadToItsEdge) {
    PadLayout layout = LayoutFor(24, 80);
    int left = layout.frame_left + 1;
    int top = layout.frame_top + 1;
    EXPECT_EQ(CellToPad(layout, -5, -5), CellToPad(layout, left, top));
    EXPECT_EQ(CellToPad(layout, 79, 23), CellToPad(layout, left + 43, top + 21));
    // Each axis is clamped on its own, so a column past the edge leaves the row as it was.
    EXPECT_EQ(CellToPad(layout, 79, top + 3), CellToPad(layout, left + 43, top + 3));
}

TEST(CellToPad, GoesBackToTheSameCellAtEverySizeThePadResolves) {
    // Up to 128 columns (64 rows) each cell has pad points of its own.
    for (int rows : {9, 24, 50, 66}) {
        // With 400 columns the rows set the size. 66 rows give 64 x 128 cells, the finest grid
        // tested, with two pad points to a column: column c maps to 2c + 1, which leads back to c.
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
    // Cells of 10 x 20 pixels: the drawing area runs from pixel 10 to 450
    // across and from 20 to 460 down.
    int width = 800, height = 480;
    // The area is 440 pixels each way, so a pixel maps to 256 * offset / 440, rounded down. Offset
    // 439 gives 255.4, hence 255, and offset 220 gives exactly 128.
    EXPECT_EQ(PixelToPad(layout, width, height, 10, 20), (PadPoint{0, 0}));
    EXPECT_EQ(PixelToPad(layout, width, height, 449, 459), (PadPoint{255, 255}));
    EXPECT_EQ(PixelToPad(layout, width, height, 230, 240), (PadPoint{128, 128}));
    // The pixels of one cell spread over the cell's share of 0..255: 256 / 44
    // = 5.8 points across, 256 / 22 = 11.6 down.
    PadPoint first = PixelToPad(layout, width, height, 230, 240);
    PadPoint last = PixelToPad(layout, width, height, 239, 259);
    // Nine pixels further right is offset 229, or 133.2, so 133 - 128 = 5. Nineteen further down
    // is offset 239, or 139.05, so 139 - 128 = 11.
    EXPECT_EQ(last.x - first.x, 5);
    EXPECT_EQ(last.y - first.y, 11);
    // Outside: the edge.
    EXPECT_EQ(PixelToPad(layout, width, height, 0, 0), (PadPoint{0, 0}));
    EXPECT_EQ(PixelToPad(layout, width, height, 799, 479), (PadPoint{255, 255}));
}

TEST(PixelToPad, AgreesWithTheCellsForCellsOfFractionalSize) {
    PadLayout layout = LayoutFor(24, 80);
    int width = 1000, height = 420;  // 12.5 x 17.5 pixels a cell
    for (int c = 1; c <= layout.inner_cols; c++) {
        // The middle of column c, cut to a whole pixel: column 1 gives 18.75, so 18. Pixel 100
        // down is 100 / 17.5 = 5.7, which is row 5.
        int px = static_cast<int>((c + 0.5) * 12.5);
        int col, row;
        PixelToCell(layout, width, height, px, 100, &col, &row);
        EXPECT_EQ(col, c);
        EXPECT_EQ(row, 5);
        int cell_x = CellToPad(layout, c, 5).x;
        // The cut pixel and the rounding down in both conversions can put the two results one
        // point apart.
        EXPECT_NEAR(PixelToPad(layout, width, height, px, 100).x, cell_x, 1);
    }
}

TEST(PadToDot, CoversTheTwoByFourDotsOfEveryCell) {
    PadLayout layout = LayoutFor(24, 80);
    int x, y;
    // Dots count from the corner of the drawing area, not of the frame, so 44 x 22 cells have dots
    // 0 to 87 on both axes.
    PadToDot(layout, {0, 0}, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    PadToDot(layout, {255, 255}, &x, &y);
    EXPECT_EQ(x, 2 * 44 - 1);
    EXPECT_EQ(y, 4 * 22 - 1);
}

TEST(Candidates, SlotsOnTheCandidateRow) {
    PadLayout layout = LayoutFor(24, 80);
    int row = layout.candidate_row;
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 0), row), 0);
    // The last column of a slot still belongs to it, so the slots leave no gap between them.
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 2) + kCandidateSlotWidth - 1, row), 2);
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 4), row), 4);
    EXPECT_EQ(CandidateAt(layout, CandidateColumn(layout, 1), row + 1), -1);
}

}  // namespace
