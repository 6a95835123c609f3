#include "u_cutlist_patterns.h"

#include "u_cutlist_pricing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double TOLERANCE = PRICE_TOLERANCE;
// What the bound gives up against rounding errors before it is rounded up: far more than
// the errors of a few thousand steps of arithmetic on numbers near 1, far less than a
// board.
constexpr double SAFETY = 1e-6;
// Patterns offered to the programme at most; a degenerate programme can take many steps
// that gain nothing.
constexpr int MOST_PATTERNS = 3000;
// Sought fast, the work stops after fewer steps (a step offers a pattern or brings the
// prices nearer to order): the long tail is left to the full answer, which then follows.
constexpr int MOST_FAST_STEPS = 1500;
// Sought fast, patterns are sought at prices between the programme's own, which swing
// widely from step to step, and those that gave the best bound so far: this share of the
// way from the programme's toward the best bound's.
constexpr double STEADINESS = 0.5;
// How many pivots the prices follow by updates before they are worked out afresh.
constexpr int PIVOTS_PER_FRESH_PRICES = 50;

// The programme: use as few boards as possible, each piece cut exactly as often as it is
// needed (a pattern without some of its pieces is a pattern too, so cutting more never
// helps). Asked to keep the prices in order, it may also cut a piece down to the next
// shorter length and leave a piece of the shortest length over, both for nothing: neither
// changes the least number of boards, but they keep the prices of the pieces at zero or
// more and in the order of their lengths, where the least number is found in far fewer
// steps. Solved by the simplex method on the patterns offered so far, with the inverse of
// the basis kept whole. The lengths come longest first.
class PatternProgramme {
public:
    PatternProgramme(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                     int64_t board)
        : inverse_(lengths.size(), std::vector<double>(lengths.size(), 0)), basis_(lengths.size()),
          values_(lengths.size()) {
        // To start, each piece on boards of its own length only.
        for (size_t i = 0; i < lengths.size(); ++i) {
            std::vector<int> pieces(lengths.size(), 0);
            pieces[i] = static_cast<int>(MostOnABoard(lengths[i], counts[i], board));
            columns_.push_back({std::vector<double>(pieces.begin(), pieces.end()), 1, pieces});
            basis_[i] = i;
            inverse_[i][i] = 1.0 / pieces[i];
            values_[i] = counts[i] * inverse_[i][i];
        }
        prices_ = PricesOfBasis();
    }

    // What one piece fewer of each length would save, in boards.
    const std::vector<double>& Prices() const { return prices_; }

    // Brings the prices one step nearer to no less than zero and no higher for a shorter
    // piece than for a longer one; false when they already are.
    bool OrderPrices(const std::vector<double>& prices) {
        size_t last = prices.size() - 1;
        size_t worst = last;
        double most = -prices[last];
        for (size_t i = 0; i < last; ++i) {
            if (prices[i + 1] - prices[i] > most) {
                most = prices[i + 1] - prices[i];
                worst = i;
            }
        }
        if (most <= TOLERANCE)
            return false;
        std::vector<double> entries(prices.size(), 0);
        if (worst == last) {
            entries[last] = -1; // a shortest piece left over
        } else {
            entries[worst] = -1; // a piece cut down to the next length
            entries[worst + 1] = 1;
        }
        columns_.push_back({std::move(entries), 0, {}});
        Enter(columns_.size() - 1);
        return true;
    }

    void EnterPattern(const std::vector<int>& pieces) {
        columns_.push_back({std::vector<double>(pieces.begin(), pieces.end()), 1, pieces});
        Enter(columns_.size() - 1);
    }

    // The boards of the current answer: the least value is no more.
    double Boards() const {
        double boards = 0;
        for (size_t r = 0; r < basis_.size(); ++r)
            boards += columns_[basis_[r]].cost * values_[r];
        return boards;
    }

    std::vector<PatternUse> Uses() const {
        std::vector<PatternUse> uses;
        for (size_t r = 0; r < basis_.size(); ++r)
            if (values_[r] > TOLERANCE && !columns_[basis_[r]].pieces.empty())
                uses.push_back({columns_[basis_[r]].pieces, values_[r]});
        return uses;
    }

private:
    struct Column {
        std::vector<double> entries;
        double cost;
        std::vector<int> pieces; // of a pattern; empty for the columns that cost nothing
    };

    void Enter(size_t entering) {
        const std::vector<double>& column = columns_[entering].entries;
        size_t size = inverse_.size();
        std::vector<size_t> used; // a column has few pieces
        for (size_t j = 0; j < size; ++j)
            if (column[j] != 0)
                used.push_back(j);
        std::vector<double> direction(size, 0);
        for (size_t r = 0; r < size; ++r)
            for (size_t j : used)
                direction[r] += inverse_[r][j] * column[j];
        size_t leaving = size;
        for (size_t r = 0; r < size; ++r) {
            if (direction[r] <= TOLERANCE)
                continue;
            if (leaving == size ||
                values_[r] * direction[leaving] < values_[leaving] * direction[r])
                leaving = r;
        }
        if (leaving == size)
            return; // cannot happen while the programme has a least value
        double saving = columns_[entering].cost;
        for (size_t j : used)
            saving -= prices_[j] * column[j];
        Pivot(direction, leaving);
        basis_[leaving] = entering;
        UpdatePrices(saving, leaving);
    }

