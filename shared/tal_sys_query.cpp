#include "tal_sys.h"

#include "tal_os.h"

#include <optional>

namespace {

std::optional<std::string>& AppNameOverride() {
    static std::optional<std::string> name;
    return name;
}

// The file name without folder and without its last extension.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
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
