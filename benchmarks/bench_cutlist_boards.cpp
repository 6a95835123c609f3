// How long packing the batten pieces of a full plan (100 bins) onto 96-inch boards takes.
// Each benchmark packs a fixed set of plans, each once, and also reports the slowest single
// packing in processor time (worst_ms), the share of plans whose board count is proven
// the fewest (proven), and the boards used beyond the proven lower bound, on average
// (gap).

#include "awkward_plan.h"
#include "cutlist_example.h"
#include "u_cutlist_boards.h"
#include "u_cutlist_calc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

constexpr int PIECES = 100;
constexpr unsigned PLANS = 64;

// The pieces of one plan: lengths in 64ths drawn evenly from [shortest, longest].
std::vector<int64_t> Pieces(int64_t shortest, int64_t longest, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int64_t> length(shortest, longest);
    std::vector<int64_t> pieces(PIECES);
    for (int64_t& piece : pieces)
        piece = length(random);
    return pieces;
}

// The pieces of one plan that fill 33 boards exactly, three to a board: the first of
// each three from 38% to 49% of a board, the second from a quarter of a board to half
// of what the first leaves, the third the rest.
std::vector<int64_t> ExactTriplets(unsigned seed) {
    std::mt19937_64 random(seed);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    std::vector<int64_t> pieces;
    for (int board = 0; board < PIECES / 3; ++board) {
        int64_t first = draw(BATTEN_BOARD_64THS * 38 / 100, BATTEN_BOARD_64THS * 49 / 100);
        int64_t second = draw(BATTEN_BOARD_64THS / 4, (BATTEN_BOARD_64THS - first) / 2);
        pieces.insert(pieces.end(), {first, second, BATTEN_BOARD_64THS - first - second});
    }
    std::shuffle(pieces.begin(), pieces.end(), random);
    return pieces;
}

void PackEach(benchmark::State& state, const std::vector<std::vector<int64_t>>& plans) {
    double worstMs = 0;
    int64_t packed = 0, proven = 0, beyondBound = 0;
    for (auto _ : state) {
        const std::vector<int64_t>& plan = plans[static_cast<size_t>(packed) % plans.size()];
        std::clock_t start = std::clock();
        BoardPacking packing = PackBoards(plan, BATTEN_BOARD_64THS);
        double tookMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        benchmark::DoNotOptimize(packing);
        worstMs = std::max(worstMs, tookMs);
        ++packed;
        proven += packing.proven() ? 1 : 0;
        beyondBound += static_cast<int64_t>(packing.boards.size()) - packing.bound;
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["proven"] = static_cast<double>(proven) / static_cast<double>(packed);
    state.counters["gap"] = static_cast<double>(beyondBound) / static_cast<double>(packed);
}

void PackPlans(benchmark::State& state) {
    std::vector<std::vector<int64_t>> plans;
    for (unsigned seed = 0; seed < PLANS; ++seed)
        plans.push_back(Pieces(state.range(0), state.range(1), seed));
    PackEach(state, plans);
}

// Piece lengths in 64ths: a bin width + 1/8.
BENCHMARK(PackPlans)
    ->ArgNames({"shortest", "longest"})
    ->Args({136, 1544})  // bins 2 to 24 inches wide, any 64th
    ->Args({72, 3080})   // bins 1 to 48 inches wide
    ->Args({264, 776})   // bins 4 to 12 inches wide
    ->Args({1, 6144})    // any piece up to a whole board
    ->Args({768, 3072})  // an eighth to half a board
    ->Args({1228, 2048}) // a fifth to a third of a board: three or four to a board
    ->Args({1963, 2133}) // about a third of a board
    ->Args({3000, 3200}) // about half a board
    ->Iterations(PLANS)
    ->Unit(benchmark::kMillisecond);

void PackExactTriplets(benchmark::State& state) {
    std::vector<std::vector<int64_t>> plans;
    for (unsigned seed = 0; seed < PLANS; ++seed)
        plans.push_back(ExactTriplets(seed));
    PackEach(state, plans);
}
BENCHMARK(PackExactTriplets)->Iterations(PLANS)->Unit(benchmark::kMillisecond);

// The whole stock list of a full plan with awkward widths, from the plan to the text, in
// the example's battens.
void BattenStockOfAFullPlan(benchmark::State& state) {
    const BinRows plan = AwkwardFullPlan();
    const SpecTexts spec = ExampleSpec();
    for (auto _ : state) {
        BattenStockListing stock = BattenStockList(ReadPlan(spec, plan), spec.units);
        benchmark::DoNotOptimize(stock);
    }
}
BENCHMARK(BattenStockOfAFullPlan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
