#!/usr/bin/env bash
# Downloads a 100 MiB file from a local HTTPS server on 127.0.0.1, five times with
# Trayloft's downloader and five times with the curl command, and prints the time and
# the peak memory (resident set) of each. Usage: benchmarks/run_download_benchmark.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAYLOFT_CORE_ONLY=ON \
    -DTRAYLOFT_TESTS=OFF -DTRAYLOFT_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target download_benchmark >/dev/null

work=$(mktemp -d)
trap 'exec 3>&-; wait; rm -rf "$work"' EXIT
mkdir "$work/files"
head -c 100M /dev/urandom >"$work/files/large.bin"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 \
    -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$work/server.key" -out "$work/server.crt" 2>/dev/null

# The server stops when file descriptor 3 closes.
exec 3> >(python3 tests/support/https_server.py "$work/files" "$work/server.crt" \
    "$work/server.key" "$work/port")
for _ in $(seq 100); do
    [[ -f "$work/port" ]] && break
    sleep 0.1
done
url="https://127.0.0.1:$(cat "$work/port")/large.bin"

echo "== Trayloft DownloadToFile"
TRAYLOFT_BENCH_URL=$url TRAYLOFT_BENCH_CA=$work/server.crt TRAYLOFT_BENCH_TARGET=$work/out.bin \
    "$build/benchmarks/download_benchmark"

echo "== curl command (seconds, peak resident KiB)"
for _ in $(seq 5); do
    /usr/bin/time -f "%e s  %M KiB" curl -s --cacert "$work/server.crt" -o "$work/curl.bin" "$url"
done
cmp "$work/curl.bin" "$work/files/large.bin" && cmp "$work/out.bin" "$work/files/large.bin" &&
    echo "Both downloads match the served file."
