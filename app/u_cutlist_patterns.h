#pragma once

#include <cstdint>
#include <vector>

// How many boards the pieces would need if a board could be shared out in fractions: the
// linear programme over cutting patterns (the ways to cut one board), solved by adding
// patterns one at a time, each the most valuable at the prices the programme puts on
// the pieces so far.

// A way to cut one board, and on how many boards the fractional answer cuts it.
struct PatternUse {
    std::vector<int> pieces; // how many pieces of each length the board gives
    double boards = 0;
};

struct PatternBound {
    // No packing of the pieces uses fewer boards. It is the value of prices for the
    // pieces that no pattern is worth more than one board at, rounded up; so it holds
    // even when the programme was stopped early, and errors of rounding only lower it.
    int64_t boards = 0;
    // The patterns of the fractional answer with their share (the best answer found when
    // the work stopped after too many patterns); empty when the bound reached `enough`.
    std::vector<PatternUse> uses;
};

// `lengths` are distinct, each from 1 to `board`, in one whole unit; `counts` say how
// many pieces have each length. The work stops as soon as the bound reaches `enough`.
PatternBound BoundByPatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                             int64_t board, int64_t enough);
