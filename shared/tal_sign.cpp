#include "tal_sign.h"

#include "tal_files.h"
#include "tal_numtext.h"

#include <sodium.h>

#include <optional>

static_assert(std::tuple_size_v<PublicKey> == crypto_sign_PUBLICKEYBYTES);

namespace {

void InitialiseSodium() {
    if (sodium_init() < 0)
        throw SignatureError("Unable to start the signature library");
}

// The bytes of base64 text (with "=" padding), when they are exactly `size` bytes.
bool DecodeBase64(std::string_view text, unsigned char* bytes, size_t size) {
    size_t length = 0;
    const char* end = nullptr;
    return sodium_base642bin(bytes, size, text.data(), text.size(), nullptr, &length, &end,
                             sodium_base64_VARIANT_ORIGINAL) == 0 &&
           end == text.data() + text.size() && length == size;
}

bool DecodeHex(std::string_view text, unsigned char* bytes, size_t size) {
    size_t length = 0;
    const char* end = nullptr;
    return text.size() == 2 * size &&
           sodium_hex2bin(bytes, size, text.data(), text.size(), nullptr, &length, &end) == 0 &&
           end == text.data() + text.size() && length == size;
}

} // namespace

PublicKey PublicKeyFromText(std::string_view text) {
    InitialiseSodium();
    PublicKey key{};
    if (!DecodeHex(text, key.data(), key.size()) && !DecodeBase64(text, key.data(), key.size()))
        throw SignatureError("the public key is neither 64 hex digits nor the base64 of 32 bytes");
    return key;
}

void VerifyFileSignature(const std::string& path, std::string_view signature,
                         std::string_view publicKey) {
    PublicKey key = PublicKeyFromText(publicKey);
    signature = TrimBlanks(signature);
    if (signature.empty())
        throw SignatureError("no signature is published");
    std::array<unsigned char, crypto_sign_BYTES> signatureBytes{};
    if (!DecodeBase64(signature, signatureBytes.data(), signatureBytes.size()))
        throw SignatureError("the signature is not the base64 of 64 bytes");
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content)
        throw SignatureError("the signed file \"" + path + "\" is missing");
    const auto* bytes = reinterpret_cast<const unsigned char*>(content->data());
    if (crypto_sign_verify_detached(signatureBytes.data(), bytes, content->size(), key.data()) != 0)
        throw SignatureError("the signature does not match the file");
}
