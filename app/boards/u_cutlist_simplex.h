#pragma once

#include "u_cutlist_patterns.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The linear programme behind the fractional answer over cutting patterns, solved by the
// revised simplex method: the patterns come one at a time from outside (column generation),
// and each enters at once.

// The programme: use as few boards as possible, each piece cut exactly as often as it is
// needed (a pattern without some of its pieces is a pattern too, so cutting more never
// helps). Asked to keep the prices in order, it may also cut a piece down to the next
// shorter length and leave a piece of the shortest length over, both for nothing: neither
// changes the least number of boards, but they keep the prices of the pieces at zero or
// more and in the order of their lengths, where the least number is found in far fewer
// steps. The inverse of the basis is kept whole. The lengths come longest first.
//
// It starts with each piece on boards of its own length only. Each column added enters the
// basis in one step of the simplex method (a pivot), in place of the column that reaches
// zero first; the caller adds only columns that are worth more than they cost at the
// current prices. The answer is the least once no pattern is worth more than a board.
class PatternProgramme {
public:
    PatternProgramme(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                     int64_t board);

    // What one piece fewer of each length would save, in boards: the dual prices.
    const std::vector<double>& Prices() const { return prices_; }

    // Adds a pattern, which enters the basis.
    void AddPattern(const std::vector<int>& pieces);

    // Brings the prices one step nearer to no less than zero and no higher for a shorter
    // piece than for a longer one, by adding a column that cuts a piece down or leaves one
    // over; false when they already are.
    bool OrderPrices(const std::vector<double>& prices);

    // The boards of the current answer: the least value is no more.
    double Boards() const;

    // The patterns of the current answer, and on how many boards it cuts each.
    std::vector<PatternUse> Uses() const;

private:
    struct Column {
        std::vector<double> entries;
        double cost;
        std::vector<int> pieces; // of a pattern; empty for the columns that cost nothing
    };

    void Enter(size_t entering);
    void UpdatePrices(double saving, size_t row);
    std::vector<double> PricesOfBasis() const;
    void Pivot(const std::vector<double>& direction, size_t leaving);

    std::vector<std::vector<double>> inverse_;
    std::vector<size_t> basis_; // the column in each place
    std::vector<double> values_;
    std::vector<Column> columns_;
    std::vector<double> prices_; // what one piece fewer of each length would save
    int pivots_ = 0;
};
