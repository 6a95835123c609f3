#include "u_cutlist_patterns.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double TOLERANCE = 1e-9;
// What the bound gives up against rounding errors before it is rounded up: far more than
// the errors of a few thousand steps of arithmetic on numbers near 1, far less than a
// board.
constexpr double SAFETY = 1e-6;
// Patterns offered to the programme at most; a degenerate programme can take many steps
// that gain nothing.
constexpr int MOST_PATTERNS = 3000;
// Steps of the quick search for the most valuable pattern at most, each one count of one
// piece tried. Cut short, a pattern it found worth more than a board is offered all the
// same; only when it found none does the slower search by lengths of board run.
constexpr int64_t QUICK_PRICING_STEPS = 2000;

// A way to cut one board and its value at the prices of the pieces.
struct PricedPattern {
    std::vector<int> pieces;
    double value = 0;
};

// How many pieces of a length one board can give: no more than there are.
int64_t MostOnABoard(int64_t length, int count, int64_t board) {
    return std::min<int64_t>(count, board / length);
}

// The most valuable pattern at the given prices, found quickly: depth first, the pieces
// with the highest price per unit of length first, giving up a branch that even a filling
// with fractions of pieces could not make more valuable than the best pattern found. It
// gives up altogether after a number of steps, and then the best pattern found may not
// be the most valuable.
class QuickPattern {
public:
    QuickPattern(const std::vector<int64_t>& lengths, const std::vector<int>& counts, int64_t board,
                 const std::vector<double>& prices)
        : lengths_(lengths), prices_(prices), limits_(lengths.size(), 0),
          pieces_(lengths.size(), 0), best_{std::vector<int>(lengths.size(), 0), 0} {
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (prices[i] <= TOLERANCE)
                continue;
            order_.push_back(i);
            limits_[i] = MostOnABoard(lengths[i], counts[i], board);
        }
        std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            return prices[a] * static_cast<double>(lengths[b]) >
                   prices[b] * static_cast<double>(lengths[a]);
        });
        Search(0, board, 0);
    }

    const PricedPattern& Best() const { return best_; }

    // Whether the search went to its end, so that no pattern is worth more than the best.
    bool Finished() const { return stepsLeft_ >= 0; }

private:
    // The value of the pieces from the `next`-th on, added whole while they fit and then
    // as a fraction of the first that does not.
    double FractionalFill(size_t next, int64_t room, double value) const {
        for (size_t k = next; k < order_.size(); ++k) {
            size_t i = order_[k];
            int64_t whole = std::min(limits_[i], room / lengths_[i]);
            value += static_cast<double>(whole) * prices_[i];
            room -= whole * lengths_[i];
            if (whole < limits_[i])
                return value +
                       prices_[i] * static_cast<double>(room) / static_cast<double>(lengths_[i]);
        }
        return value;
    }

    void Search(size_t next, int64_t room, double value) {
        if (value > best_.value)
            best_ = {pieces_, value};
        if (next == order_.size() || FractionalFill(next, room, value) <= best_.value + TOLERANCE)
            return;
        size_t i = order_[next];
        for (int64_t copies = std::min(limits_[i], room / lengths_[i]);
             copies >= 0 && --stepsLeft_ >= 0; --copies) {
            pieces_[i] = static_cast<int>(copies);
            Search(next + 1, room - copies * lengths_[i],
                   value + static_cast<double>(copies) * prices_[i]);
        }
        pieces_[i] = 0;
    }

    const std::vector<int64_t>& lengths_;
    const std::vector<double>& prices_;
    std::vector<int64_t> limits_;
    std::vector<size_t> order_;
    std::vector<int> pieces_;
    PricedPattern best_;
    int64_t stepsLeft_ = QUICK_PRICING_STEPS;
};

// The most valuable pattern at the given prices, by the best value of every length of
// board used: the copies of each piece are taken in lots of 1, 2, 4, ... so that every
// count is a sum of lots, and each lot is taken or not.
PricedPattern MostValuablePattern(const std::vector<int64_t>& lengths,
                                  const std::vector<int>& counts, int64_t board,
                                  const std::vector<double>& prices) {
    struct Lot {
        size_t piece;
        int copies;
    };
    std::vector<Lot> lots;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (prices[i] <= TOLERANCE)
            continue;
        int64_t left = MostOnABoard(lengths[i], counts[i], board);
        for (int64_t copies = 1; left > 0; copies *= 2) {
            int64_t lot = std::min(copies, left);
            lots.push_back({i, static_cast<int>(lot)});
            left -= lot;
        }
    }
    size_t width = static_cast<size_t>(board) + 1;
    std::vector<double> best(width, 0); // the best value of lots at most this long
    std::vector<std::vector<bool>> taken(lots.size(), std::vector<bool>(width, false));
    for (size_t k = 0; k < lots.size(); ++k) {
        size_t length = static_cast<size_t>(lengths[lots[k].piece] * lots[k].copies);
        double value = prices[lots[k].piece] * lots[k].copies;
        for (size_t used = width; used-- > length;) {
            if (best[used - length] + value > best[used]) {
                best[used] = best[used - length] + value;
                taken[k][used] = true;
            }
        }
    }
    PricedPattern pattern{std::vector<int>(lengths.size(), 0), best[width - 1]};
    size_t used = width - 1;
    for (size_t k = lots.size(); k-- > 0;) {
        if (!taken[k][used])
            continue;
        pattern.pieces[lots[k].piece] += lots[k].copies;
        used -= static_cast<size_t>(lengths[lots[k].piece] * lots[k].copies);
    }
    return pattern;
}

