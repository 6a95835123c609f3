#!/usr/bin/env bash
# The maker's release step for updates: signs an installer with the maker's Ed25519 key
# and writes the update information file that announces it. Needs openssl 3.
#
#   sign-installer.sh public-key KEY.pem
#       prints the public key in base64, the value of TRAYLOFT_UPDATE_PUBLIC_KEY
#   sign-installer.sh info KEY.pem VERSION INSTALLER
#       prints the update information file: the version, the installer's file name and
#       the installer's signature in base64, one per line, each ended by CR LF
set -euo pipefail

usage() {
    sed -n '5,10s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

# The raw 32-byte public key is the end of its DER form.
public_key() {
    openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | base64 -w0
}

signature() {
    openssl pkeyutl -sign -rawin -inkey "$1" -in "$2" | base64 -w0
}

case "${1:-}" in
public-key)
    (($# == 2)) || usage
    public_key "$2"
    echo
    ;;
info)
    (($# == 4)) || usage
    key=$2 version=$3 installer=$4
    sig=$(signature "$key" "$installer")
    printf '%s\r\n%s\r\n%s\r\n' "$version" "$(basename "$installer")" "$sig"
    ;;
*) usage ;;
esac
