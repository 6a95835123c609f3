/*
 * Lists the folders in which bundled documents are looked for, and finds the first of them that
 * holds a given file.
 */
#include "tal_docs.h"

#include "build_config.h"
#include "tal_os.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> DocumentFolders() {
    std::vector<std::string> folders;
    std::error_code error;
    fs::path working = fs::current_path(error);
    // A working folder that cannot be determined is left out rather than failing the whole list.
    if (!error)
        folders.push_back(tal_os::FromPath(working));
    fs::path program = tal_os::ToPath(tal_os::ExecutablePath()).parent_path();
    folders.push_back(tal_os::FromPath(program));
    folders.push_back(tal_os::FromPath(program / TRAYLOFT_DATA_DIR_FROM_PROGRAM));
    folders.push_back(TRAYLOFT_DATA_DIR);
    return folders;
}

std::optional<std::string> FindDocument(const std::string& name,
                                        const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        fs::path candidate = tal_os::ToPath(folder) / tal_os::ToPath(name);
        std::error_code error;
        // An error, such as a folder without access, counts as not found, and the search moves on
        // to the next folder.
        if (fs::is_regular_file(candidate, error))
            return tal_os::FromPath(candidate);
    }
    return std::nullopt;
}
