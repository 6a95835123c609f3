#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The most valuable way to cut one board (a pattern) at given prices for the pieces.
// `lengths` are distinct, longest first, each from 1 to the board, in one whole unit;
// `counts` say how many pieces have each length, and a pattern has no more of them.

// Prices and values closer than this count as equal.
inline constexpr double PRICE_TOLERANCE = 1e-9;

struct PricedPattern {
    std::vector<int> pieces; // how many pieces of each length the board gives
    double value = 0;
};

// A valuable pattern, and whether no pattern is worth more than its value.
struct Priced {
    PricedPattern pattern;
    bool most = false;
};

// How many pieces of a length one board can give: no more than there are.
int64_t MostOnABoard(int64_t length, int count, int64_t board);

double PatternValue(const std::vector<int>& pieces, const std::vector<double>& prices);

// At prices no less than zero that never rise from one length to the next shorter: the
// most valuable pattern, depth first with the longest pieces first, or nothing when the
// search gave up after a number of steps. Where few pieces fit on a board it is far
// quicker than working through every length of board.
std::optional<PricedPattern> MostValuableInOrder(const std::vector<int64_t>& lengths,
                                                 const std::vector<int>& counts, int64_t board,
                                                 const std::vector<double>& prices);

// Seeks patterns one set of prices after another, keeping its tables from one to the next.
class PatternPricer {
public:
    // The search in order first where the prices allow it and few pieces fit on a board,
    // then a quick search, then the one by lengths of board.
    Priced Price(const std::vector<int64_t>& lengths, const std::vector<int>& counts, int64_t board,
                 const std::vector<double>& prices);

    // The most valuable pattern by the best value of every length of board used: the
    // copies of each piece are taken in lots of 1, 2, 4, ... so that every count is a sum
    // of lots, and each lot is taken or not. The values are added in single precision,
    // which halves the work; the value given is raised by what the rounding could have
    // lost, so that no pattern is worth more.
    PricedPattern ByLengths(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                            int64_t board, const std::vector<double>& prices);

private:
    void AddLot(size_t length, float value, uint8_t* taken);

    std::vector<float> best_, next_; // the best value of the lots so far at most this long
    std::vector<uint8_t> taken_;     // for each lot and length, whether the lot is taken
};
