/*
 * Tests how MakeWallElevation turns rows of bin widths into a wall drawing. Rows that hold bins
 * are stacked from the top, one row height apart, and each row's bins are laid from the left.
 * Widths and totals are written as text in the chosen units, while positions stay in inches.
 */
#include "cutlist_example.h"
#include "u_elevation.h"
#include "u_length.h"

#include <gtest/gtest.h>

TEST(WallElevation, RowsFromTheTopAndBinsFromTheLeft) {
    BinRows plan{};
    plan[0] = {12, 10.5f, 0, 8};
    plan[2] = {6, 6};
    WallElevation wall = MakeWallElevation(plan, 7.5, Units::Inches);
    // The wall is as wide as its widest row, 12 + 10.5 + 8 = 30.5, and as high as two rows of 7.5.
    ASSERT_EQ(wall.rows.size(), 2u); // the empty row takes no room
    EXPECT_EQ(wall.width, 30.5);
    EXPECT_EQ(wall.height, 15);
    EXPECT_EQ(wall.widthText, "30 1/2");
    EXPECT_EQ(wall.heightText, "15");
    const ElevationRow& top = wall.rows[0];
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.widthText, "30 1/2");
    // The zero between 10.5 and 8 makes no bin, so the third bin starts at 12 + 10.5 = 22.5.
    ASSERT_EQ(top.bins.size(), 3u);
    EXPECT_EQ(top.bins[1].left, 12);
    EXPECT_EQ(top.bins[1].widthText, "10 1/2");
    EXPECT_EQ(top.bins[2].left, 22.5);
    // plan[1] is empty, so plan[2] becomes the second drawn row and sits one row height down.
    EXPECT_EQ(wall.rows[1].top, 7.5);
    EXPECT_EQ(wall.rows[1].widthText, "12");
}

// In millimetres each bin's width, each row's total and the wall's sizes are written to
// 0.1 mm; the drawing's places stay in inches.
TEST(WallElevation, SizesInMillimetres) {
    // Turns tenths of a millimetre into a stored inch width, so 3000 is 300 mm.
    auto width = [](int64_t tenths) { return RecordInches(Length::TenthsOfMm(tenths)); };
    BinRows plan{};
    plan[0] = {width(3000), width(4500), width(1225)};
    plan[1] = {12, 6.5f}; // made in inches
    WallElevation wall =
        MakeWallElevation(plan, Length::Millimetres(300).InInches(), Units::Millimetres);
    ASSERT_EQ(wall.rows.size(), 2u);
    const ElevationRow& top = wall.rows[0];
    ASSERT_EQ(top.bins.size(), 3u);
    EXPECT_EQ(top.bins[0].widthText, "300");
    EXPECT_EQ(top.bins[1].widthText, "450");
    EXPECT_EQ(top.bins[2].widthText, "122.5");
    EXPECT_NEAR(top.bins[1].left, 300 / 25.4, 1e-6);
    EXPECT_EQ(top.widthText, "872.5");
    // Inch widths read in millimetres: 12 in is 304.8 mm and 6.5 in is 165.1 mm, which total
    // 469.9.
    EXPECT_EQ(wall.rows[1].bins[0].widthText, "304.8");
    EXPECT_EQ(wall.rows[1].bins[1].widthText, "165.1");
    EXPECT_EQ(wall.rows[1].widthText, "469.9");
    EXPECT_NEAR(wall.rows[1].top, 300 / 25.4, 1e-6);
    EXPECT_EQ(wall.widthText, "872.5");
    EXPECT_EQ(wall.heightText, "600");
}
