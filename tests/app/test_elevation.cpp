/*
 * Checks that MakeWallElevation keeps only the rows that hold bins, stacks them from the top one
 * row height apart, and places each row's bins from the left at the running sum of the widths
 * before them.
 */
#include "cutlist_example.h"
#include "u_elevation.h"

#include <gtest/gtest.h>

TEST(WallElevation, RowsFromTheTopAndBinsFromTheLeft) {
    BinRows plan{};
    plan[0] = {12, 10.5f, 0, 8};
    plan[2] = {6, 6};
    WallElevation wall = MakeWallElevation(plan, 7.5);
    ASSERT_EQ(wall.rows.size(), 2u); // the empty row takes no room
    EXPECT_EQ(wall.width, 30.5);
    EXPECT_EQ(wall.height, 15);
    EXPECT_EQ(wall.widthText, "30 1/2");
    EXPECT_EQ(wall.heightText, "15");
    const ElevationRow& top = wall.rows[0];
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.widthText, "30 1/2");
    ASSERT_EQ(top.bins.size(), 3u);
    EXPECT_EQ(top.bins[1].left, 12);
    EXPECT_EQ(top.bins[1].widthText, "10 1/2");
    // 12 + 10.5 = 22.5: the zero-width entry gets no bin, so the 8 starts straight after the 10
    // 1/2.
    EXPECT_EQ(top.bins[2].left, 22.5);
    EXPECT_EQ(wall.rows[1].top, 7.5);
    EXPECT_EQ(wall.rows[1].widthText, "12");
}
