// How long writing the shop packet of a full plan (ten rows of ten bins, every list and
// the batten boards) as a PDF takes, in milliseconds: making the packet from the plan,
// and drawing and writing its pages. Runs offscreen.

#include "u_packet.h"
#include "u_packet_export.h"
#include "u_stock_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Ten rows of ten bins, widths from 3 to 15 3/4 inches in steps of 1/4 as a mixed plan.
BinRows FullPlan() {
    BinRows rows{};
    for (int r = 0; r < COM_ROWS; ++r)
        for (int p = 0; p < COM_PLACES; ++p)
            rows[r][p] = 3 + static_cast<float>((r * 7 + p * 13) % 52) / 4;
    return rows;
}

SpecTexts FullSpec() {
    SpecTexts spec;
    spec.binHigh = spec.storedBinHigh = "7";
    spec.binDeep = "10";
    spec.binMat = "Baltic birch ply";
    spec.binThk = "1/2";
    spec.divMat = "Hardboard";
    spec.divThk = "1/4";
    spec.batMat = "Poplar";
    spec.batThk = "3/4";
    return spec;
}

void FullPlanPdf(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("packet.pdf");
    const BinRows rows = FullPlan();
    const SpecTexts spec = FullSpec();
    const SheetCutting cutting = CuttingOf(StockSettings{}); // 48 x 96, kerf 1/8
    for (auto _ : state) {
        ShopPacket packet = MakeShopPacket("Full wall", "2026-03-01", spec, rows, cutting);
        WritePacket(packet, PacketFormat::Pdf, path);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

BENCHMARK(FullPlanPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
