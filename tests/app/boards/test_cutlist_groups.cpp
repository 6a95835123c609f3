#include "u_cutlist_groups.h"

#include <gtest/gtest.h>

// Lengths longest first, and within a length the pieces in the order given.
TEST(GroupByLength, GroupsLongestFirstInTheGivenOrder) {
    PieceGroups groups = GroupByLength({3, 7, 3, 5, 7, 3});
    EXPECT_EQ(groups.lengths, (std::vector<int64_t>{7, 5, 3}));
    EXPECT_EQ(groups.counts, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(groups.members, (std::vector<std::vector<size_t>>{{1, 4}, {3}, {0, 2, 5}}));
    EXPECT_EQ(TotalLength(groups.lengths, groups.counts), 28);
}

// States differ in their keys whenever the pieces left or the boards left differ.
TEST(StateKey, TellsStatesApart) {
    const std::string key = StateKey({2, 0, 1}, 3);
    EXPECT_EQ(key, StateKey({2, 0, 1}, 3));
    EXPECT_NE(key, StateKey({2, 1, 0}, 3));
    EXPECT_NE(key, StateKey({2, 0, 1}, 2));
    EXPECT_NE(key, StateKey({2, 0, 1, 0}, 3));
}
