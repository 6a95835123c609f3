#include "build_config.h"
#include "isolated_env.h"
#include "tal_files.h"
#include "tal_sign.h"
#include "test_signing.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

class FileSignature : public testing::Test {
protected:
    void SetUp() override {
        file = FreshFolder("signature") + "/setup.exe";
        WriteFileAtomically(file, content);
    }

    std::string content = "MZ\0\r\n installer bytes"s;
    std::string file;
    TestSigner signer;
};

} // namespace

TEST_F(FileSignature, TheSignersSignatureOfTheBytesMatches) {
    std::string signature = signer.Sign(content);
    EXPECT_NO_THROW(VerifyFileSignature(file, signature, signer.PublicKeyBase64()));
    EXPECT_NO_THROW(VerifyFileSignature(file, signature, signer.PublicKeyHex()));
    EXPECT_NO_THROW(VerifyFileSignature(file, " " + signature + "\t", signer.PublicKeyBase64()));
}

TEST_F(FileSignature, AnythingElseIsRefused) {
    TestSigner stranger;
    std::string signature = signer.Sign(content);
    const std::pair<const char*, std::string> signatures[] = {
        {"other bytes", signer.Sign(content + "!")},
        {"other signer", stranger.Sign(content)},
        {"none", ""},
        {"not base64", "not base64!"},
        {"too short", signature.substr(0, 40)},
        {"trailing text", signature + "AAAA"},
    };
    for (const auto& [why, wrong] : signatures)
        EXPECT_THROW(VerifyFileSignature(file, wrong, signer.PublicKeyBase64()), SignatureError)
            << why;
    EXPECT_THROW(VerifyFileSignature(file, signature, stranger.PublicKeyBase64()), SignatureError);
    EXPECT_THROW(VerifyFileSignature(file + ".missing", signature, signer.PublicKeyBase64()),
                 SignatureError);
}

TEST(PublicKeyFromText, ReadsHexOrBase64OfThirtyTwoBytes) {
    TestSigner signer;
    EXPECT_EQ(PublicKeyFromText(signer.PublicKeyHex()),
              PublicKeyFromText(signer.PublicKeyBase64()));
    for (const char* text : {"", "abc", "SBESTNj1u/0fKwzd5Xn0lJG2AUj2WKfiEDQVPkSd",
                             "SBESTNj1u/0fKwzd5Xn0lJG2AUj2WKfiEDQVPkSdYkgAAAA="})
        EXPECT_THROW(PublicKeyFromText(text), SignatureError) << text;
}

TEST(PublicKeyFromText, TheMakersKeyIsAPublicKey) {
    EXPECT_NO_THROW(PublicKeyFromText(TRAYLOFT_UPDATE_PUBLIC_KEY));
}
