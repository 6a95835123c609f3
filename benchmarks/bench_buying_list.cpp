// How many sheets the buying list of random realistic plans takes (1 to 10 rows of 1 to
// 10 bins, 4 to 24 inches wide, in the materials of the cut list's worked example), against
// the lower bound and against shelf packing by first fit decreasing height, and how long
// the whole buying list of a 100-bin plan takes. Counters: over_bound (sheets beyond the
// lower bound, the most of any material), proven (share of materials whose count is the
// bound), worse_than_shelves (materials where shelves use fewer sheets; must be 0),
// settings and cuts (the distinct fence, stop block and marked settings of a sheet's cut
// sequence and its cuts, on average, on a saw that rips 24 inches), worst_ms.

#include "buying_example.h"
#include "u_sheet_cuts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

void Plans(benchmark::State& state, bool full) {
    std::mt19937 random(2026);
    std::vector<BinRows> plans;
    for (int i = 0; i < 200; ++i)
        plans.push_back(RandomPlan(random, full));
    double worstMs = 0;
    int64_t overBound = 0, materials = 0, proven = 0, worse = 0, done = 0;
    int64_t sheetsCut = 0, settings = 0, cuts = 0;
    SheetCutting cutting = kPlywood;
    cutting.ripCapacity = 24 * 64;
    for (auto _ : state) {
        const BinRows& plan = plans[static_cast<size_t>(done++) % plans.size()];
        std::clock_t start = std::clock();
        BuyingList list = MakeBuyingList(ExampleSpec(), plan, cutting);
        worstMs =
            std::max(worstMs, 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        for (const MaterialSheets& group : list.sheetGoods) {
            int64_t sheets = static_cast<int64_t>(group.packing.sheets.size());
            overBound = std::max(overBound, sheets - group.packing.bound);
            ++materials;
            proven += group.packing.proven() ? 1 : 0;
            std::vector<SheetSize> sizes;
            for (const SheetPiece& piece : group.pieces)
                sizes.push_back(piece.size);
            worse += PackSheetsOnShelves(sizes, cutting).sheets.size() < group.packing.sheets.size()
                         ? 1
                         : 0;
            for (size_t s = 0; s < group.packing.sheets.size(); ++s) {
                SheetCuts sequence =
                    SheetCutSequence(group.sheetSizes[s], group.packing.sheets[s], cutting);
                ++sheetsCut;
                settings += sequence.settings;
                cuts += sequence.cuts;
            }
        }
    }
    state.counters["over_bound"] = static_cast<double>(overBound);
    state.counters["proven"] = static_cast<double>(proven) / static_cast<double>(materials);
    state.counters["worse_than_shelves"] = static_cast<double>(worse);
    state.counters["settings"] = static_cast<double>(settings) / static_cast<double>(sheetsCut);
    state.counters["cuts"] = static_cast<double>(cuts) / static_cast<double>(sheetsCut);
    state.counters["worst_ms"] = worstMs;
}

void RealisticPlans(benchmark::State& state) {
    Plans(state, false);
}
BENCHMARK(RealisticPlans)->Unit(benchmark::kMillisecond);

void HundredBinPlans(benchmark::State& state) {
    Plans(state, true);
}
BENCHMARK(HundredBinPlans)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
