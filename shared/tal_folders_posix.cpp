#include "tal_folders.h"

#include "tal_os.h"

namespace {

std::string NonEmptyEnv(const char* name) {
    return tal_os::GetEnv(name).value_or("");
}

// An XDG folder: its variable when set, else `fallback` below the home folder.
std::string XdgFolder(const char* variable, const char* fallback) {
    std::string folder = NonEmptyEnv(variable);
    if (!folder.empty())
        return folder;
    return NonEmptyEnv("HOME") + "/" + fallback;
}

} // namespace

std::string AppDataFolder() {
    if (auto appData = tal_os::GetEnv("APPDATA"))
        return *appData;
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::string> TempFolder() {
    if (auto tmp = tal_os::GetEnv("TMP")) {
        if (tmp->empty())
            return std::nullopt;
        return *tmp;
    }
    // The shared /tmp would let the first user to make a folder there own everyone's.
    std::string runtime = NonEmptyEnv("XDG_RUNTIME_DIR");
    return runtime.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : runtime;
}

std::string ConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}
