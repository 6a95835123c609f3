/*
 * Finds, checks and loads the HTTPS client module on Linux. Transfer loads it once through Load,
 * which derives the module's path from the program's own absolute path. Load refuses the module
 * unless it and its folder belong to root or the effective user and are closed to writes by group
 * and others, and only then opens it and looks up the transfer function.
 */
#include "tal_https_client_posix.h"
#include "tal_https_client.h"

#include "tal_http.h"
#include "tal_os.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    throw DownloadError("Unable to load the HTTPS client: " + why);
}

// stat follows links, so the owner and mode checked are those of the file a link leads to; mode
// 0775, for one, is refused for its group write bit.
void CheckOwnerAndMode(const std::string& path, uid_t user) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        Refuse("\"" + path + "\": " + tal_os::ErrorText(errno));
    if (info.st_uid != 0 && info.st_uid != user)
        Refuse("\"" + path + "\" belongs to another user");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        Refuse("\"" + path + "\" can be written by other users");
}

HttpsTransfer Load() {
    std::string path = tal_https_client::ModulePathOf(tal_os::ExecutablePath());
    tal_https_client::CheckModuleIsSafe(path, geteuid());
    // RTLD_NOW resolves every symbol at load, so a missing library fails here rather than during a
    // download; RTLD_LOCAL keeps libcurl's symbols away from other modules.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        Refuse(dlerror());
    void* transfer = dlsym(module, TRAYLOFT_HTTPS_TRANSFER_SYMBOL);
    if (transfer == nullptr)
        throw DownloadError(std::string("Unable to use the HTTPS client: ") + dlerror());
    return reinterpret_cast<HttpsTransfer>(transfer); // the module stays loaded
}

} // namespace

namespace tal_https_client {

std::string ModulePathOf(const std::string& program) {
    const std::filesystem::path file = tal_os::ToPath(program);
    if (program.empty())
        Refuse("the program's own location cannot be read");
    if (!file.is_absolute())
        Refuse("the program's own location \"" + program + "\" is not a full path");
    return tal_os::FromPath(
        (file.parent_path() / TRAYLOFT_HTTPS_MODULE_FROM_PROGRAM).lexically_normal());
}

void CheckModuleIsSafe(const std::string& path, uid_t user) {
    CheckOwnerAndMode(tal_os::FromPath(tal_os::ToPath(path).parent_path()), user);
    CheckOwnerAndMode(path, user);
}

HttpsTransfer Transfer() {
    static const HttpsTransfer transfer = Load(); // tried again after a failure
    return transfer;
}

} // namespace tal_https_client
