#include "u_cutlist_patterns.h"

#include "u_cutlist_pricing.h"
#include "u_cutlist_simplex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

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

// At `prices`, no pattern is worth more than `most` (a piece of a price below zero only
// lowers the worth of a pattern), so prices scaled down by it are worth at most one board
// each: the pieces need at least their total worth.
double BoundAtPrices(const std::vector<int>& counts, const std::vector<double>& prices,
                     double most) {
    double worth = std::inner_product(counts.begin(), counts.end(), prices.begin(), 0.0);
    return worth / std::max(1.0, most + PRICE_TOLERANCE);
}

// The prices that gave the best bound so far, which the prices sought fast are kept near.
struct SteadyPrices {
    double bound = 0;
    std::vector<double> prices;

    void Offer(double higher, const std::vector<double>& at) {
        if (higher > bound) {
            bound = higher;
            prices = at;
        }
    }
};

} // namespace

PatternBound BoundByPatterns(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                             int64_t board, const PatternSearch& search) {
    PatternProgramme programme(lengths, counts, board);
    PatternPricer pricer;
    for (const std::vector<int>& pieces : search.start)
        if (PatternValue(pieces, programme.Prices()) > 1 + PRICE_TOLERANCE)
            programme.AddPattern(pieces);
    int64_t least = search.known;
    SteadyPrices steady;
    bool missed = false; // whether the last pattern sought was worth no more than a board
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
        std::vector<double> tried = !search.fast || steady.prices.empty() || missed
                                        ? prices
                                        : Between(steady.prices, prices, 1 - STEADINESS);
        Priced priced = pricer.Price(lengths, counts, board, tried);
        if (priced.most) {
            double bound = BoundAtPrices(counts, tried, priced.pattern.value);
            least = std::max(least, RoundedUp(bound));
            steady.Offer(bound, tried);
            if (least >= search.enough)
                continue;
            if (least >= RoundedUp(programme.Boards()))
                return {least, programme.Uses()};
        }
        if (PatternValue(priced.pattern.pieces, prices) > 1 + PRICE_TOLERANCE) {
            programme.AddPattern(priced.pattern.pieces);
            missed = false;
        } else if (tried == prices) {
            return {least, programme.Uses()}; // no pattern is worth more than a board
        } else {
            missed = true;
        }
    }
    return {least, programme.Uses()};
}
