#pragma once

#include <optional>
#include <string>

// The user's folders, by the platform's rules. Paths use the native separator and
// carry no trailing separator.

// The roaming application-data folder ("appdata"): APPDATA when it is set; otherwise
// the platform's user-data folder.
std::string AppDataFolder();

// The temporary folder ("TMP"): TMP when it is set; otherwise a folder of the user's
// own where the platform has one (XDG_RUNTIME_DIR, else XDG_CACHE_HOME or ~/.cache),
// never one shared with other users. Nothing when TMP is set but empty, or when the
// platform has no fallback (Windows, where TMP is the user's own).
std::optional<std::string> TempFolder();

// The folder of per-user configuration files (not used on Windows, where the settings
// live in the registry).
std::string ConfigFolder();
