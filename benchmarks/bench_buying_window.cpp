// How long the Buying List window keeps its thread busy when what is on sale is stored as a
// text of the largest size the settings store reads: tens of thousands of sheet sizes in
// millimetres, shown in millimetres. Counters: open_ms (making and showing the window),
// longest_busy_ms (the longest time the window's thread did not answer, from showing the
// window until the table shows what is on sale) and read_ms (until then). The list itself
// is left empty: only the reading is measured. The plan is the cut list's worked example.
// Runs offscreen.

#include "cutlist_example.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "u_buying.h"
#include "u_stock_on_sale.h"
#include "u_units_setting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Sheet sizes from 25.4 mm up, each once, until the text is `bytes` long.
std::string ManySheetSizes(size_t bytes) {
    std::string text;
    for (int width = 254; text.size() < bytes; ++width)
        for (int length = 24400; length < 24410 && text.size() < bytes; ++length)
            text += std::to_string(width / 10) + "." + std::to_string(width % 10) + " mm x " +
                    std::to_string(length / 10) + "." + std::to_string(length % 10) +
                    " mm @ 45.00; ";
    return text;
}

void OpenOnManySizes(benchmark::State& state) {
    SaveUnits(Units::Millimetres);
    SetRegS("Stock", "Sheets", ManySheetSizes(static_cast<size_t>(state.range(0))));
    TfmBuying::SetListMaker([](const SpecTexts&, const BinRows&, const SheetCutting&,
                               const StockOnSale&, std::stop_token) { return BuyingList{}; });
    double openMs = 0, longestBusyMs = 0, readMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* window = new TfmBuying(nullptr, [] {
            return BuyingSource{ExampleSpec(), ExamplePlan()};
        });
        window->show();
        openMs = std::max(openMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        auto* table = window->findChild<QTableWidget*>("tbOnSale");
        QElapsedTimer sinceTick;
        sinceTick.start();
        clock.restart();
        while (table->rowCount() == 0 && clock.elapsed() < 60000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            longestBusyMs =
                std::max(longestBusyMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        }
        readMs = std::max(readMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // Painted once with its table full.
        window->repaint();
        longestBusyMs =
            std::max(longestBusyMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        delete window;
    }
    state.counters["open_ms"] = openMs;
    state.counters["longest_busy_ms"] = longestBusyMs;
    state.counters["read_ms"] = readMs;
    state.counters["text_bytes"] = static_cast<double>(PeekRegS("Stock", "Sheets").size());
}
BENCHMARK(OpenOnManySizes)->Arg(100)->Arg(900 * 1024)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twenty board lengths on sale, from 8 to 20 feet, each priced about in proportion to its
// length.
std::string TwentyBoardLengths() {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        int inches = 96 + i * 144 / 19;
        text += (i == 0 ? "" : "; ") + std::to_string(inches) + " @ " +
                std::to_string(8 + inches * 9 / 100) + "." + std::to_string(10 + i * 37 % 50);
    }
    return text;
}

// A plan of 100 bins (ten rows of ten, 4 to 20 inches wide) with twenty board lengths on sale:
// how long the window takes to show its first list (first_ms) and its final one (final_ms),
// from the window made and shown, the event loop running meanwhile, and the processor time of
// every thread until the first list (first_cpu_ms: on a busy machine the clock's time says
// more of the machine than of the window); and whether its thread kept answering
// (longest_busy_ms).
void FirstPlanOfManyLengths(benchmark::State& state) {
    SaveUnits(Units::Inches);
    SetRegS("Stock", "Sheets", "");
    SetRegS("Stock", "Boards", TwentyBoardLengths());
    TfmBuying::SetListMaker(MakeBuyingList);
    std::vector<std::vector<float>> rows;
    for (int row = 0; row < 10; ++row) {
        rows.emplace_back();
        for (int bin = 0; bin < 10; ++bin)
            rows.back().push_back(static_cast<float>(4 + (row * 7 + bin * 5) % 17));
    }
    double firstMs = 0, firstCpuMs = 0, finalMs = 0, longestBusyMs = 0;
    for (auto _ : state) {
        const std::clock_t started = std::clock();
        QElapsedTimer clock, sinceTick;
        clock.start();
        sinceTick.start();
        auto* window = new TfmBuying(nullptr, [plan = Plan(rows)] {
            return BuyingSource{ExampleSpec(), plan};
        });
        window->show();
        auto* list = window->findChild<QPlainTextEdit*>("meBuying");
        auto* working = window->findChild<QLabel*>("lbWorking");
        bool first = false;
        while (!working->isHidden() && clock.elapsed() < 60000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            longestBusyMs =
                std::max(longestBusyMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            if (!first && !list->toPlainText().isEmpty()) {
                first = true;
                firstMs = std::max(firstMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
                firstCpuMs =
                    std::max(firstCpuMs,
                             1000.0 * static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC);
            }
        }
        finalMs = std::max(finalMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        delete window;
    }
    state.counters["first_ms"] = firstMs;
    state.counters["first_cpu_ms"] = firstCpuMs;
    state.counters["final_ms"] = finalMs;
    state.counters["longest_busy_ms"] = longestBusyMs;
}
BENCHMARK(FirstPlanOfManyLengths)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    SetAppName("BenchBuying");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
