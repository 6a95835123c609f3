#!/usr/bin/env bash
# Installs what is missing, builds Trayloft and runs every test: the core under
# AddressSanitizer and UndefinedBehaviorSanitizer, the core cross-built for Windows and
# run under Wine, then the whole program.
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

# The core for Windows, run under Wine in a fresh prefix without display, Mono or Gecko.
# One wineserver serves the prefix from its making to the last test, and is stopped
# however the tests end.
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAYLOFT_CORE_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build/windows
(
    export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot -i </dev/null >/dev/null 2>&1
    ctest --test-dir build/windows --output-on-failure
)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAYLOFT_BENCHMARKS=ON >/dev/null
cmake --build build/release
ctest --test-dir build/release --output-on-failure
