// The cost of the buying lists of 200 realistic plans (1 to 10 rows of 1 to 10 bins, 4 to
// 24 inches wide, in the materials of the cut list's worked example), and of 200 full plans
// of 10 rows of 10 bins, with two sheet sizes and three board lengths on sale, each priced;
// and plans of the same shapes measured in millimetres (bins 100 to 610 mm wide in whole
// millimetres) on metric stock, worked out in steps of 0.1 mm, and the realistic inch plans
// shown in millimetres.
// Counters: mean_ms and worst_ms (the whole buying list of one plan), proven (share of plans
// whose every material's cost is proven lowest), sheets_proven (share of the sheet materials
// whose cost is proven lowest), shelves_beat (share of the sheet materials for which a plain
// shelf layout on one size on sale, written apart from the program's, costs less or needs
// fewer sheets), largest_gap (the most that a plan's cost is above its bound, as a share of
// the bound) and largest_gap_cents; stopped_mean_ms and stopped_worst_ms (the sheet goods of
// one plan bought with a stop request made before the search starts: the first plan).

#include "buying_example.h"
#include "metric_example.h"
#include "shelf_layouts.h"
#include "u_length.h"
#include "u_sheet_mix.h"
#include "u_stock_on_sale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <stop_token>

namespace {

// Full sheets and quarter sheets, the quarter dearer by the square foot; boards of 8, 10
// and 12 feet (2440, 3050 and 3660 mm).
StockOnSale PricedStock(const SpecTexts& spec) {
    const bool inches = spec.units == Units::Inches;
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale;
    onSale.sheetsOf[materials.sheets.at(0).stored] = ReadSheetOffers(
        inches ? "48 x 96 @ 52.00; 24 x 48 @ 16.50" : "1220 x 2440 @ 52.00; 610 x 1220 @ 16.50",
        spec.units);
    onSale.sheetsOf[materials.sheets.at(1).stored] = ReadSheetOffers(
        inches ? "48 x 96 @ 18.00; 24 x 48 @ 6.00" : "1220 x 2440 @ 18.00; 610 x 1220 @ 6.00",
        spec.units);
    onSale.boardsOf[materials.boards.at(0).stored] = ReadBoardOffers(
        inches ? "96 @ 8.20; 120 @ 10.90; 144 @ 13.40" : "2440 @ 8.20; 3050 @ 10.90; 3660 @ 13.40",
        spec.units);
    return onSale;
}

// RandomPlan's rows and bins, each bin 100 to 610 mm wide in whole millimetres.
BinRows MetricPlan(std::mt19937& random, bool full) {
    BinRows plan = RandomPlan(random, full);
    for (auto& row : plan)
        for (float& width : row)
            if (width > 0)
                width = RecordInches(
                    Length::Millimetres(std::uniform_int_distribution(100, 610)(random)));
    return plan;
}

// Whether a shelf layout on one size on sale costs less than the plan bought, or as much on
// fewer sheets.
bool ShelvesBeat(const MaterialSheets& group, const SheetCutting& cutting) {
    const int64_t sheets = static_cast<int64_t>(group.packing.sheets.size());
    for (const SheetOffer& offer : group.offers) {
        std::optional<int64_t> count = FewestSheetsOnShelves(Sizes(group), offer.size, cutting.kerf,
                                                             cutting.mayRotate, cutting.edgeTrim);
        if (!count)
            continue;
        const int64_t cost = *count * (group.cost.priced ? *offer.priceCents : 1);
        if (std::pair(cost, *count) < std::pair(group.cost.cost, sheets))
            return true;
    }
    return false;
}

// Where a metric plan's widths come from.
enum class Widths { WholeMillimetres, OfInchPlans };

void PricedPlans(benchmark::State& state, bool full, Units units = Units::Inches,
                 Widths widths = Widths::WholeMillimetres) {
    const SpecTexts spec = units == Units::Inches ? ExampleSpec() : MetricExampleSpec();
    const SheetCutting cutting =
        units == Units::Inches ? kPlywood : CuttingOf(DefaultStockSettings(units), units);
    const StockOnSale onSale = PricedStock(spec);
    std::mt19937 random(2026);
    std::vector<BinRows> plans;
    for (int i = 0; i < 200; ++i)
        plans.push_back(units == Units::Inches || widths == Widths::OfInchPlans
                            ? RandomPlan(random, full)
                            : MetricPlan(random, full));
    double worstMs = 0, totalMs = 0, largestGap = 0;
    int64_t done = 0, proven = 0, largestGapCents = 0;
    int64_t sheetMaterials = 0, sheetsProven = 0, shelvesBeat = 0;
    double stoppedWorstMs = 0, stoppedTotalMs = 0;
    std::stop_source stopped;
    stopped.request_stop();
    for (auto _ : state) {
        const BinRows& plan = plans[static_cast<size_t>(done++) % plans.size()];
        auto start = std::chrono::steady_clock::now();
        BuyingList list = MakeBuyingList(spec, plan, cutting, onSale);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        std::vector<const MaterialCost*> costs{&list.battenCost};
        for (const MaterialSheets& group : list.sheetGoods) {
            costs.push_back(&group.cost);
            ++sheetMaterials;
            sheetsProven += group.cost.proven() ? 1 : 0;
            shelvesBeat += ShelvesBeat(group, list.cutting) ? 1 : 0;
        }
        bool all = true;
        int64_t cost = 0, bound = 0;
        for (const MaterialCost* material : costs) {
            all = all && material->proven();
            cost += material->cost;
            bound += material->bound;
        }
        proven += all ? 1 : 0;
        start = std::chrono::steady_clock::now();
        for (const MaterialSheets& group : list.sheetGoods)
            benchmark::DoNotOptimize(
                BuySheets(Sizes(group), group.offers, list.cutting, stopped.get_token()));
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
        stoppedWorstMs = std::max(stoppedWorstMs, ms);
        stoppedTotalMs += ms;
        largestGapCents = std::max(largestGapCents, cost - bound);
        if (bound > 0)
            largestGap = std::max(largestGap,
                                  static_cast<double>(cost - bound) / static_cast<double>(bound));
    }
    state.counters["mean_ms"] = totalMs / static_cast<double>(done);
    state.counters["worst_ms"] = worstMs;
    state.counters["proven"] = static_cast<double>(proven) / static_cast<double>(done);
    state.counters["sheets_proven"] =
        static_cast<double>(sheetsProven) / static_cast<double>(sheetMaterials);
    state.counters["shelves_beat"] =
        static_cast<double>(shelvesBeat) / static_cast<double>(sheetMaterials);
    state.counters["largest_gap"] = largestGap;
    state.counters["stopped_mean_ms"] = stoppedTotalMs / static_cast<double>(done);
    state.counters["stopped_worst_ms"] = stoppedWorstMs;
    state.counters["largest_gap_cents"] = static_cast<double>(largestGapCents);
}
// Each of the 200 plans once.
void RealisticPlans(benchmark::State& state) {
    PricedPlans(state, false);
}
BENCHMARK(RealisticPlans)->Iterations(200)->Unit(benchmark::kMillisecond);

void HundredBinPlans(benchmark::State& state) {
    PricedPlans(state, true);
}
BENCHMARK(HundredBinPlans)->Iterations(200)->Unit(benchmark::kMillisecond);

void MetricRealisticPlans(benchmark::State& state) {
    PricedPlans(state, false, Units::Millimetres);
}
BENCHMARK(MetricRealisticPlans)->Iterations(200)->Unit(benchmark::kMillisecond);

void MetricHundredBinPlans(benchmark::State& state) {
    PricedPlans(state, true, Units::Millimetres);
}
BENCHMARK(MetricHundredBinPlans)->Iterations(200)->Unit(benchmark::kMillisecond);

// The inch plans shown in millimetres: widths in 64ths of an inch, most of them odd tenths of
// a millimetre.
void InchPlansInMillimetres(benchmark::State& state) {
    PricedPlans(state, false, Units::Millimetres, Widths::OfInchPlans);
}
BENCHMARK(InchPlansInMillimetres)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
