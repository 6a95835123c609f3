/*
 * Creates the work folder with access for its owner only, or accepts an existing one, and refuses
 * it by throwing InOutError unless it is a real folder owned by the effective user and closed to
 * group and others. CreateNewFile replaces a file in that folder with a new one, returning nullptr
 * with errno set on failure.
 */
#include "tal_workfolder.h"

#include "tal_except.h"
#include "tal_os.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Refuse(const std::string& folder, const std::string& why) {
    throw InOutError("The work folder \"" + folder + "\" " + why);
}

} // namespace

void MakePrivateFolder(const std::string& folder) {
    // lstat rather than stat, so a link at the path is seen as a link and refused.
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        Refuse(folder, "cannot be created: " + tal_os::ErrorText(errno));
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        Refuse(folder, "cannot be read: " + tal_os::ErrorText(errno));
    if (S_ISLNK(info.st_mode))
        Refuse(folder, "is a link, not a folder");
    if (!S_ISDIR(info.st_mode))
        Refuse(folder, "is not a folder");
    if (info.st_uid != geteuid())
        Refuse(folder, "belongs to another user");
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        Refuse(folder, "is open to other users");
}

std::FILE* CreateNewFile(const std::string& path) {
    // The old file is removed first so O_EXCL can succeed; O_NOFOLLOW still refuses a link put
    // back in between.
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return nullptr;
    int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        // close may overwrite errno, so the fdopen error is saved and restored for the caller.
        int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}
