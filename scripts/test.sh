#!/usr/bin/env bash
# Installs what is missing, builds Trayloft and runs every test: the core under
# AddressSanitizer and UndefinedBehaviorSanitizer, the program cross-built for Windows
# and run under Wine, then the whole program.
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

# The program for Windows, run under Wine in a fresh prefix without display, Mono or
# Gecko: the whole program with its installer in CI (CI=true) or when asked for
# (TRAYLOFT_WINDOWS=1; TRAYLOFT_WINDOWS=0 leaves it out in CI too). Its toolchain is built
# once, in about 25 minutes on 2 cores. Otherwise the core alone. One
# wineserver serves the prefix from its making to the last test, and is stopped however
# the tests end.
windows_toolchain=""
whole_windows_program="${TRAYLOFT_WINDOWS:-}"
[[ -n "$whole_windows_program" || "${CI:-}" != true ]] || whole_windows_program=1
if [[ "$whole_windows_program" == 1 ]]; then
    windows_toolchain=$(scripts/windows-toolchain.sh)
fi
if [[ -n "$windows_toolchain" ]]; then
    windows_build=build/windows-app
    cmake -S . -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
else
    echo "Testing the core alone for Windows; TRAYLOFT_WINDOWS=1 scripts/test.sh builds the" \
        "Windows toolchain (once, about 25 minutes) and tests the whole program under Wine."
    windows_build=build/windows
    cmake -S . -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAYLOFT_CORE_ONLY=ON \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
fi
(
    export WINEPREFIX="$PWD/$windows_build/wineprefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot -i </dev/null >/dev/null 2>&1
    cmake --build "$windows_build" # the user guide is typeset under Wine
    ctest --test-dir "$windows_build" --output-on-failure
)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAYLOFT_BENCHMARKS=ON >/dev/null
cmake --build build/release
ctest --test-dir build/release --output-on-failure
