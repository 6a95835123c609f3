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
// Sought fast, the work stops after fewer steps (a step offers a pattern or brings the
// prices nearer to order): the long tail is left to the full answer, which then follows.
constexpr int MOST_FAST_STEPS = 1500;
// Steps of the quick search for the most valuable pattern at most, each one count of one
// piece tried. Cut short, a pattern it found worth more than a board is offered all the
// same; only when it found none does the slower search by lengths of board run.
constexpr int64_t QUICK_PRICING_STEPS = 2000;
// Steps of the search for the most valuable pattern at prices in the order of the lengths
// at most, each one piece added to a board, before the search by lengths of board runs.
constexpr int64_t ORDERED_PRICING_STEPS = 20000;
constexpr int64_t MOST_PIECES_FOR_ORDERED_PRICING = 5;
// Sought fast, patterns are sought at prices between the programme's own, which swing
// widely from step to step, and those that gave the best bound so far: this share of the
// way from the programme's toward the best bound's.
constexpr double STEADINESS = 0.5;

// A way to cut one board and its value at the prices of the pieces.
struct PricedPattern {
    std::vector<int> pieces;
    double value = 0;
};

double ValueOf(const std::vector<int>& pieces, const std::vector<double>& prices) {
    return std::inner_product(pieces.begin(), pieces.end(), prices.begin(), 0.0);
}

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

// The most valuable pattern where a shorter piece is never worth more than a longer one,
// as the prices sought fast are: depth first, longest pieces first, the last piece of a
// board always the longest left that fits, and a branch given up when its room, filled
// with as many of the shortest pieces as fit each at the price of the longest that fits,
// could not make it more valuable than the best found. Where few pieces fit on a board this
// is far quicker than working through every length of board; it gives up after a number
// of steps all the same.
class OrderedPattern {
public:
    OrderedPattern(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                   int64_t board, const std::vector<double>& prices)
        : lengths_(lengths), prices_(prices), left_(lengths.size(), 0),
          pieces_(lengths.size(), 0), best_{std::vector<int>(lengths.size(), 0), 0},
          twoPieces_(static_cast<size_t>(board) + 1, 0) {
        for (size_t i = 0; i < lengths.size(); ++i)
            left_[i] = static_cast<int>(MostOnABoard(lengths[i], counts[i], board));
        ValueOfTwoPieces(board);
        Search(0, board, 0);
    }

    const PricedPattern& Best() const { return best_; }
    bool Finished() const { return stepsLeft_ >= 0; }

private:
    void Search(size_t from, int64_t room, double value) {
        size_t first = FirstThatFits(from, room);
        if (first == lengths_.size() || --stepsLeft_ < 0) {
            if (value > best_.value)
                best_ = {pieces_, value};
            return;
        }
        int64_t slots = room / lengths_.back();
        if (slots <= 2 && value + twoPieces_[static_cast<size_t>(room)] <= best_.value + TOLERANCE)
            return;
        for (size_t g = first; g < lengths_.size(); ++g) {
            if (value + static_cast<double>(slots) * prices_[g] <= best_.value + TOLERANCE)
                return; // the prices only fall from here on
            if (left_[g] == 0 || lengths_[g] > room)
                continue;
            --left_[g];
            ++pieces_[g];
            Search(g, room - lengths_[g], value + prices_[g]);
            ++left_[g];
            --pieces_[g];
            if (slots == 1 || stepsLeft_ < 0)
                return; // the longest piece that fits was the best last piece
        }
    }

    // For each room, the most that one or two pieces that fit in it are worth, as if there
    // were two pieces of every length.
    void ValueOfTwoPieces(int64_t board) {
        for (size_t i = 0; i < lengths_.size(); ++i) {
            auto one = static_cast<size_t>(lengths_[i]);
            twoPieces_[one] = std::max(twoPieces_[one], prices_[i]);
            for (size_t j = i; j < lengths_.size() && lengths_[i] + lengths_[j] <= board; ++j) {
                auto two = static_cast<size_t>(lengths_[i] + lengths_[j]);
                twoPieces_[two] = std::max(twoPieces_[two], prices_[i] + prices_[j]);
            }
        }
        for (size_t room = 1; room < twoPieces_.size(); ++room)
            twoPieces_[room] = std::max(twoPieces_[room], twoPieces_[room - 1]);
    }

    size_t FirstThatFits(size_t from, int64_t room) const {
        size_t g = from;
        while (g < lengths_.size() && (left_[g] == 0 || lengths_[g] > room))
            ++g;
        return g;
    }

    const std::vector<int64_t>& lengths_;
    const std::vector<double>& prices_;
    std::vector<int> left_;
    std::vector<int> pieces_;
    PricedPattern best_;
    std::vector<double> twoPieces_;
    int64_t stepsLeft_ = ORDERED_PRICING_STEPS;
};