    // The prices move along the new row of the inverse in the entering column's place, by
    // what that column saved; now and then they are worked out afresh, so that rounding
    // errors cannot pile up.
    void UpdatePrices(double saving, size_t row) {
        if (++pivots_ % PIVOTS_PER_FRESH_PRICES == 0) {
            prices_ = PricesOfBasis();
            return;
        }
        for (size_t j = 0; j < prices_.size(); ++j)
            prices_[j] += saving * inverse_[row][j];
    }

    std::vector<double> PricesOfBasis() const {
        std::vector<double> prices(inverse_.size(), 0);
        for (size_t r = 0; r < inverse_.size(); ++r)
            if (columns_[basis_[r]].cost != 0)
                for (size_t j = 0; j < prices.size(); ++j)
                    prices[j] += columns_[basis_[r]].cost * inverse_[r][j];
        return prices;
    }

    void Pivot(const std::vector<double>& direction, size_t leaving) {
        double step = values_[leaving] / direction[leaving];
        std::vector<double>& pivotRow = inverse_[leaving];
        for (double& entry : pivotRow)
            entry /= direction[leaving];
        for (size_t r = 0; r < inverse_.size(); ++r) {
            if (r == leaving || direction[r] == 0)
                continue;
            for (size_t j = 0; j < pivotRow.size(); ++j)
                inverse_[r][j] -= direction[r] * pivotRow[j];
            values_[r] -= direction[r] * step;
        }
        values_[leaving] = step;
    }

    std::vector<std::vector<double>> inverse_;
    std::vector<size_t> basis_; // the column in each place
    std::vector<double> values_;
    std::vector<Column> columns_;
    std::vector<double> prices_; // what one piece fewer of each length would save
    int pivots_ = 0;
};

int64_t RoundedUp(double boards) {
    return static_cast<int64_t>(std::ceil(std::max(0.0, boards - SAFETY)));
}

// The prices of `from` moved the share `toward` of the way to those of `to`.
std::vector<double> Between(const std::vector<double>& from, const std::vector<double>& to,
                            double toward) {
    std::vector<double> prices(from.size());
    for (size_t i = 0; i < from.size(); ++i)
        prices[i] = from[i] + toward * (to[i] - from[i]);
    return prices;
}

} // namespace

PatternBound BoundByPatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                             int64_t board, const PatternSearch& search) {
    PatternProgramme programme(lengths, counts, board);
    PatternPricer pricer;
    for (const std::vector<int>& pieces : search.start)
        if (PatternValue(pieces, programme.Prices()) > 1 + TOLERANCE)
            programme.EnterPattern(pieces);
    int64_t least = search.known;
    double bestBound = 0;
    std::vector<double> steady; // the prices that gave the best bound so far
    bool missed = false;        // whether the last pattern sought was worth no more than a board
    int steps = search.fast ? MOST_FAST_STEPS : MOST_PATTERNS;
    for (int offered = 0; offered < steps; ++offered) {
        if (least >= search.enough)
            return {least, {}};
        // The least value lies between the bound and the current answer; once both round
        // up alike, more patterns cannot raise the bound. Sought fast, the work stops there;
        // else only where a most valuable pattern showed it.
        if (search.fast && least >= RoundedUp(programme.Boards()))
            return {least, programme.Uses()};
        std::vector<double> prices = programme.Prices();
        if (search.fast && programme.OrderPrices(prices))
            continue;
        std::vector<double> tried = !search.fast || steady.empty() || missed
                                        ? prices
                                        : Between(steady, prices, 1 - STEADINESS);
        Priced priced = pricer.Price(lengths, counts, board, tried);
        if (priced.most) {
            // At these prices no pattern is worth more than the most valuable (a piece of a
            // price below zero only lowers the worth of a pattern), so prices scaled down by
            // it are worth at most one board each: the pieces need at least their total worth.
            double worth = std::inner_product(counts.begin(), counts.end(), tried.begin(), 0.0);
            double bound = worth / std::max(1.0, priced.pattern.value + TOLERANCE);
            least = std::max(least, RoundedUp(bound));
            if (bound > bestBound) {
                bestBound = bound;
                steady = tried;
            }
            if (least >= search.enough)
                continue;
            if (least >= RoundedUp(programme.Boards()))
                return {least, programme.Uses()};
        }
        if (PatternValue(priced.pattern.pieces, prices) > 1 + TOLERANCE) {
            programme.EnterPattern(priced.pattern.pieces);
            missed = false;
        } else if (tried == prices) {
            return {least, programme.Uses()}; // no pattern is worth more than a board
        } else {
            missed = true;
        }
    }
    return {least, programme.Uses()};
}
