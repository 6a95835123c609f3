#include "u_cutlist_totals.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Against every selection tried: the largest total up to each limit is reached by no
// selection beyond it, and the pieces named for it add up to it, each used at most as
// often as it is there. Limits beyond a few words of 64 totals try the shifts across words.
TEST(ReachableTotals, FindsTheLargestTotalAndItsPieces) {
    std::mt19937 random(12);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<int64_t> lengths(static_cast<size_t>(draw(1, 4)));
        for (int64_t& length : lengths)
            length = draw(1, 140);
        std::vector<int> counts(lengths.size());
        for (int& count : counts)
            count = static_cast<int>(draw(1, 3));
        int64_t limit = draw(1, 300);
        ReachableTotals totals = TotalsOfPieces(lengths, counts, limit);

        std::vector<bool> reachable(static_cast<size_t>(limit) + 1, false);
        std::function<void(size_t, int64_t)> tryAll = [&](size_t g, int64_t total) {
            if (total > limit)
                return;
            if (g == lengths.size()) {
                reachable[static_cast<size_t>(total)] = true;
                return;
            }
            for (int copies = 0; copies <= counts[g]; ++copies)
                tryAll(g + 1, total + copies * lengths[g]);
        };
        tryAll(0, 0);

        for (int64_t upTo = 0; upTo <= limit; ++upTo) {
            int64_t largest = totals.LargestUpTo(upTo);
            ASSERT_LE(largest, upTo);
            ASSERT_TRUE(reachable[static_cast<size_t>(largest)]) << "trial " << trial;
            for (int64_t beyond = largest + 1; beyond <= upTo; ++beyond)
                ASSERT_FALSE(reachable[static_cast<size_t>(beyond)]) << "trial " << trial;
            std::vector<int> used(lengths.size(), 0);
            int64_t sum = 0;
            for (size_t g : totals.Selection(largest)) {
                ASSERT_LT(g, lengths.size());
                ++used[g];
                sum += lengths[g];
            }
            EXPECT_EQ(sum, largest) << "trial " << trial;
            for (size_t g = 0; g < lengths.size(); ++g)
                EXPECT_LE(used[g], counts[g]) << "trial " << trial;
        }
    }
}
