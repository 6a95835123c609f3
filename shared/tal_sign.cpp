/*
 * Checks Ed25519 release signatures with libsodium. Key and signature text are decoded strictly
 * into fixed-size byte arrays, so any stray or missing byte fails. The installer is hashed with
 * SHA-256 piece by piece, and the hash and release facts are joined into the exact text the
 * signature must sign. Each failure is raised as an exception, not returned.
 */
#include "tal_sign.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_os.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <memory>

// PublicKey's bytes are passed straight to libsodium, so its length must be the library's public
// key size.
static_assert(std::tuple_size_v<PublicKey> == crypto_sign_PUBLICKEYBYTES);

namespace {

void InitialiseSodium() {
    // sodium_init returns a negative value only on failure; calling it again after success is
    // harmless, so it runs on every key read.
    if (sodium_init() < 0)
        throw SignatureError("Unable to start the signature library");
}

// Whether every character of the text is a base64 digit or "=". libsodium reads some
// bytes above 127 as base64 digits, so they are refused before it sees them.
bool InBase64Alphabet(std::string_view text) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

// The bytes of base64 text (with "=" padding), when they are exactly `size` bytes.
bool DecodeBase64(std::string_view text, unsigned char* bytes, size_t size) {
    size_t length = 0;
    const char* end = nullptr;
    // Requiring `end` at the end of the text and `length` equal to `size` refuses text that
    // decoding stops short in and text that gives too few bytes.
    return InBase64Alphabet(text) &&
           sodium_base642bin(bytes, size, text.data(), text.size(), nullptr, &length, &end,
                             sodium_base64_VARIANT_ORIGINAL) == 0 &&
           end == text.data() + text.size() && length == size;
}

bool DecodeHex(std::string_view text, unsigned char* bytes, size_t size) {
    size_t length = 0;
    const char* end = nullptr;
    // The length is checked first: 32 bytes need exactly 64 digits, while the base64 of 32 bytes
    // is 44 characters, so the two forms never overlap.
    return text.size() == 2 * size &&
           sodium_hex2bin(bytes, size, text.data(), text.size(), nullptr, &length, &end) == 0 &&
           end == text.data() + text.size() && length == size;
}

// The SHA-256 of the file's bytes in lower-case hex, read piece by piece.
std::string FileSha256Hex(const std::string& path) {
    // errno is cleared so that a value left from earlier is not reported; EIO stands in when the
    // open sets none.
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(tal_os::OpenFile(path, "rb"),
                                                         &std::fclose);
    if (!file)
        throw InOutError("Unable to open \"" + path +
                         "\": " + tal_os::ErrorText(errno != 0 ? errno : EIO));
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    unsigned char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        crypto_hash_sha256_update(&state, buffer, got);
    if (std::ferror(file.get()))
        throw InOutError("Unable to read \"" + path + "\"");
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    char hex[2 * crypto_hash_sha256_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string SignedText(const ReleaseFacts& release, const std::string& installerSha256) {
    // Signatures sign exactly this text, so changing a single byte of it makes every signature
    // made before fail.
    return "Tallowmere release\napplication=" + release.application +
           "\nversion=" + release.version + "\ninstaller=" + release.installerName +
           "\nsha256=" + installerSha256 + "\n";
}

} // namespace

PublicKey PublicKeyFromText(std::string_view text) {
    InitialiseSodium();
    PublicKey key{};
    if (!DecodeHex(text, key.data(), key.size()) && !DecodeBase64(text, key.data(), key.size()))
        throw SignatureError("the public key is neither 64 hex digits nor the base64 of 32 bytes");
    return key;
}

void VerifyReleaseSignature(const ReleaseFacts& release, const std::string& installer,
                            std::string_view signature, std::string_view publicKey) {
    PublicKey key = PublicKeyFromText(publicKey);
    signature = TrimBlanks(signature);
    if (signature.empty())
        throw SignatureError("no signature is published");
    std::array<unsigned char, crypto_sign_BYTES> signatureBytes{};
    if (!DecodeBase64(signature, signatureBytes.data(), signatureBytes.size()))
        throw SignatureError("the signature is not the base64 of 64 bytes");
    // The installer is hashed only after the key and signature have decoded, so malformed text
    // fails without reading the file.
    std::string text = SignedText(release, FileSha256Hex(installer));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (crypto_sign_verify_detached(signatureBytes.data(), bytes, text.size(), key.data()) != 0)
        throw SignatureError("the signature does not match this release of " + release.application);
}
