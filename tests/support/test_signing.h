#pragma once

#include <sodium.h>

#include <array>
#include <stdexcept>
#include <string>

// A fresh Ed25519 key pair, made at run time, to sign what the tests publish.
class TestSigner {
public:
    TestSigner() {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium did not start");
        crypto_sign_keypair(publicKey_.data(), secretKey_.data());
    }

    std::string PublicKeyBase64() const { return Base64(publicKey_.data(), publicKey_.size()); }

    std::string PublicKeyHex() const {
        std::string hex(2 * publicKey_.size() + 1, '\0');
        sodium_bin2hex(hex.data(), hex.size(), publicKey_.data(), publicKey_.size());
        hex.pop_back();
        return hex;
    }

    // The base64 of the detached signature of `content`.
    std::string Sign(const std::string& content) const {
        std::array<unsigned char, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr,
                             reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                             secretKey_.data());
        return Base64(signature.data(), signature.size());
    }

    // The base64 of the signature of a release: the application, the version, the
    // installer's file name and the SHA-256 of its bytes, as the maker's release script
    // signs them.
    std::string SignRelease(const std::string& application, const std::string& version,
                            const std::string& installerName, const std::string& installer) const {
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(installer.data()),
                           installer.size());
        char hex[2 * sizeof digest + 1];
        sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
        return Sign("Tallowmere release\napplication=" + application + "\nversion=" + version +
                    "\ninstaller=" + installerName + "\nsha256=" + hex + "\n");
    }

    static std::string Base64(const unsigned char* bytes, size_t size) {
        const int variant = sodium_base64_VARIANT_ORIGINAL;
        std::string text(sodium_base64_encoded_len(size, variant), '\0');
        sodium_bin2base64(text.data(), text.size(), bytes, size, variant);
        text.pop_back();
        return text;
    }

private:
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey_{};
};
