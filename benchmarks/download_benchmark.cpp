// Throughput and memory of DownloadToFile. The address of the file to fetch and the
// certificate of its server come from the environment (run_download_benchmark.sh sets
// them): TRAYLOFT_BENCH_URL, TRAYLOFT_BENCH_CA and TRAYLOFT_BENCH_TARGET.

#include "tal_http.h"
#include "tal_os.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/resource.h>

namespace {

// The most memory the process has held so far, in MiB.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void DownloadLargeFile(benchmark::State& state) {
    std::string url = tal_os::GetEnv("TRAYLOFT_BENCH_URL").value_or("");
    std::string target = tal_os::GetEnv("TRAYLOFT_BENCH_TARGET").value_or("");
    if (url.empty() || target.empty()) {
        state.SkipWithError("TRAYLOFT_BENCH_URL and TRAYLOFT_BENCH_TARGET are not set");
        return;
    }
    SetExtraTrustedCaFile(tal_os::GetEnv("TRAYLOFT_BENCH_CA").value_or(""));
    const double peakBefore = PeakResidentMiB();
    for (auto _ : state)
        DownloadToFile(url, target);
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(target));
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["file_MiB"] = bytes / (1024.0 * 1024.0);
    state.counters["peak_rss_before_MiB"] = peakBefore;
    state.counters["peak_rss_after_MiB"] = PeakResidentMiB();
}

BENCHMARK(DownloadLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
