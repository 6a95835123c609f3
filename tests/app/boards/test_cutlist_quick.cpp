#include "cutlist_brute_force.h"
#include "u_cutlist_quick.h"

#include <gtest/gtest.h>

#include <random>

// Both quick packings cut every piece once and overfill no board.
TEST(QuickPackings, AreSound) {
    std::mt19937 random(5);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 1000; ++trial) {
        int64_t board = draw(1, 60);
        std::vector<int64_t> lengths(static_cast<size_t>(draw(0, 9)));
        for (int64_t& length : lengths)
            length = draw(1, board);
        PieceGroups groups = GroupByLength(lengths);
        for (const GroupPacking& packing :
             {FirstFitDecreasing(groups, board), FullestBoardsFirst(groups, board)}) {
            ASSERT_EQ(GroupPackingFault(packing, groups.lengths, groups.counts, board), "")
                << "trial " << trial;
        }
    }
}

// First fit decreasing puts the 4 beside the 5 and needs a third board; filling each board
// fullest finds 5 3 2 and 4 3 3.
TEST(QuickPackings, FullestBoardsFirstFillsBoardsExactly) {
    PieceGroups groups = GroupByLength({5, 4, 3, 3, 3, 2});
    EXPECT_EQ(FirstFitDecreasing(groups, 10).size(), 3u);
    EXPECT_EQ(FullestBoardsFirst(groups, 10).size(), 2u);
}

// Asked for one board, filling each board fullest gives the first board of its packing.
TEST(QuickPackings, FullestBoardsFirstStopsAtTheBoardsAskedFor) {
    PieceGroups groups = GroupByLength({5, 4, 3, 3, 3, 2});
    const GroupPacking all = FullestBoardsFirst(groups, 10);
    EXPECT_EQ(FullestBoardsFirst(groups, 10, 1), GroupPacking{all.front()});
    EXPECT_EQ(FullestBoardsFirst(groups, 10, 5), all);
}
