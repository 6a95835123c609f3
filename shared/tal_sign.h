#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

// Ed25519 signatures of releases (plain Ed25519, not the pre-hashed form: `openssl
// pkeyutl -sign -rawin` makes them). A release signature signs this text, each line
// ended by LF:
//
//   Tallowmere release
//   application=<application name>
//   version=<version as published>
//   installer=<installer's file name>
//   sha256=<SHA-256 of the installer's bytes, 64 lower-case hex digits>
//
// so a signature made for one application, version or installer name holds for no
// other, and an older signed release cannot be passed off as a newer one.

// A key or signature that cannot be read, or a signature that does not match.
class SignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PublicKey = std::array<unsigned char, 32>;

// The public key from its text: 64 hex digits, or the base64 of its 32 bytes. Raises
// SignatureError for anything else.
PublicKey PublicKeyFromText(std::string_view text);

// What a release signature vouches for, besides the installer's bytes.
struct ReleaseFacts {
    std::string application;
    std::string version;
    std::string installerName;
};

// Returns when `signature`, the base64 of a 64-byte Ed25519 signature (blanks around it
// are ignored), signs the release `release` whose installer is the file `installer`,
// under `publicKey` (text as above). Raises SignatureError saying why not, and
// InOutError when the file cannot be read.
void VerifyReleaseSignature(const ReleaseFacts& release, const std::string& installer,
                            std::string_view signature, std::string_view publicKey);
