#!/usr/bin/env bash
# Builds what the whole program needs to be cross-built for 64-bit Windows, from
# Debian's own source packages: Qt (the same version as the host's Qt tools), libsodium
# and libcurl with Windows' own TLS (Schannel). Everything goes into one prefix in a
# cache folder outside the checkout, and is built again only when the configuration
# written in its stamp changes.
#
# Usage: windows-toolchain.sh   (builds when missing, then prints the prefix)
#
# The cache is $TRAYLOFT_WINDOWS_TOOLCHAIN_CACHE, else /var/cache/trayloft-windows-toolchain
# when it can be written, else $XDG_CACHE_HOME/trayloft-windows-toolchain.
set -euo pipefail

triple=x86_64-w64-mingw32
repository=$(cd "$(dirname "$0")/.." && pwd)
toolchain_file="$repository/cmake/mingw-w64-x86_64.cmake"

cache_root() {
    if [[ -n "${TRAYLOFT_WINDOWS_TOOLCHAIN_CACHE:-}" ]]; then
        echo "$TRAYLOFT_WINDOWS_TOOLCHAIN_CACHE"
    elif mkdir -p /var/cache/trayloft-windows-toolchain 2>/dev/null &&
        [[ -w /var/cache/trayloft-windows-toolchain ]]; then
        echo /var/cache/trayloft-windows-toolchain
    else
        echo "${XDG_CACHE_HOME:-$HOME/.cache}/trayloft-windows-toolchain"
    fi
}

# Qt's modules and features: Widgets with printing to PDF and QTest, and nothing that
# needs a library MinGW does not bring. OpenGL off takes all four switches; Direct2D
# stays on because the Windows font engine of PrintSupport needs it; the source
# package has no tablet (wintab) headers.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_egl=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)
sodium_options=(--host=$triple --disable-shared --enable-static)
# HTTP and HTTPS only, TLS from Windows, no optional library.
curl_options=(
    --host=$triple --disable-shared --enable-static --with-schannel
    --without-libpsl --without-brotli --without-zstd --without-libidn2 --without-nghttp2
    --without-zlib --without-librtmp --without-libssh2 --disable-ldap --disable-ldaps
    --disable-ftp --disable-file --disable-dict --disable-gopher --disable-imap
    --disable-mqtt --disable-pop3 --disable-rtsp --disable-smb --disable-smtp
    --disable-telnet --disable-tftp --disable-manual --disable-docs
)

configuration() {
    echo "host Qt tools: $host_qt_version"
    echo "compiler: $($triple-g++-posix --version | head -1)"
    echo "Qt: ${qt_options[*]}"
    echo "libsodium: ${sodium_options[*]}"
    echo "libcurl: ${curl_options[*]}"
}

cd "$repository"
scripts/install-deps.sh windows >&2
host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
folder="$(cache_root)/qt-$host_qt_version"
prefix="$folder/prefix"
stamp="$folder/stamp"
is_built() { [[ -f "$stamp" ]] && [[ "$(cat "$stamp")" == "$(configuration)" ]]; }

mkdir -p "$folder"
exec 9>"$folder.lock"
flock 9 # one build at a time; a waiting run then finds it built
if is_built; then
    echo "$prefix"
    exit 0
fi

sources="$folder/sources"
log="$folder/build.log"
rm -rf "$prefix" "$sources" "$folder/qt-build" "$stamp"
mkdir -p "$sources" "$prefix"
: >"$log"
step() { echo "Windows toolchain: $*" >&2; }
run_logged() {
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "Windows toolchain: failed, see $log" >&2
        exit 1
    fi
}

# apt-get source needs a deb-src entry for Debian's archive.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'; then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    step "adding Debian's source packages to apt"
    "${sudo[@]}" tee /etc/apt/sources.list.d/trayloft-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${sudo[@]}" apt-get update -qq
fi

step "fetching the sources of qt6-base $host_qt_version, libsodium and curl"
(cd "$sources" && run_logged apt-get source -qq "qt6-base=$host_qt_version" libsodium curl)

autotools_build() { # source folder, configure options...
    local source=$1
    shift
    (
        cd "$source"
        run_logged ./configure --prefix="$prefix" "$@"
        run_logged make -j"$(nproc)"
    )
}

step "building libsodium"
sodium_source=$(echo "$sources"/libsodium-*/)
(cd "$sodium_source" && run_logged ./autogen.sh -s)
autotools_build "$sodium_source" "${sodium_options[@]}"
run_logged make -C "$sodium_source" install

step "building libcurl"
curl_source=$(echo "$sources"/curl-*/)
autotools_build "$curl_source" "${curl_options[@]}"
run_logged make -C "$curl_source/lib" install
run_logged make -C "$curl_source/include" install
run_logged install -m 644 "$curl_source/libcurl.pc" "$prefix/lib/pkgconfig/libcurl.pc"

step "configuring Qt"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
run_logged cmake -S "$(echo "$sources"/qt6-base-*/)" -B "$folder/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${launcher[@]}" "${qt_options[@]}"
step "building Qt (about 20 minutes on 2 cores)"
run_logged cmake --build "$folder/qt-build"
run_logged cmake --install "$folder/qt-build"

rm -rf "$sources" "$folder/qt-build"
configuration >"$stamp"
step "ready in $prefix"
echo "$prefix"
