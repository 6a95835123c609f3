#pragma once

#include <string>
#include <sys/types.h>

// Where the HTTPS client module of a Linux program lies, and whether it is safe to load:
// the module runs with the user's rights, so only the user or root may have put it there.

namespace tal_https_client {

// The module of the program file `program`, in the folder an installation (or the build)
// puts beside the program's folder. Raises DownloadError when `program` is not an
// absolute path, as when the program's own location could not be read: a module is never
// looked for relative to the working folder.
std::string ModulePathOf(const std::string& program);

// Raises DownloadError, saying why, unless the module `path` and its folder each belong
// to root or to the user `user`, and neither can be written by the group or by others.
void CheckModuleIsSafe(const std::string& path, uid_t user);

} // namespace tal_https_client
