#!/usr/bin/env bash
# The downloader of the Windows program (libcurl with Windows' own TLS, Schannel) under
# Wine, against a local HTTPS server: a server whose certificate authority the download
# trusts serves the body, one signed by another authority is refused, and a missing file
# is a failed download. The server's certificate names "localhost": Schannel matches the
# host against DNS names only.
# Usage: test_tal_http_wine.sh WINE_RUN DOWNLOAD_FILE.exe
set -euo pipefail
wine_run=$1
download_file=$2
tests=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'exec 3>&-; wait; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
windows_path() { echo "Z:${1//\//\\}"; }
certificate() { # NAME: a self-signed certificate for localhost
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 \
        -subj /CN=localhost -addext subjectAltName=DNS:localhost \
        -keyout "$work/$1.key" -out "$work/$1.crt" 2>/dev/null
}

mkdir "$work/files"
echo "the update information" >"$work/files/info.txt"
certificate server
certificate stranger
# The server stops when file descriptor 3 closes.
exec 3> >(python3 "$tests/support/https_server.py" "$work/files" "$work/server.crt" \
    "$work/server.key" "$work/port")
for _ in $(seq 100); do
    [[ -s "$work/port" ]] && break
    sleep 0.1
done
[[ -s "$work/port" ]] || fail "the local HTTPS server did not start"
address="https://localhost:$(cat "$work/port")"

download() { # URL CA_NAME: prints what download_file said
    "$wine_run" "$download_file" "$1" "$(windows_path "$work/body")" \
        "$(windows_path "$work/$2.crt")" | tr -d '\r'
}

said=$(download "$address/info.txt" server)
[[ "$said" == downloaded ]] || fail "the trusted server's file was not downloaded: $said"
cmp -s "$work/body" "$work/files/info.txt" || fail "the downloaded body differs from the file"

said=$(download "$address/info.txt" stranger) && fail "a server of another authority was trusted"
[[ "$said" == "Unable to download $address/info.txt: "* ]] ||
    fail "an untrusted server's refusal says: $said"

said=$(download "$address/missing.txt" server) && fail "a missing file counted as downloaded"
[[ "$said" == "The server answered $address/missing.txt with status 404" ]] ||
    fail "a missing file's failure says: $said"
echo "Schannel downloads under Wine: trusted, refused and missing as expected"
