/*
 * Builds the isolated folder tree the tests run in: a randomly named root below the system temp
 * folder, and below it one owner-only folder for each home, config, data, cache, runtime and temp
 * variable, which is pointed at that folder. FreshFolder then hands out empty work folders on
 * request.
 */
#include "isolated_env.h"

#include "tal_os.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Set by IsolateEnvironment; TestRoot and FreshFolder depend on it, so they must not run before
// it.
std::string root;
}

std::string IsolateEnvironment() {
    std::random_device random;
    fs::path base = fs::temp_directory_path() / ("trayloft-test-" + std::to_string(random()));
    fs::create_directories(base);
    root = base.string();
    for (const char* name :
         {"HOME", "USERPROFILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
          "XDG_RUNTIME_DIR", "APPDATA", "TMP", "TEMP", "TMPDIR"}) {
        fs::path folder = base / name;
        fs::create_directories(folder);
        // Replacing the permissions with owner_all leaves exactly 0700, as a folder of the user's
        // own would have.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        tal_os::SetEnv(name, folder.string());
    }
    IsolateRegistry();
    return root;
}

const std::string& TestRoot() {
    return root;
}

std::string FreshFolder(const std::string& name) {
    fs::path folder = fs::path(root) / "work" / name;
    // Removes any earlier folder first, so a name used again across tests still starts empty.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

void TouchFile(const std::string& path) {
    std::FILE* file = tal_os::OpenFile(path, "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot create " + path);
    std::fclose(file);
}
