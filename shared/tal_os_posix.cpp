/*
 * Implements the operating-system layer for Linux. Paths are UTF-8 bytes already, so the
 * conversions pass them through. File opening works on descriptors, checking or creating the file
 * before wrapping it in a FILE stream.
 */
#include "tal_os.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tal_os {

// /proc/self/exe links to the running program; on error the error_code overload gives an empty
// path, so the result is "".
std::string ExecutablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

char PathSeparator() {
    return '/';
}

std::optional<std::string> GetEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

void SetEnv(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

std::filesystem::path ToPath(const std::string& utf8) {
    return utf8;
}

std::string FromPath(const std::filesystem::path& path) {
    return path.string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* OpenRegularFile(const std::string& path, int& error) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return nullptr;
    }
    struct stat status {};
    // fstat checks the descriptor, so the type tested is that of the file just opened, not of
    // whatever the name points to later.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = kNotRegularFile;
        close(descriptor);
        return nullptr;
    }
    // Once the file is known to be regular, blocking reads are restored.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        error = errno;
        close(descriptor);
    }
    return file;
}

std::FILE* CreateNewFile(const std::string& path, int& error) {
    // O_EXCL makes the call fail with EEXIST when the name exists, a symbolic link included, so no
    // existing file is reused; the umask narrows 0666.
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = errno;
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        error = errno;
        close(descriptor);
    }
    return file;
}

void CopyFileMode(const std::string& model, std::FILE* file) {
    struct stat status {};
    if (stat(model.c_str(), &status) == 0)
        fchmod(fileno(file), status.st_mode & 07777);
}

int FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0)
        return errno;
    if (fsync(fileno(file)) != 0)
        return errno;
    return 0;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

} // namespace tal_os
