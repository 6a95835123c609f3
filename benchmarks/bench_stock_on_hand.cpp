// How long the buying list of random realistic plans takes with stock on hand (argument 1:
// two part sheets and two full sheets of each sheet material, three boards of the batten
// material) and without (argument 0), with full sheets at $52, quarter sheets at $19 and
// 96-inch boards at $8.20 on sale, and how often its cost is proven the lowest. Counters: proven
// (share of materials whose cost is its bound), from_stock (pieces of stock on hand used per plan),
// worst_ms.

#include "buying_example.h"
#include "u_stock_on_hand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

void WithStockOnHand(benchmark::State& state) {
    std::mt19937 random(35);
    std::vector<BinRows> plans;
    for (int i = 0; i < 100; ++i)
        plans.push_back(RandomPlan(random));
    const SpecTexts spec = ExampleSpec();
    const BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale;
    const bool onHand = state.range(0) == 1;
    const StockOnHand sheets = ReadStockOnHand(
        onHand ? "1 @ 30 x 60; 1 @ 24 x 48; 2 @ 48 x 96" : "", Units::Inches, Units::Inches);
    const StockOnHand boards =
        ReadStockOnHand(onHand ? "2 @ 96; 1 @ 52" : "", Units::Inches, Units::Inches);
    for (const StockMaterial& material : materials.sheets) {
        onSale.sheetsOf[material.stored] =
            ReadSheetOffers("48 x 96 @ 52; 24 x 48 @ 19", Units::Inches);
        onSale.sheetsOf[material.stored].insert(onSale.sheetsOf[material.stored].end(),
                                                sheets.sheets.begin(), sheets.sheets.end());
    }
    for (const StockMaterial& material : materials.boards) {
        onSale.boardsOf[material.stored] = ReadBoardOffers("96 @ 8.20", Units::Inches);
        onSale.boardsOf[material.stored].insert(onSale.boardsOf[material.stored].end(),
                                                boards.boards.begin(), boards.boards.end());
    }
    double worstMs = 0;
    int64_t materialCount = 0, proven = 0, fromStock = 0, done = 0;
    for (auto _ : state) {
        const BinRows& plan = plans[static_cast<size_t>(done++) % plans.size()];
        std::clock_t start = std::clock();
        BuyingList list = MakeBuyingList(spec, plan, kPlywood, onSale);
        worstMs =
            std::max(worstMs, 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        std::vector<const MaterialCost*> costs{&list.battenCost};
        for (const MaterialSheets& group : list.sheetGoods)
            costs.push_back(&group.cost);
        for (const MaterialCost* cost : costs) {
            ++materialCount;
            proven += cost->proven() ? 1 : 0;
            for (const StockToBuy& stock : cost->fromStock)
                fromStock += stock.count;
        }
    }
    state.counters["proven"] =
        static_cast<double>(proven) / static_cast<double>(std::max<int64_t>(materialCount, 1));
    state.counters["from_stock"] =
        static_cast<double>(fromStock) / static_cast<double>(std::max<int64_t>(done, 1));
    state.counters["worst_ms"] = worstMs;
}

BENCHMARK(WithStockOnHand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

BENCHMARK_MAIN();
