// How long writing the shop packet of a full plan (ten rows of ten bins, every list and
// the batten boards) as a PDF takes, in milliseconds: making the packet from the plan,
// and drawing and writing its pages; and the same export with its settings read from a
// settings file right after a write. Runs offscreen.

#include "large_settings.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "u_packet.h"
#include "u_packet_export.h"
#include "u_stock_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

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
    const SheetCutting cutting = CuttingOf(StockSettings{}, Units::Inches); // 48 x 96, kerf 1/8
    for (auto _ : state) {
        ShopPacket packet = MakeShopPacket("Full wall", "2026-03-01", spec, rows, cutting);
        WritePacket(packet, PacketFormat::Pdf, path);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

BENCHMARK(FullPlanPdf)->Unit(benchmark::kMillisecond);

// An export as `--export pdf` makes it (the data folder, the stock settings and what is on
// sale read from the settings store, the packet of the full plan and its PDF) right after
// a setting was written, with a settings file of a few values (first argument 0) or of the
// largest size (1), written by this program (second argument 0), which knows what it wrote,
// or by another (1), whose file is read but parsed again only when its bytes changed.
void ExportRightAfterAWrite(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("packet.pdf");
    setenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit().constData(), 1);
    SetAppName("BenchExport");
    const std::string file = ConfigFolder() + "/Tallowmere/BenchExport.reg";
    MakeFolders(ConfigFolder() + "/Tallowmere");
    WriteFileAtomically(file, state.range(0) != 0 ? LargeSettingsText(1000) : "; end\n");
    SetRegS("Data", "Path", "/home/shop/bins");
    SetRegS("Stock", "Boards", "96 @ 8.20; 120 @ 10.90; 144 @ 13.40");
    const bool byAnother = state.range(1) != 0;
    const BinRows rows = FullPlan();
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetRegS("Application", "LastProject", "Full wall " + std::to_string(++written));
        if (byAnother) // the same text written anew, as another running copy writes it
            WriteFileAtomically(file, *ReadWholeFile(file));
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetRegS("Data", "Path", ""));
        WritePacket(MakeShopPacketOfStoredStock("Full wall", "2026-03-01", FullSpec(), rows, {}),
                    PacketFormat::Pdf, path);
    }
    state.counters["settings_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(ExportRightAfterAWrite)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
