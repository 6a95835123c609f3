// Reads a settings file of the largest size the store accepts: the parse of its text,
// and the reads of a task through the store, which parses the file once while it stays
// unchanged.

#include "large_settings.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_reg.h"
#include "tal_regtext.h"
#include "tal_sys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_ParseLargestFile(benchmark::State& state) {
    std::string text = LargeSettingsText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tal_regstore::ParseRegFile(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLargestFile)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// The reads of an export: the data folder and the stock settings, from a file left
// unchanged for a day.
void BM_ReadsOfATask(benchmark::State& state) {
    std::string home = std::filesystem::temp_directory_path() / "trayloft-bench-settings";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    SetAppName("Bench");
    std::string file = ConfigFolder() + "/Tallowmere/Bench.reg";
    MakeFolders(ConfigFolder() + "/Tallowmere");
    WriteFileAtomically(file, LargeSettingsText(1000));
    SetRegS("Data", "Path", "/home/shop/bins");
    for (const char* name : {"SheetWidth", "SheetLength", "Kerf"})
        SetRegS("Stock", name, "48");
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) -
                                               std::chrono::hours(24));
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetRegS("Data", "Path", ""));
        for (const char* name : {"SheetWidth", "SheetLength", "Kerf"})
            benchmark::DoNotOptimize(GetRegS("Stock", name, "1"));
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ReadsOfATask)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
