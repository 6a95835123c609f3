#include "u_cutlist_pricing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Steps of the quick search for the most valuable pattern at most, each one count of one
// piece tried. Cut short, a pattern it found worth more than a board is offered all the
// same; only when it found none does the slower search by lengths of board run.
constexpr int64_t QUICK_PRICING_STEPS = 2000;
// Steps of the search for the most valuable pattern at prices in the order of the lengths
// at most, each one piece added to a board, before the other searches run.
constexpr int64_t ORDERED_PRICING_STEPS = 20000;
constexpr int64_t MOST_PIECES_FOR_ORDERED_PRICING = 5;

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
        std::vector<double> perLength(lengths.size(), 0);
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (prices[i] <= PRICE_TOLERANCE)
                continue;
            order_.push_back(i);
            limits_[i] = MostOnABoard(lengths[i], counts[i], board);
            perLength[i] = prices[i] / static_cast<double>(lengths[i]);
        }
        std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            return perLength[a] != perLength[b] ? perLength[a] > perLength[b] : a < b;
        });
        lengthBefore_.push_back(0);
        valueBefore_.push_back(0);
        for (size_t i : order_) {
            lengthBefore_.push_back(lengthBefore_.back() + limits_[i] * lengths[i]);
            valueBefore_.push_back(valueBefore_.back() +
                                   static_cast<double>(limits_[i]) * prices[i]);
        }
        Search(0, board, 0);
    }

    const PricedPattern& Best() const { return best_; }

    // Whether the search went to its end, so that no pattern is worth more than the best.
    bool Finished() const { return stepsLeft_ >= 0; }

private:
    // The value of the pieces from the `next`-th on, added whole while they fit and then
    // as a fraction of the first that does not.
    double FractionalFill(size_t next, int64_t room, double value) const {
        // The pieces before the place `partial` fit whole, the one there only in part.
        int64_t lengthAtNext = lengthBefore_[next];
        auto beyond = std::upper_bound(lengthBefore_.begin() + static_cast<std::ptrdiff_t>(next),
                                       lengthBefore_.end(), lengthAtNext + room);
        size_t partial = static_cast<size_t>(beyond - lengthBefore_.begin()) - 1;
        value += valueBefore_[partial] - valueBefore_[next];
        if (partial == order_.size())
            return value;
        size_t i = order_[partial];
        int64_t roomLeft = room - (lengthBefore_[partial] - lengthAtNext);
        return value +
               prices_[i] * static_cast<double>(roomLeft) / static_cast<double>(lengths_[i]);
    }

    void Search(size_t next, int64_t room, double value) {
        if (value > best_.value)
            best_ = {pieces_, value};
        if (next == order_.size() ||
            FractionalFill(next, room, value) <= best_.value + PRICE_TOLERANCE)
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
    // For each place in `order_`, the length and the value of all the pieces before it.
    std::vector<int64_t> lengthBefore_;
    std::vector<double> valueBefore_;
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
        if (slots <= 2 &&
            value + twoPieces_[static_cast<size_t>(room)] <= best_.value + PRICE_TOLERANCE)
            return;
        for (size_t g = first; g < lengths_.size(); ++g) {
            if (value + static_cast<double>(slots) * prices_[g] <= best_.value + PRICE_TOLERANCE)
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

// A unit of the last place of a single-precision number, relative to the number.
constexpr double FLOAT_PLACE = 1.0 / (1 << 23);

struct Lot {
    size_t piece;
    int copies;
    size_t length;
    float value;
};

std::vector<Lot> Lots(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                      int64_t board, const std::vector<double>& prices) {
    std::vector<Lot> lots;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (prices[i] <= PRICE_TOLERANCE)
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

} // namespace

int64_t MostOnABoard(int64_t length, int count, int64_t board) {
    return std::min<int64_t>(count, board / length);
}

double PatternValue(const std::vector<int>& pieces, const std::vector<double>& prices) {
    return std::inner_product(pieces.begin(), pieces.end(), prices.begin(), 0.0);
}

std::optional<PricedPattern> MostValuableInOrder(const std::vector<int64_t>& lengths,
                                                 const std::vector<int>& counts, int64_t board,
                                                 const std::vector<double>& prices) {
    OrderedPattern search(lengths, counts, board, prices);
    if (!search.Finished())
        return std::nullopt;
    return search.Best();
}

PricedPattern PatternPricer::ByLengths(const std::vector<int64_t>& lengths,
                                       const std::vector<int>& counts, int64_t board,
                                       const std::vector<double>& prices) {
    std::vector<Lot> lots = Lots(lengths, counts, board, prices);
    size_t width = static_cast<size_t>(board) + 1;
    best_.assign(width, 0);
    next_.resize(width);
    taken_.resize(lots.size() * width);
    for (size_t k = 0; k < lots.size(); ++k)
        AddLot(lots[k].length, lots[k].value, &taken_[k * width]);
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
    double found = std::max<double>(best_[width - 1], PatternValue(pattern.pieces, prices));
    pattern.value = found * (1 + static_cast<double>(2 * mostLots + 2) * FLOAT_PLACE);
    return pattern;
}

void PatternPricer::AddLot(size_t length, float value, uint8_t* taken) {
    const float* before = best_.data();
    float* after = next_.data();
    size_t width = best_.size();
    std::copy_n(before, length, after);
    std::fill_n(taken, length, uint8_t{0});
    for (size_t used = length; used < width; ++used)
        after[used] = std::max(before[used], before[used - length] + value);
    for (size_t used = length; used < width; ++used)
        taken[used] = after[used] > before[used];
    best_.swap(next_);
}

Priced PatternPricer::Price(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                            int64_t board, const std::vector<double>& prices) {
    std::vector<double> ordered = OrderedAbove(prices);
    if (board / lengths.back() <= MOST_PIECES_FOR_ORDERED_PRICING &&
        Distance(ordered, prices) <= PRICE_TOLERANCE) {
        std::optional<PricedPattern> inOrder = MostValuableInOrder(lengths, counts, board, ordered);
        if (inOrder)
            return {*inOrder, true};
    }
    QuickPattern quick(lengths, counts, board, prices);
    if (quick.Finished())
        return {quick.Best(), true};
    if (quick.Best().value > 1 + PRICE_TOLERANCE)
        return {quick.Best(), false};
    return {ByLengths(lengths, counts, board, prices), true};
}
