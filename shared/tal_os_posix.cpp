#include "tal_os.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace tal_os {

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
