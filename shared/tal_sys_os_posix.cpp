/*
 * POSIX side of the file and version queries: folders are listed with opendir and readdir, names
 * are compared unchanged, the owner's write bit stands for the read-only attribute, and the
 * version comes from the build configuration.
 */
#include "tal_sys_os.h"

#include "build_config.h"

#include <dirent.h>
#include <sys/stat.h>

namespace tal_sys_os {

std::vector<std::string> FolderFileNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return names;
    while (const dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        struct stat status {};
        // stat follows links, so a link to a regular file is listed, while "." and ".." drop out
        // as folders; an entry that stat cannot read is skipped.
        if (stat((folder + "/" + name).c_str(), &status) == 0 && S_ISREG(status.st_mode))
            names.push_back(std::move(name));
    }
    closedir(listing);
    return names;
}

std::string ComparableFileName(const std::string& name) {
    return name;
}

std::optional<uint32_t> FileAttributes(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Only the owner's write bit counts: mode 0444 gives ReadOnlyAttribute and 0644 gives 0.
    return (status.st_mode & S_IWUSR) == 0 ? ReadOnlyAttribute : 0;
}

// Without version resources, the program carries its version from the build.
std::optional<std::string> ProgramFileVersion() {
    return TRAYLOFT_FILE_VERSION;
}

} // namespace tal_sys_os
