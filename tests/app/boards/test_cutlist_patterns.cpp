#include "cutlist_brute_force.h"
#include "u_arithmetic.h"
#include "u_cutlist_patterns.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

// However early the pattern bound stops, sought fast from a given start or in full, it
// never rules out a number of boards that the pieces fit on.
TEST(BoundByPatterns, NeverExceedsTheFewestBoards) {
    std::mt19937 random(31);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 1500; ++trial) {
        int64_t board = draw(10, 60);
        std::vector<int64_t> pieces(static_cast<size_t>(draw(1, 10)));
        for (int64_t& length : pieces)
            length = draw(board / 7 + 1, board * 2 / 3);
        const auto [lengths, counts] = GroupedByLength(pieces);
        auto fewest = static_cast<int64_t>(FewestBoardsByTrying(pieces, board));
        std::vector<std::vector<int>> alone; // each piece on a board of its own
        for (size_t g = 0; g < lengths.size(); ++g)
            for (int copy = 0; copy < counts[g]; ++copy) {
                alone.emplace_back(lengths.size(), 0);
                alone.back()[g] = 1;
            }
        int64_t total = std::accumulate(pieces.begin(), pieces.end(), int64_t{0});
        for (bool fast : {true, false}) {
            for (int64_t enough : {fewest, fewest + 1, int64_t{1000}}) {
                PatternSearch how{enough, fast ? CeilDiv(total, board) : 0,
                                  fast ? alone : std::vector<std::vector<int>>{}, fast};
                PatternBound bound = BoundByPatterns(lengths, counts, board, how);
                ASSERT_LE(bound.boards, fewest) << "trial " << trial << (fast ? " fast" : "");
            }
        }
    }
}
