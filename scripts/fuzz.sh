#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each for a bounded time. Usage: fuzz.sh [SECONDS [TARGET...]]
# (default 60 seconds each, every target). An input that runs longer than FUZZ_TIMEOUT
# seconds (default 10) counts as a failure, so that work that blows up with the size of
# its input shows as a time-out. A run that breaks a target leaves the input in
# build/fuzz/crashes/TARGET/; copy it to fuzz/regressions/TARGET/ so the tests replay it
# (never a time-out: the tests replay every input there).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
timeout=${FUZZ_TIMEOUT:-10}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(tape layout_entry record settings_file error_log update_info
                              support_report stock_settings packet packers sign)

scripts/install-deps.sh fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTRAYLOFT_CORE_ONLY=ON -DTRAYLOFT_TESTS=OFF -DTRAYLOFT_FUZZ=ON >/dev/null
cmake --build build/fuzz --target "${targets[@]/#/fuzz_}"

# The longest input of each target. The texts of what is on sale, the packet's stock and
# the packers' pieces reach their many sizes only in a few kilobytes; the others keep
# libFuzzer's own choice, made from their seeds.
max_len() {
    case $1 in
    stock_settings | packet | packers) echo 4096 ;;
    *) echo 0 ;;
    esac
}

failed=0
for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    crashes=build/fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    echo "== $target: $seconds s"
    # The error-log target writes its log file on every run: keep it in memory.
    if ! TMPDIR=/dev/shm build/fuzz/fuzz/fuzz_$target "$corpus" "fuzz/seeds/$target" -max_total_time="$seconds" \
        -max_len="$(max_len "$target")" -timeout="$timeout" -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
        >"build/fuzz/$target.log" 2>&1; then
        echo "   broke: see build/fuzz/$target.log and $crashes/"
        failed=1
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec)|cov: ' \
        "build/fuzz/$target.log" | tail -3
done
exit "$failed"
