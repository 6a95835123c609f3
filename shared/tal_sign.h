#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

// Ed25519 signatures over the bytes of a file (plain Ed25519, not the pre-hashed form:
// `openssl pkeyutl -sign -rawin` makes them). The file is read into memory once.

// A key or signature that cannot be read, or a signature that does not match.
class SignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PublicKey = std::array<unsigned char, 32>;

// The public key from its text: 64 hex digits, or the base64 of its 32 bytes. Raises
// SignatureError for anything else.
PublicKey PublicKeyFromText(std::string_view text);

// Returns when `signature`, the base64 of a 64-byte Ed25519 signature (blanks around it
// are ignored), signs the bytes of the file `path` under `publicKey` (text as above).
// Raises SignatureError saying why not, and InOutError when the file cannot be read.
void VerifyFileSignature(const std::string& path, std::string_view signature,
                         std::string_view publicKey);
