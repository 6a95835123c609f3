#!/usr/bin/env bash
# Installs what is missing, builds Trayloft and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Trayloft needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY)." >&2
    exit 1
fi

scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAYLOFT_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/gui/Trayloft
