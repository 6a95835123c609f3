/*
 * Checks PackTightly on random pieces against the fewest boards found by trying every way, for
 * each count from the total-length bound up to that fewest. Below the fewest it must never claim a
 * fit; at the fewest it must never deny one, and any packing it gives is checked for overfilled
 * boards and for pieces cut too often or not at all.
 */
#include "cutlist_brute_force.h"
#include "u_arithmetic.h"
#include "u_cutlist_fillings.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

// The tight packing may only rule out a number of boards that the pieces do not fit on,
// and any packing it gives must be sound.
TEST(PackTightly, RulesOutOnlyTooFewBoards) {
    std::mt19937 random(99);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int packed = 0, ruledOut = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        int64_t board = draw(10, 40);
        std::vector<int64_t> pieces(static_cast<size_t>(draw(1, 9)));
        for (int64_t& length : pieces)
            length = draw(board / 6 + 1, board);
        const auto [lengths, counts] = GroupedByLength(pieces);
        int64_t total = std::accumulate(pieces.begin(), pieces.end(), int64_t{0});
        auto fewest = static_cast<int64_t>(FewestBoardsByTrying(pieces, board));

        // No fewer boards can hold the total length: pieces totalling 50 on boards of 20 need at
        // least 3.
        for (int64_t boards = CeilDiv(total, board); boards <= fewest; ++boards) {
            TightPacking tight = PackTightly(lengths, counts, board, boards, 1000000);
            if (boards < fewest) {
                ASSERT_NE(tight.outcome, SearchOutcome::Fits) << "trial " << trial;
                // Running out of steps is allowed here; only a definite DoesNotFit is counted.
                ruledOut += tight.outcome == SearchOutcome::DoesNotFit ? 1 : 0;
                continue;
            }
            ASSERT_NE(tight.outcome, SearchOutcome::DoesNotFit) << "trial " << trial;
            if (tight.outcome != SearchOutcome::Fits)
                continue;
            ++packed;
            EXPECT_LE(static_cast<int64_t>(tight.boards.size()), boards);
            // Copies taken from each group must equal its count, so every piece is cut exactly
            // once.
            std::vector<int> used(lengths.size(), 0);
            for (const std::vector<size_t>& onBoard : tight.boards) {
                int64_t length = 0;
                for (size_t g : onBoard) {
                    ++used[g];
                    length += lengths[g];
                }
                EXPECT_LE(length, board) << "trial " << trial;
            }
            EXPECT_EQ(used, counts) << "trial " << trial;
        }
    }
    // Both counts above zero show the random trials reached both outcomes.
    EXPECT_GT(packed, 0);
    EXPECT_GT(ruledOut, 0);
}
