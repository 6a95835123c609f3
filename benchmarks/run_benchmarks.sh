#!/usr/bin/env bash
# Prints the release benchmarks: Trayloft's start-up and peak memory against a bare Qt
# Widgets window under Xvfb, the whole cut list of a full 100-bin plan, and the packing
# of battens onto the fewest boards (the exact board count, worst case in worst_ms), and
# the PDF of a full plan's shop packet, and the reads of the largest settings file.
# Usage: benchmarks/run_benchmarks.sh [RUNS]   (start-up runs of each program, default 15)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
scripts/install-deps.sh test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAYLOFT_BENCHMARKS=ON \
    >/dev/null
cmake --build "$build" --target Trayloft bare_window bench_cutlist_plan bench_cutlist_boards bench_packet_pdf bench_settings_file \
    >/dev/null

/usr/bin/python3 benchmarks/startup_benchmark.py "$build/gui/Trayloft" \
    "$build/benchmarks/bare_window" "${1:-15}"
echo
"$build/benchmarks/bench_cutlist_plan"
echo
"$build/benchmarks/bench_cutlist_boards"
echo
"$build/benchmarks/bench_packet_pdf"
echo
"$build/benchmarks/bench_settings_file"
