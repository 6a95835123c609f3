// The signature and key decoding of the update check: a public key text is accepted only
// as the 64 hex digits or the base64 of its 32 bytes, and any key, signature and release
// facts either verify or raise SignatureError; a release that verifies does not verify
// under another version.
//
// The input holds the public key, the signature, the application, the version and the
// installer's name, parted by zero bytes. The installer is a small file of fixed bytes.

#include "fuzz_input.h"
#include "tal_sign.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// The installer whose signature is checked, removed when the run ends.
class Installer {
public:
    Installer()
        : path_(fs::temp_directory_path() /
                ("fuzz_sign_" + std::to_string(std::random_device()()) + ".bin")) {
        std::ofstream(path_, std::ios::binary) << "Trayloft installer\n";
    }
    ~Installer() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }

    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

std::string HexText(const PublicKey& key) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : key) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string Base64Text(const PublicKey& key) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < key.size(); i += 3) {
        unsigned bits = key[i] << 16;
        if (i + 1 < key.size())
            bits |= key[i + 1] << 8;
        if (i + 2 < key.size())
            bits |= key[i + 2];
        for (size_t digit = 0; digit < 4; ++digit)
            text += i + digit <= key.size() ? digits[(bits >> (18 - 6 * digit)) & 63] : '=';
    }
    return text;
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void CheckPublicKey(const std::string& text) {
    PublicKey key{};
    try {
        key = PublicKeyFromText(text);
    } catch (const SignatureError&) {
        return;
    }
    FUZZ_CHECK(LowerCase(text) == HexText(key) || text == Base64Text(key));
}

// Whether the release verifies; a broken signature or key raises SignatureError only.
bool Verifies(const ReleaseFacts& release, const std::string& installer,
              const std::string& signature, const std::string& key) {
    try {
        VerifyReleaseSignature(release, installer, signature, key);
        return true;
    } catch (const SignatureError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Installer installer;
    std::vector<std::string> fields = InputFields(data, size);
    const std::string& key = FieldOrEmpty(fields, 0);
    const std::string& signature = FieldOrEmpty(fields, 1);
    CheckPublicKey(key);
    CheckPublicKey(signature);

    ReleaseFacts release{FieldOrEmpty(fields, 2), FieldOrEmpty(fields, 3), FieldOrEmpty(fields, 4)};
    if (!Verifies(release, installer.path(), signature, key))
        return 0;
    ReleaseFacts later = release;
    later.version += "1";
    FUZZ_CHECK(!Verifies(later, installer.path(), signature, key));
    return 0;
}
