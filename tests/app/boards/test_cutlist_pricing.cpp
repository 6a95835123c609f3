#include "u_cutlist_pricing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace {

// The worth of the most valuable pattern, found by trying every one.
double MostWorthByTrying(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                         int64_t board, const std::vector<double>& prices) {
    double most = 0;
    std::function<void(size_t, int64_t, double)> extend = [&](size_t g, int64_t room,
                                                              double worth) {
        if (g == lengths.size()) {
            most = std::max(most, worth);
            return;
        }
        for (int copies = 0; copies <= counts[g] && copies * lengths[g] <= room; ++copies)
            extend(g + 1, room - copies * lengths[g], worth + copies * prices[g]);
    };
    extend(0, board, 0);
    return most;
}

void ExpectCutFromOneBoard(const PricedPattern& pattern, const std::vector<int64_t>& lengths,
                           const std::vector<int>& counts, int64_t board) {
    int64_t used = 0;
    for (size_t g = 0; g < lengths.size(); ++g) {
        EXPECT_GE(pattern.pieces[g], 0);
        EXPECT_LE(pattern.pieces[g], counts[g]);
        used += pattern.pieces[g] * lengths[g];
    }
    EXPECT_LE(used, board);
}

struct PricingCase {
    std::vector<int64_t> lengths; // distinct, longest first
    std::vector<int> counts;
    int64_t board = 0;
    std::vector<double> prices;
};

// Small random cases of up to five pieces a board, with prices in the order of the lengths
// when `ordered`, some of them zero.
PricingCase RandomCase(std::mt19937& random, bool ordered) {
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    PricingCase c;
    c.board = draw(12, 80);
    std::set<int64_t, std::greater<>> lengths;
    for (int64_t n = draw(1, 8); n > 0; --n)
        lengths.insert(draw(c.board / 6 + 1, c.board));
    c.lengths.assign(lengths.begin(), lengths.end());
    for (size_t g = 0; g < c.lengths.size(); ++g) {
        c.counts.push_back(static_cast<int>(draw(1, 3)));
        c.prices.push_back(draw(0, 3) == 0 ? 0.0 : static_cast<double>(draw(1, 1000)) / 1000);
    }
    if (ordered)
        std::sort(c.prices.begin(), c.prices.end(), std::greater<>());
    return c;
}

} // namespace

// The search by lengths of board finds a pattern within its rounding of the most valuable
// one, and gives a value no pattern is worth more than.
TEST(PatternPricer, FindsTheMostValuablePatternByLengths) {
    std::mt19937 random(7);
    PatternPricer pricer;
    for (int trial = 0; trial < 2000; ++trial) {
        PricingCase c = RandomCase(random, false);
        double most = MostWorthByTrying(c.lengths, c.counts, c.board, c.prices);
        PricedPattern found = pricer.ByLengths(c.lengths, c.counts, c.board, c.prices);
        ExpectCutFromOneBoard(found, c.lengths, c.counts, c.board);
        ASSERT_GE(found.value, most) << "trial " << trial;
        EXPECT_NEAR(PatternValue(found.pieces, c.prices), most, 1e-5) << "trial " << trial;
        EXPECT_NEAR(found.value, most, 1e-4) << "trial " << trial;
    }
}

// At prices in the order of the lengths, the search longest pieces first finds the most
// valuable pattern, even though it gives every board's last piece no choice.
TEST(PatternPricer, FindsTheMostValuablePatternAtOrderedPrices) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 2000; ++trial) {
        PricingCase c = RandomCase(random, true);
        double most = MostWorthByTrying(c.lengths, c.counts, c.board, c.prices);
        std::optional<PricedPattern> found =
            MostValuableInOrder(c.lengths, c.counts, c.board, c.prices);
        ASSERT_TRUE(found.has_value()) << "trial " << trial;
        ExpectCutFromOneBoard(*found, c.lengths, c.counts, c.board);
        EXPECT_NEAR(found->value, most, 1e-9) << "trial " << trial;
        EXPECT_NEAR(PatternValue(found->pieces, c.prices), found->value, 1e-9);
    }
}
