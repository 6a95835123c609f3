#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing Trayloft needs,
# when they are missing. Usage: install-deps.sh run|test|fuzz|windows
set -euo pipefail

run_packages=(cmake ninja-build g++ qt6-base-dev libcurl4-openssl-dev libsodium-dev
              fonts-dejavu-core # the face of the printed shop packet
              librsvg2-bin) # the program's icon, drawn from its scalable picture
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev xvfb xauth locales
               python3 openssl poppler-utils
               g++-mingw-w64-x86-64 wine64 wine # the core's Windows build, run under Wine
               # the end-to-end test: a real X server, driven through the accessibility bus
               xdotool imagemagick dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
               dpkg-dev appstream) # the Debian package and its metadata
# The whole program for Windows: its toolchain from Debian's source packages, its
# installer, and fonts for its windows under Wine.
windows_packages=(g++-mingw-w64-x86-64 wine64 wine qt6-base-dev qt6-base-dev-tools dpkg-dev
                  autoconf automake libtool make perl nsis fonts-dejavu-core xvfb xdotool
                  librsvg2-bin imagemagick # the icon of Trayloft.exe
                  fonts-liberation2) # a face with Windows' measures, for tests under Wine

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
fuzz) wanted=("${test_packages[@]}" clang libclang-rt-dev) ;; # scripts/fuzz.sh
windows) wanted=("${windows_packages[@]}") ;;
*) echo "usage: $0 run|test|fuzz|windows" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi
