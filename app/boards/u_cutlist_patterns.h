#pragma once

#include <cstdint>
#include <vector>

// How many boards the pieces would need if a board could be shared out in fractions: the
// linear programme over cutting patterns (the ways to cut one board), solved by adding
// patterns one at a time, each the most valuable at the prices the programme puts on
// the pieces so far. The programme is in u_cutlist_simplex, the search for the most
// valuable pattern in u_cutlist_pricing.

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
    // The patterns of the fractional answer with their share (the answer so far when the
    // work stopped early); empty when the bound reached `enough`.
    std::vector<PatternUse> uses;
};

// How the fractional answer is sought.
struct PatternSearch {
    // The work stops as soon as the bound reaches this.
    int64_t enough = 0;
    // A bound known already: once the fractional answer rounds up to it, more patterns
    // cannot raise the bound, and the work stops.
    int64_t known = 0;
    // Patterns to start from, such as the boards of a packing.
    std::vector<std::vector<int>> start;
    // Whether to seek the bound in fewer steps: patterns are then sought at prices kept
    // near those that gave the best bound so far, and the programme may cut a piece down to
    // the next shorter length, which keeps the prices in the order of the lengths. Its
    // answer may then cut a piece where a shorter one is needed.
    bool fast = false;
};

// `lengths` are distinct, longest first, each from 1 to `board`, in one whole unit; `counts`
// say how many pieces have each length.
PatternBound BoundByPatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                             int64_t board, const PatternSearch& search);
