#include "cutlist_brute_force.h"
#include "u_cutlist_bounds.h"

#include <gtest/gtest.h>

#include <random>

// A lower bound may only rule out numbers of boards that the pieces do not fit on, for
// pieces of any length and for pieces of middling length, where the bounds other than the
// area decide most often; the rounded-share bound alone too, for each share the search uses.
TEST(LowerBound, NeverExceedsTheFewestBoards) {
    std::mt19937 random(77);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (bool middling : {false, true}) {
        for (int trial = 0; trial < 2000; ++trial) {
            int64_t board = draw(6, 60);
            std::vector<int64_t> lengths(static_cast<size_t>(draw(1, 10)));
            for (int64_t& length : lengths)
                length = middling ? draw(board / 6 + 1, board * 2 / 3) : draw(1, board);
            auto fewest = static_cast<int64_t>(FewestBoardsByTrying(lengths, board));
            PieceGroups groups = GroupByLength(lengths);
            ASSERT_LE(LowerBound(groups, board).boards, fewest) << "trial " << trial;
            for (int64_t k = 1; k <= 4; ++k)
                ASSERT_LE(RoundedShareBound(groups, board, k), fewest) << "trial " << trial;
        }
    }
}

// Where bounds tie, the one named is the simplest: two pieces of 4 need two boards of 6 by
// their total length as by their rounded shares.
TEST(LowerBound, NamesTheFirstOfTiedBounds) {
    PieceGroups groups = GroupByLength({4, 4});
    ASSERT_EQ(RoundedShareBound(groups, 6, 1), 2);
    BoardBound bound = LowerBound(groups, 6);
    EXPECT_EQ(bound.boards, 2);
    EXPECT_EQ(bound.proof, BoardProof::AreaBound);
}
