#include "cutlist_brute_force.h"
#include "u_cutlist_patterns.h"
#include "u_cutlist_rounding.h"

#include <gtest/gtest.h>

#include <random>

// Rounding the fractional answer, sought fast (which may cut a piece where a shorter one
// is needed) or in full, always gives a sound packing, and one on the bound it is asked for
// wherever it can.
TEST(PackFromPatterns, GivesSoundPackings) {
    std::mt19937 random(23);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int onTheBound = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        int64_t board = draw(10, 60);
        std::vector<int64_t> lengths(static_cast<size_t>(draw(1, 12)));
        for (int64_t& length : lengths)
            length = draw(board / 6 + 1, board * 2 / 3);
        PieceGroups groups = GroupByLength(lengths);
        auto fewest = static_cast<int64_t>(FewestBoardsByTrying(lengths, board));
        for (bool fast : {true, false}) {
            PatternBound bound =
                BoundByPatterns(groups.lengths, groups.counts, board, {fewest + 1, 0, {}, fast});
            if (bound.uses.empty())
                continue;
            GroupPacking packing = PackFromPatterns(bound.uses, groups, board, fewest, 20000);
            ASSERT_EQ(GroupPackingFault(packing, groups.lengths, groups.counts, board), "")
                << "trial " << trial << (fast ? " fast" : "");
            onTheBound += static_cast<int64_t>(packing.size()) == fewest ? 1 : 0;
        }
    }
    EXPECT_GT(onTheBound, 0);
}