// The most valuable pattern at the given prices, by the best value of every length of
// board used: the copies of each piece are taken in lots of 1, 2, 4, ... so that every
// count is a sum of lots, and each lot is taken or not. The values are added in single
// precision, which halves the work, and the tables are kept from one pattern to the next.
class PatternTable {
public:
    // The pattern, and a value no pattern is worth more than: rounding in single precision
    // may have missed a pattern worth a little more than the one found.
    PricedPattern MostValuable(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                               int64_t board, const std::vector<double>& prices) {
        std::vector<Lot> lots = Lots(lengths, counts, board, prices);
        size_t width = static_cast<size_t>(board) + 1;
        best_.assign(width, 0);
        next_.resize(width);
        taken_.resize(lots.size() * width);
        for (size_t k = 0; k < lots.size(); ++k)
            AddLot(lots[k], &taken_[k * width]);
        PricedPattern pattern{std::vector<int>(lengths.size(), 0), 0};
        size_t used = width - 1;
        for (size_t k = lots.size(); k-- > 0;) {
            if (!taken_[k * width + used])
                continue;
            pattern.pieces[lots[k].piece] += lots[k].copies;
            used -= lots[k].length;
        }
        // Each lot's value is rounded once and each sum once: a pattern of n lots loses less
        // than 2n units of the last place, and no pattern has more lots than there are or
        // than the shortest piece fits on a board.
        size_t mostLots = std::min(lots.size(), static_cast<size_t>(board / lengths.back()));
        double found = std::max<double>(best_[width - 1], ValueOf(pattern.pieces, prices));
        pattern.value = found * (1 + static_cast<double>(2 * mostLots + 2) * FLOAT_PLACE);
        return pattern;
    }

private:
    struct Lot {
        size_t piece;
        int copies;
        size_t length;
        float value;
    };

    // A unit of the last place of a single-precision number, relative to the number.
    static constexpr double FLOAT_PLACE = 1.0 / (1 << 23);

    static std::vector<Lot> Lots(const std::vector<int64_t>& lengths,
                                 const std::vector<int>& counts, int64_t board,
                                 const std::vector<double>& prices) {
        std::vector<Lot> lots;
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (prices[i] <= TOLERANCE)
                continue;
            int64_t left = MostOnABoard(lengths[i], counts[i], board);
            for (int64_t copies = 1; left > 0; copies *= 2) {
                int64_t lot = std::min(copies, left);
                lots.push_back({i, static_cast<int>(lot), static_cast<size_t>(lengths[i] * lot),
                                static_cast<float>(prices[i] * static_cast<double>(lot))});
                left -= lot;
            }
        }
        return lots;
    }

    void AddLot(const Lot& lot, uint8_t* taken) {
        const float* before = best_.data();
        float* after = next_.data();
        size_t width = best_.size();
        std::copy_n(before, lot.length, after);
        std::fill_n(taken, lot.length, uint8_t{0});
        for (size_t used = lot.length; used < width; ++used)
            after[used] = std::max(before[used], before[used - lot.length] + lot.value);
        for (size_t used = lot.length; used < width; ++used)
            taken[used] = after[used] > before[used];
        best_.swap(next_);
    }

    std::vector<float> best_, next_; // the best value of the lots so far at most this long
    std::vector<uint8_t> taken_;     // for each lot and length, whether the lot is taken
};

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
            pieces[i] = static_cast<int>(std::min<int64_t>(counts[i], board / lengths[i]));
            columns_.push_back({std::vector<double>(pieces.begin(), pieces.end()), 1, pieces});
            basis_[i] = i;
            inverse_[i][i] = 1.0 / pieces[i];
            values_[i] = counts[i] * inverse_[i][i];
        }
    }

    // What one piece fewer of each length would save, in boards.
    std::vector<double> Prices() const {
        std::vector<double> prices(inverse_.size(), 0);
        for (size_t r = 0; r < inverse_.size(); ++r)
            if (columns_[basis_[r]].cost != 0)
                for (size_t j = 0; j < prices.size(); ++j)
                    prices[j] += columns_[basis_[r]].cost * inverse_[r][j];
        return prices;
    }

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
    std::vector<size_t> basis_; // the column in each place
    std::vector<double> values_;
    std::vector<Column> columns_;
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

// The lowest prices no lower than `prices` and no less than zero that never rise from one
// length to the next shorter: at them every pattern is worth at least as much.
std::vector<double> OrderedAbove(std::vector<double> prices) {
    double highest = 0;
    for (size_t i = prices.size(); i-- > 0;)
        prices[i] = highest = std::max(highest, prices[i]);
    return prices;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// A valuable pattern at the given prices, and whether it is the most valuable.
struct Priced {
    PricedPattern pattern;
    bool most = false;
};

Priced PricePatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                     int64_t board, const std::vector<double>& prices, PatternTable& table) {
    QuickPattern quick(lengths, counts, board, prices);
    if (quick.Finished())
        return {quick.Best(), true};
    if (quick.Best().value > 1 + TOLERANCE)
        return {quick.Best(), false};
    std::vector<double> ordered = OrderedAbove(prices);
    if (board / lengths.back() <= MOST_PIECES_FOR_ORDERED_PRICING &&
        Distance(ordered, prices) <= TOLERANCE) {
        OrderedPattern search(lengths, counts, board, ordered);
        if (search.Finished())
            return {search.Best(), true};
    }
    return {table.MostValuable(lengths, counts, board, prices), true};
}

} // namespace

PatternBound BoundByPatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                             int64_t board, const PatternSearch& search) {
    PatternProgramme programme(lengths, counts, board);
    PatternTable table;
    for (const std::vector<int>& pieces : search.start)
        if (ValueOf(pieces, programme.Prices()) > 1 + TOLERANCE)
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
        Priced priced = PricePatterns(lengths, counts, board, tried, table);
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
        if (ValueOf(priced.pattern.pieces, prices) > 1 + TOLERANCE) {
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
