/*
 * Gives the application's name: a name set by SetAppName wins, otherwise the executable's file
 * name without its folder and last extension.
 */
#include "tal_sys.h"

#include "tal_os.h"

#include <optional>

namespace {

std::optional<std::string>& AppNameOverride() {
    // Stays empty until SetAppName is first called.
    static std::optional<std::string> name;
    return name;
}

// The file name without folder and without its last extension.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return WithoutLastExtension(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace

std::string AppName() {
    if (AppNameOverride())
        return *AppNameOverride();
    return BaseName(tal_os::ExecutablePath());
}

void SetAppName(const std::string& name) {
    AppNameOverride() = name;
}
