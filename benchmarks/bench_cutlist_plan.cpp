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
        std::vector<TallyRow> tally = BinsTally(plan, spec.units);
        const auto read = ReadPlan(spec, plan);
        const Units units = spec.units;
        std::vector<CutListing> lists = {
            SidesList(read, units),       FrontsList(read, units),
            BacksList(read, units),       BasesList(read, units),
            DividersList(read, units),    BattenStockList(read, units).listing,
            WallBattensList(read, units), BinBattensList(read, units)};
        benchmark::DoNotOptimize(tally);
        benchmark::DoNotOptimize(ImpossibleSizesMessage(lists));
    }
}
BENCHMARK(WholeCutListOfAFullPlan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
