#include "cutlist_brute_force.h"
#include "u_cutlist_search.h"

#include <gtest/gtest.h>

#include <random>

// The search tells a number of boards that the pieces do not fit on from one it had no
// steps left to settle, and gives a sound packing where they fit.
TEST(BoardSearch, TellsNotFittingFromRunningOutOfSteps) {
    struct Case {
        std::vector<int64_t> lengths;
        int64_t board, boards, steps;
        SearchOutcome outcome;
    };
    // The quick packings waste a board on these 15 pieces; the search needs some steps.
    const std::vector<int64_t> awkward{16, 19, 9, 11, 15, 20, 16, 22, 17, 9, 12, 13, 19, 21, 12};
    const Case cases[] = {
        {{5, 4, 3}, 6, 3, 100, SearchOutcome::Fits},
        {{5, 4, 3}, 6, 2, 100, SearchOutcome::DoesNotFit},
        {awkward, 39, 6, 20000, SearchOutcome::Fits},
        {awkward, 39, 5, 20000, SearchOutcome::DoesNotFit},
        {awkward, 39, 6, 0, SearchOutcome::OutOfSteps},
        // ruled out by counting before the first step
        {awkward, 39, 5, 0, SearchOutcome::DoesNotFit},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        PieceGroups groups = GroupByLength(c.lengths);
        BoardSearch search(groups, c.board, c.steps);
        ASSERT_EQ(search.Fits(c.boards), c.outcome) << "case " << i;
        if (c.outcome == SearchOutcome::Fits) {
            EXPECT_LE(static_cast<int64_t>(search.Packing().size()), c.boards);
            EXPECT_EQ(GroupPackingFault(search.Packing(), groups.lengths, groups.counts, c.board),
                      "")
                << "case " << i;
        }
    }
}

// With steps enough, the pieces fit on the fewest boards found by trying every way and on
// no fewer, one search asked about each number in turn as the board count asks.
TEST(BoardSearch, AgreesWithTryingEveryWay) {
    std::mt19937 random(41);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 1000; ++trial) {
        int64_t board = draw(10, 60);
        std::vector<int64_t> lengths(static_cast<size_t>(draw(1, 10)));
        for (int64_t& length : lengths)
            length = draw(board / 6 + 1, board * 2 / 3);
        auto fewest = static_cast<int64_t>(FewestBoardsByTrying(lengths, board));
        BoardSearch search(GroupByLength(lengths), board, 1000000);
        for (int64_t boards = 1; boards < fewest; ++boards)
            ASSERT_EQ(search.Fits(boards), SearchOutcome::DoesNotFit) << "trial " << trial;
        ASSERT_EQ(search.Fits(fewest), SearchOutcome::Fits) << "trial " << trial;
    }
}
