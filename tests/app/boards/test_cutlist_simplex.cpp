#include "u_cutlist_pricing.h"
#include "u_cutlist_simplex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Values worked by hand and found by the programme agree this closely.
constexpr double CLOSE = 1e-9;

// Every way to cut one board: `counts` pieces of each of `lengths` at most.
std::vector<std::vector<int>> EveryPattern(const std::vector<int64_t>& lengths,
                                           const std::vector<int>& counts, int64_t board) {
    std::vector<std::vector<int>> patterns;
    std::vector<int> pieces(lengths.size(), 0);
    std::function<void(size_t, int64_t)> extend = [&](size_t g, int64_t room) {
        if (g == lengths.size()) {
            patterns.push_back(pieces);
            return;
        }
        for (pieces[g] = 0; pieces[g] <= counts[g] && pieces[g] * lengths[g] <= room; ++pieces[g])
            extend(g + 1, room - pieces[g] * lengths[g]);
        pieces[g] = 0;
    };
    extend(0, board);
    return patterns;
}

// Adds the most valuable pattern at the programme's prices while one is worth more than a
// board; then no pattern prices out and the answer is the least.
void SolveByEveryPattern(PatternProgramme& programme, const std::vector<int64_t>& lengths,
                         const std::vector<int>& counts, int64_t board) {
    const std::vector<std::vector<int>> patterns = EveryPattern(lengths, counts, board);
    for (;;) {
        const std::vector<int>* best = nullptr;
        double most = 1 + PRICE_TOLERANCE;
        for (const std::vector<int>& pattern : patterns) {
            double value = PatternValue(pattern, programme.Prices());
            if (value > most) {
                most = value;
                best = &pattern;
            }
        }
        if (best == nullptr)
            return;
        programme.AddPattern(*best);
    }
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], CLOSE) << "at " << i;
}

} // namespace

// Boards of 10; three pieces each of 5, 4 and 3. Patterns (5s, 4s, 3s) x boards:
//   minimise the boards  subject to  2a + b + c           = 3   (5s)
//                                    b + 2d + e           = 3   (4s)
//                                    c + 2e + 3f          = 3   (3s)
// with a = (2,0,0), b = (1,1,0), c = (1,0,1), d = (0,2,0), e = (0,1,2), f = (0,0,3) and the
// patterns with fewer pieces. It starts from each piece on boards of its own: a = 1.5,
// d = 1.5, f = 1, 4 boards, at prices 1/2, 1/2 and 1/3 (each pattern of the basis worth
// one board). At those e is worth 1/2 + 2/3 = 7/6 and enters; f leaves first (at e = 1.5,
// where d = 1.5 - 1.5 / 2 = 0.75). Then a = 1.5, d = 0.75, e = 1.5: 3.75 boards, at prices
// 1/2 (from 2y5 = 1), 1/2 (2y4 = 1) and 1/4 (y4 + 2y3 = 1). No pattern is worth more than
// a board (b 1, c 3/4, f 3/4), and the prices are worth 3 (1/2 + 1/2 + 1/4) = 3.75 in all,
// the boards of the answer: it is the least.
TEST(PatternProgramme, SolvesACuttingStockProgrammeWorkedByHand) {
    const std::vector<int64_t> lengths{5, 4, 3};
    const std::vector<int> counts{3, 3, 3};
    PatternProgramme programme(lengths, counts, 10);
    EXPECT_NEAR(programme.Boards(), 4, CLOSE);
    ExpectNear(programme.Prices(), {0.5, 0.5, 1.0 / 3});

    SolveByEveryPattern(programme, lengths, counts, 10);
    EXPECT_NEAR(programme.Boards(), 3.75, CLOSE);
    ExpectNear(programme.Prices(), {0.5, 0.5, 0.25});
    std::vector<PatternUse> uses = programme.Uses();
    ASSERT_EQ(uses.size(), 3u);
    const std::pair<std::vector<int>, double> expected[] = {
        {{2, 0, 0}, 1.5}, {{0, 2, 0}, 0.75}, {{0, 1, 2}, 1.5}};
    for (const auto& [pieces, boards] : expected) {
        auto use = std::find_if(uses.begin(), uses.end(),
                                [&](const PatternUse& u) { return u.pieces == pieces; });
        ASSERT_NE(use, uses.end()) << pieces[0] << pieces[1] << pieces[2];
        EXPECT_NEAR(use->boards, boards, CLOSE);
    }
}

// Boards of 10; five pieces of 5 and one of 4. Alone, the 5s go two to a board (2.5 boards,
// price 1/2) but the 4 only one (1 board, price 1): out of order. The column that cuts a 5
// down to a 4, (-1, +1) at no cost, enters; only the 4's board falls along it, so that
// board leaves, and the 5s' pattern cuts 2.5 + 0.5 = 3 boards, one 5 cut down. The prices
// become 1/2 and 1/2 (the free column is worth what it costs: y4 - y5 = 0), in order, and
// worth 5/2 + 1/2 = 3 boards: the least. The free column is no pattern of the answer.
TEST(PatternProgramme, OrdersThePricesByCuttingPiecesDown) {
    const std::vector<int64_t> lengths{5, 4};
    const std::vector<int> counts{5, 1};
    PatternProgramme programme(lengths, counts, 10);
    ExpectNear(programme.Prices(), {0.5, 1});

    EXPECT_TRUE(programme.OrderPrices(programme.Prices()));
    ExpectNear(programme.Prices(), {0.5, 0.5});
    EXPECT_NEAR(programme.Boards(), 3, CLOSE);
    EXPECT_FALSE(programme.OrderPrices(programme.Prices()));
    std::vector<PatternUse> uses = programme.Uses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].pieces, (std::vector<int>{2, 0}));
    EXPECT_NEAR(uses[0].boards, 3, CLOSE);
}
