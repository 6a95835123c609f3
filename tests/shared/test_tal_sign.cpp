/*
 * Tests that VerifyReleaseSignature accepts an installer only with a signature made by the given
 * key over the application name, version, installer name and installer bytes together, and throws
 * SignatureError for anything else. The fixture writes the installer into a fresh folder in SetUp,
 * while its members, the signature among them, are built before that from the same content.
 * PublicKeyFromText is tested for reading a 32-byte key given as hex or base64.
 */
#include "build_config.h"
#include "isolated_env.h"
#include "tal_files.h"
#include "tal_sign.h"
#include "test_signing.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

class ReleaseSignature : public testing::Test {
protected:
    void SetUp() override {
        file = FreshFolder("signature") + "/setup.exe";
        WriteFileAtomically(file, content);
    }

    void Verify(const std::string& signature, const std::string& key) {
        VerifyReleaseSignature(release, file, signature, key);
    }

    // The s suffix keeps the embedded zero byte, so the installer's bytes go past it.
    std::string content = "MZ\0\r\n installer bytes"s;
    std::string file;
    ReleaseFacts release{"Shelf", "4.27.0.0", "setup.exe"};
    TestSigner signer;
    // Members are built in declaration order, so content and signer are ready before this
    // signature is made from them.
    std::string signature = signer.SignRelease("Shelf", "4.27.0.0", "setup.exe", content);
};

} // namespace

// The key may be given as base64 or hex, and whitespace around the signature is ignored.
TEST_F(ReleaseSignature, TheSignersSignatureOfTheReleaseMatches) {
    EXPECT_NO_THROW(Verify(signature, signer.PublicKeyBase64()));
    EXPECT_NO_THROW(Verify(signature, signer.PublicKeyHex()));
    EXPECT_NO_THROW(Verify(" " + signature + "\t", signer.PublicKeyBase64()));
}

// Each entry changes one thing that the signature covers, or breaks its encoding or length; the
// last check uses a right signature with another signer's key.
TEST_F(ReleaseSignature, AnythingElseIsRefused) {
    TestSigner stranger;
    const std::pair<const char*, std::string> signatures[] = {
        {"other bytes", signer.SignRelease("Shelf", "4.27.0.0", "setup.exe", content + "!")},
        {"older release", signer.SignRelease("Shelf", "4.26.0.0", "setup.exe", content)},
        {"other application", signer.SignRelease("Drawer", "4.27.0.0", "setup.exe", content)},
        {"other installer name", signer.SignRelease("Shelf", "4.27.0.0", "old.exe", content)},
        {"bytes alone", signer.Sign(content)},
        {"other signer", stranger.SignRelease("Shelf", "4.27.0.0", "setup.exe", content)},
        {"none", ""},
        {"not base64", "not base64!"},
        {"too short", signature.substr(0, 40)},
        {"trailing text", signature + "AAAA"},
    };
    for (const auto& [why, wrong] : signatures)
        EXPECT_THROW(Verify(wrong, signer.PublicKeyBase64()), SignatureError) << why;
    EXPECT_THROW(Verify(signature, stranger.PublicKeyBase64()), SignatureError);
}

// An unreadable installer makes verification throw, though not necessarily a SignatureError.
TEST_F(ReleaseSignature, AMissingInstallerCannotBeRead) {
    file += ".missing";
    EXPECT_ANY_THROW(Verify(signature, signer.PublicKeyBase64()));
}

// Hex and base64 of the same key must give the same key; each listed text, not 32 bytes in either
// form, is refused.
TEST(PublicKeyFromText, ReadsHexOrBase64OfThirtyTwoBytes) {
    TestSigner signer;
    EXPECT_EQ(PublicKeyFromText(signer.PublicKeyHex()),
              PublicKeyFromText(signer.PublicKeyBase64()));
    for (const char* text : {"", "abc", "SBESTNj1u/0fKwzd5Xn0lJG2AUj2WKfiEDQVPkSd",
                             "SBESTNj1u/0fKwzd5Xn0lJG2AUj2WKfiEDQVPkSdYkgAAAA=",
                             // A byte above 127 in place of a "/" of a key.
                             "SBESTNj1u\xff"
                             "0fKwzd5Xn0lJG2AUj2WKfiEDQVPkSdYkg="})
        EXPECT_THROW(PublicKeyFromText(text), SignatureError) << text;
}

TEST(PublicKeyFromText, TheMakersKeyIsAPublicKey) {
    // The key built into the application must parse as a public key.
    EXPECT_NO_THROW(PublicKeyFromText(TRAYLOFT_UPDATE_PUBLIC_KEY));
}
