// How long the whole cut list of a full plan (ten rows of ten bins) takes: the bins tally
// and every list that the Cut List window shows, from the plan to the texts.

#include "awkward_plan.h"
#include "u_cutlist_calc.h"

#include <benchmark/benchmark.h>

namespace {

void WholeCutListOfAFullPlan(benchmark::State& state) {
    const BinRows plan = AwkwardFullPlan();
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
