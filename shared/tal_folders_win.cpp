#include "tal_folders.h"

#include "tal_os.h"

// APPDATA and TMP as the environment holds them; the program relies on nothing else.

std::string AppDataFolder() {
    // Unset, the folder is empty, so the paths below it start at the current drive's root.
    return tal_os::GetEnv("APPDATA").value_or("");
}

std::optional<std::string> TempFolder() {
    std::optional<std::string> tmp = tal_os::GetEnv("TMP");
    if (!tmp || tmp->empty())
        return std::nullopt;
    return tmp;
}

// Settings live in the registry; per-user files belong in the roaming folder.
std::string ConfigFolder() {
    return AppDataFolder();
}
