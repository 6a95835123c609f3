#!/usr/bin/env bash
# The maker's release step for updates: signs a release with the maker's Ed25519 key and
# writes the update information file that announces it. Needs openssl 3.
#
#   sign-installer.sh public-key KEY.pem
#       prints the public key in base64, the value of TRAYLOFT_UPDATE_PUBLIC_KEY
#   sign-installer.sh info KEY.pem APPLICATION VERSION INSTALLER
#       prints the update information file: the version, the installer's file name and
#       the release's signature in base64, one per line, each ended by CR LF
#
# The signature signs the application, the version, the installer's file name and the
# SHA-256 of its bytes (see docs/releasing.md), so it holds for that release alone.
set -euo pipefail

usage() {
    sed -n '5,10s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

# The raw 32-byte public key is the end of its DER form.
public_key() {
    openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | base64 -w0
}

# Four decimal numbers separated by ".", written without leading zeros, as the program
# names the version when it checks the signature.
canonical_version() {
    [[ $1 =~ ^([0-9]{1,9})\.([0-9]{1,9})\.([0-9]{1,9})\.([0-9]{1,9})$ ]] || {
        echo "The version must be four numbers separated by \".\": $1" >&2
        exit 2
    }
    echo "$((10#${BASH_REMATCH[1]})).$((10#${BASH_REMATCH[2]})).$((10#${BASH_REMATCH[3]})).$((10#${BASH_REMATCH[4]}))"
}

# The text that a release signature signs.
release_text() {
    local application=$1 version=$2 installer=$3
    printf 'Tallowmere release\napplication=%s\nversion=%s\ninstaller=%s\nsha256=%s\n' \
        "$application" "$version" "$(basename "$installer")" \
        "$(openssl dgst -sha256 -r "$installer" | cut -d' ' -f1)"
}

# Ed25519 signs the whole text at once, which openssl reads from a file.
signature() {
    local key=$1 text
    shift
    text=$(mktemp)
    trap "rm -f '$text'" EXIT
    release_text "$@" >"$text"
    openssl pkeyutl -sign -rawin -inkey "$key" -in "$text" | base64 -w0
}

case "${1:-}" in
public-key)
    (($# == 2)) || usage
    public_key "$2"
    echo
    ;;
info)
    (($# == 5)) || usage
    key=$2 application=$3 version=$(canonical_version "$4") installer=$5
    sig=$(signature "$key" "$application" "$version" "$installer")
    printf '%s\r\n%s\r\n%s\r\n' "$version" "$(basename "$installer")" "$sig"
    ;;
*) usage ;;
esac
