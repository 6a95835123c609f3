#include "tal_sign.h"

// A build without signature checks: no key can be read and no signature matches, so no
// downloaded installer is ever trusted.

namespace {

[[noreturn]] void Unsupported() {
    throw SignatureError("This build of the program cannot check signatures");
}

} // namespace

PublicKey PublicKeyFromText(std::string_view /*text*/) {
    Unsupported();
}

void VerifyReleaseSignature(const ReleaseFacts& /*release*/, const std::string& /*installer*/,
                            std::string_view /*signature*/, std::string_view /*publicKey*/) {
    Unsupported();
}
