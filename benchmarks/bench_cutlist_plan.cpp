// How long the whole cut list of a full plan (ten rows of ten bins) takes: the bins tally
// and every list that the Cut List window shows, from the plan to the texts.

#include "u_cutlist_calc.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A full plan with widths from 2 to 24 inches in any 64th: every width its own tally row.
BinRows FullPlan() {
    std::mt19937_64 random(1);
    std::uniform_int_distribution<int> sixtyFourths(2 * 64, 24 * 64);
    BinRows plan{};
    for (auto& row : plan)
        for (float& width : row)
            width = static_cast<float>(sixtyFourths(random)) / 64;
    return plan;
}

void WholeCutListOfAFullPlan(benchmark::State& state) {
    const BinRows plan = FullPlan();
    SpecTexts spec{"6", "7 1/2", "Birch ply", "1/2", "Hardboard", "1/8", "Pine", "3/4", "6"};
    for (auto _ : state) {
        std::vector<TallyRow> tally = BinsTally(plan);
        std::vector<CutListing> lists = {
            SidesList(spec, tally),      FrontsList(spec, tally),
            BacksList(spec, tally),      BasesList(spec, tally),
            DividersList(spec, tally),   BattenStockList(spec, tally).listing,
            WallBattensList(spec, plan), BinBattensList(spec, tally)};
        benchmark::DoNotOptimize(ImpossibleSizesMessage(lists));
    }
}
BENCHMARK(WholeCutListOfAFullPlan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
