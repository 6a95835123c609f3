// How long choosing the boards to buy for the battens of random realistic plans takes (1 to
// 10 rows of 1 to 10 bins, 4 to 24 inches wide, and a wall batten for each row), and of
// plans of 99 bins from a fifth to half of an 8-foot board wide with ten wall battens, with
// boards of 8, 10 and 12 feet on sale, priced or not. Counters: worst_ms (the slowest plan,
// processor time), proven (the share of plans whose cost is proven the lowest), gap (the
// largest cost beyond the bound, in cents or boards).

#include "u_board_mix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <random>

namespace {

constexpr int64_t INCH = 64;
constexpr int64_t KERF = 8;

// The batten pieces of one plan: a bin batten for each bin, and a wall batten as long as the
// longest row for each row, each with the saw's allowance.
std::vector<int64_t> BattenPieces(std::mt19937& random, bool full) {
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    std::vector<int64_t> pieces;
    int64_t rows = full ? 10 : draw(1, 10), longestRow = 0;
    for (int64_t r = 0; r < rows; ++r) {
        int64_t bins = full ? 10 : draw(1, 10), row = 0;
        for (int64_t b = 0; b < bins; ++b) {
            int64_t width = draw(4 * INCH, 24 * INCH);
            pieces.push_back(width + KERF);
            row += width;
        }
        longestRow = std::max(longestRow, row);
    }
    pieces.insert(pieces.end(), static_cast<size_t>(rows), longestRow + KERF);
    return pieces;
}

// 99 bin battens from 0.2 to 0.48 of an 8-foot board, and ten wall battens of 100 to 140.
std::vector<int64_t> WideBinPieces(std::mt19937& random) {
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    std::vector<int64_t> pieces;
    for (int bin = 0; bin < 99; ++bin)
        pieces.push_back(draw(96 * INCH / 5, 96 * INCH * 48 / 100));
    pieces.insert(pieces.end(), 10, draw(100 * INCH, 140 * INCH));
    return pieces;
}

enum class Kind { Realistic, Full, WideBins };

void Plans(benchmark::State& state, Kind kind, bool priced) {
    std::vector<BoardOffer> offers{{96 * INCH, 820}, {120 * INCH, 1090}, {144 * INCH, 1340}};
    if (!priced)
        offers[1].priceCents.reset();
    std::mt19937 random(2026);
    std::vector<std::vector<int64_t>> plans;
    for (int i = 0; i < 200; ++i)
        plans.push_back(kind == Kind::WideBins ? WideBinPieces(random)
                                               : BattenPieces(random, kind == Kind::Full));
    double worstMs = 0;
    int64_t gap = 0, proven = 0, done = 0;
    for (auto _ : state) {
        const std::vector<int64_t>& plan = plans[static_cast<size_t>(done++) % plans.size()];
        std::clock_t start = std::clock();
        BoardMix mix = BuyBoards(plan, offers);
        worstMs =
            std::max(worstMs, 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        benchmark::DoNotOptimize(mix);
        proven += mix.proven() ? 1 : 0;
        gap = std::max(gap, mix.cost - mix.bound);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["proven"] = static_cast<double>(proven) / static_cast<double>(done);
    state.counters["gap"] = static_cast<double>(gap);
}

void RealisticPlans(benchmark::State& state) {
    Plans(state, Kind::Realistic, state.range(0) != 0);
}
BENCHMARK(RealisticPlans)
    ->ArgName("priced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void HundredBinPlans(benchmark::State& state) {
    Plans(state, Kind::Full, state.range(0) != 0);
}
BENCHMARK(HundredBinPlans)
    ->ArgName("priced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void WideBinPlans(benchmark::State& state) {
    Plans(state, Kind::WideBins, state.range(0) != 0);
}
BENCHMARK(WideBinPlans)
    ->ArgName("priced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A plan of 100 bins with `n` board lengths on sale, from 8 to 20 feet, each priced about in
// proportion to its length, or, for n above 100, unpriced. Counters: the plan's cost and the
// bound no plan goes below (cents, or boards).
void ManyLengths(benchmark::State& state) {
    const int64_t n = state.range(0);
    std::vector<BoardOffer> offers;
    for (int64_t i = 0; i < n; ++i) {
        int64_t length = 96 * INCH + i * 144 * INCH / std::max<int64_t>(n - 1, 1);
        offers.push_back({length, std::nullopt});
        if (n <= 100)
            offers.back().priceCents = 800 + length * 9 / INCH + (i * 37) % 50;
    }
    std::mt19937 random(2026);
    const std::vector<int64_t> plan = BattenPieces(random, true);
    BoardMix mix;
    for (auto _ : state)
        benchmark::DoNotOptimize(mix = BuyBoards(plan, offers));
    state.counters["cost"] = static_cast<double>(mix.cost);
    state.counters["bound"] = static_cast<double>(mix.bound);
}
BENCHMARK(ManyLengths)
    ->ArgName("lengths")
    ->Arg(7)
    ->Arg(10)
    ->Arg(12)
    ->Arg(15)
    ->Arg(20)
    ->Arg(300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
