#include "cutlist_brute_force.h"
#include "u_board_mix_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

// Counts of boards that the rules rule out, each for the reason given, and counts a board
// more, which hold the pieces and are allowed.
TEST(BoardCountRules, RuleOutCountsTooSmallForThePieces) {
    struct Case {
        const char* reason;
        std::vector<int64_t> pieces;
        std::vector<int> boards; // of 100 and 60, or of 72, 60 and 48
        bool allowed;
    };
    const Case cases[] = {
        {"160 in all", {50, 50, 30, 30}, {1, 0}, false},
        {"", {50, 50, 30, 30}, {1, 1}, true},
        {"135 that only the long boards hold", {70, 65, 25}, {1, 2}, false},
        {"", {70, 65, 25}, {2, 0}, true},
        {"a board of 60 takes only 35 of them", {35, 35, 35}, {0, 2}, false},
        {"", {35, 35, 35}, {1, 1}, true},
        {"pieces longer than half of every board go one to a board", {51, 51, 51}, {1, 1}, false},
        {"", {51, 51, 51}, {2, 1}, true},
        {"a board of 100 holds only two of these", {34, 34, 34, 34, 34}, {2, 0}, false},
        {"", {34, 34, 34, 34, 34}, {2, 1}, true},
        // 225 on 228, but beside three of the 56 on boards of 60 only the 4 fits
        {"the room beside long pieces", {56, 56, 56, 24, 24, 5, 4}, {0, 3, 1}, false},
        {"", {56, 56, 56, 24, 24, 5, 4}, {1, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pieces.size() << " pieces: " << c.reason);
        std::vector<int64_t> lengths =
            c.boards.size() == 2 ? std::vector<int64_t>{100, 60} : std::vector<int64_t>{72, 60, 48};
        EXPECT_EQ(BoardCountRules(GroupByLength(c.pieces), lengths).Allow(c.boards), c.allowed);
        EXPECT_EQ(FitsByTrying(c.pieces, lengths, c.boards), c.allowed);
    }
}

// The rules never rule out a count of boards that holds the pieces: random pieces, some of
// them held only by the longer boards, against every small count of boards.
TEST(BoardCountRules, NeverRuleOutCountsThatHoldThePieces) {
    std::mt19937 random(9001);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<int64_t> lengths(static_cast<size_t>(draw(2, 3)));
        for (int64_t& length : lengths)
            length = draw(20, 100);
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
        std::vector<int64_t> pieces(static_cast<size_t>(draw(0, 8)));
        for (int64_t& piece : pieces)
            piece = draw(1, lengths.front());
        BoardCountRules rules(GroupByLength(pieces), lengths);
        rules.AtLeast(static_cast<int64_t>(FewestBoardsByTrying(pieces, lengths.front())));
        std::vector<int> boards(lengths.size(), 0);
        std::function<void(size_t)> each = [&](size_t k) {
            if (k == lengths.size()) {
                if (FitsByTrying(pieces, lengths, boards)) {
                    EXPECT_TRUE(rules.Allow(boards)) << "trial " << trial;
                }
                return;
            }
            for (boards[k] = 0; boards[k] <= 3; ++boards[k])
                each(k + 1);
        };
        each(0);
    }
}