// The programme: use as few boards as possible, each piece cut exactly as often as it is
// needed (a pattern without some of its pieces is a pattern too, so cutting more never
// helps). Solved by the simplex method on the patterns offered so far, with the inverse
// of the basis kept whole.
class PatternProgramme {
public:
    PatternProgramme(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                     int64_t board)
        : inverse_(lengths.size(), std::vector<double>(lengths.size(), 0)), basis_(lengths.size()),
          values_(lengths.size()) {
        // To start, each piece on boards of its own length only.
        for (size_t i = 0; i < lengths.size(); ++i) {
            std::vector<int> pieces(lengths.size(), 0);
            pieces[i] = static_cast<int>(std::min<int64_t>(counts[i], board / lengths[i]));
            patterns_.push_back(pieces);
            basis_[i] = i;
            inverse_[i][i] = 1.0 / pieces[i];
            values_[i] = counts[i] * inverse_[i][i];
        }
    }

    // What one piece fewer of each length would save, in boards.
    std::vector<double> Prices() const {
        std::vector<double> prices(inverse_.size(), 0);
        for (const std::vector<double>& row : inverse_)
            for (size_t j = 0; j < prices.size(); ++j)
                prices[j] += row[j];
        return prices;
    }

    void EnterPattern(const std::vector<int>& pieces) {
        patterns_.push_back(pieces);
        Enter(std::vector<double>(pieces.begin(), pieces.end()), patterns_.size() - 1);
    }

    // The boards of the current answer: the least value is no more.
    double Boards() const { return std::accumulate(values_.begin(), values_.end(), 0.0); }

    std::vector<PatternUse> Uses() const {
        std::vector<PatternUse> uses;
        for (size_t r = 0; r < basis_.size(); ++r)
            if (values_[r] > TOLERANCE)
                uses.push_back({patterns_[basis_[r]], values_[r]});
        return uses;
    }

private:
    void Enter(const std::vector<double>& column, size_t entering) {
        size_t size = inverse_.size();
        std::vector<double> direction(size, 0);
        for (size_t r = 0; r < size; ++r)
            for (size_t j = 0; j < size; ++j)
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
        Pivot(direction, leaving);
        basis_[leaving] = entering;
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
    std::vector<size_t> basis_; // the pattern in each place
    std::vector<double> values_;
    std::vector<std::vector<int>> patterns_;
};

int64_t RoundedUp(double boards) {
    return static_cast<int64_t>(std::ceil(std::max(0.0, boards - SAFETY)));
}

} // namespace

PatternBound BoundByPatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                             int64_t board, int64_t enough) {
    PatternProgramme programme(lengths, counts, board);
    double bound = 0;
    for (int offered = 0; offered < MOST_PATTERNS; ++offered) {
        std::vector<double> prices = programme.Prices();
        QuickPattern quick(lengths, counts, board, prices);
        if (!quick.Finished() && quick.Best().value > 1 + TOLERANCE) {
            programme.EnterPattern(quick.Best().pieces);
            continue;
        }
        PricedPattern most =
            quick.Finished() ? quick.Best() : MostValuablePattern(lengths, counts, board, prices);
        // At these prices no pattern is worth more than `most` (a piece of a price below
        // zero only lowers the worth of a pattern), so prices scaled down by it are worth
        // at most one board each: the pieces need at least their total worth.
        double worth = std::inner_product(counts.begin(), counts.end(), prices.begin(), 0.0);
        bound = std::max(bound, worth / std::max(1.0, most.value + TOLERANCE));
        // The least value lies between the bound and the current answer; once both round
        // up alike, more patterns cannot raise the bound.
        bool settled = RoundedUp(bound) >= RoundedUp(programme.Boards());
        if (RoundedUp(bound) >= enough)
            return {RoundedUp(bound), {}};
        if (settled || most.value <= 1 + TOLERANCE)
            return {RoundedUp(bound), programme.Uses()};
        programme.EnterPattern(most.pieces);
    }
    return {RoundedUp(bound), programme.Uses()};
}
