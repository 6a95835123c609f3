#include "tal_https_client.h"

#include "tal_http.h"
#include "tal_os.h"

#include <dlfcn.h>

#include <string>

namespace {

// The module beside the program: in the library folder of an installed program, and in
// the build's module folder while built.
std::string ModulePath() {
    const auto program = tal_os::ToPath(tal_os::ExecutablePath()).parent_path();
    return tal_os::FromPath(program / TRAYLOFT_HTTPS_MODULE_FROM_PROGRAM);
}

HttpsTransfer Load() {
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        throw DownloadError(std::string("Unable to load the HTTPS client: ") + dlerror());
    void* transfer = dlsym(module, TRAYLOFT_HTTPS_TRANSFER_SYMBOL);
    if (transfer == nullptr)
        throw DownloadError(std::string("Unable to use the HTTPS client: ") + dlerror());
    return reinterpret_cast<HttpsTransfer>(transfer); // the module stays loaded
}

} // namespace

namespace tal_https_client {

HttpsTransfer Transfer() {
    static const HttpsTransfer transfer = Load(); // tried again after a failure
    return transfer;
}

} // namespace tal_https_client
