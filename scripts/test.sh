#!/usr/bin/env bash
# Installs what is missing, builds Trayloft and runs every test: the whole program,
# then the core again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

# A locale with a decimal comma, for the test that number text ignores the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
        echo "Could not make de_DE.UTF-8; the locale test will skip itself."
fi

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTRAYLOFT_CORE_ONLY=ON -DTRAYLOFT_SANITIZE=ON >/dev/null
cmake --build build/sanitize
ctest --test-dir build/sanitize --output-on-failure

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAYLOFT_BENCHMARKS=ON >/dev/null
cmake --build build/release
ctest --test-dir build/release --output-on-failure
