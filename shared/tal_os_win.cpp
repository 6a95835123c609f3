/*
 * Implements the operating-system layer for Windows. UTF-8 texts become UTF-16 for the wide
 * Windows and C runtime calls and come back as UTF-8. The calls that fill a buffer retry with a
 * larger one until the result fits, and the file functions report an error number even where the
 * runtime leaves errno at 0.
 */
#include "tal_os.h"

#include "tal_utf16.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

using tal_utf16::Narrow;
using tal_utf16::Wide;

namespace tal_os {

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        // A result as long as the buffer means the path was cut short: a 300-character path in the
        // 260-character buffer returns 260, so the buffer grows to 520 and the call is repeated.
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return "";
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2); // cut short: try a larger buffer
    }
}

char PathSeparator() {
    return '\\';
}

std::optional<std::string> GetEnv(const std::string& name) {
    const std::wstring wideName = Wide(name);
    std::wstring value(256, L'\0');
    while (true) {
        SetLastError(ERROR_SUCCESS); // an empty value gives 0 without setting an error
        // When the buffer is too small, the call returns the size it needs with the terminator: a
        // 300-character value returns 301, and the retry with 301 returns 300, which fits.
        DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                               static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
                return std::nullopt;
            // A zero length without that error is a variable set to an empty value.
            return std::string();
        }
        if (length < value.size()) {
            value.resize(length);
            return Narrow(value);
        }
        value.resize(length); // the size it needs, the terminating zero included
    }
}

void SetEnv(const std::string& name, const std::string& value) {
    SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str());
}

std::filesystem::path ToPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromPath(const std::filesystem::path& path) {
    std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

std::FILE* OpenRegularFile(const std::string& path, int& error) {
    errno = 0;
    std::FILE* file = _wfopen(Wide(path).c_str(), L"rb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
        return nullptr;
    }
    // Devices such as CON or a named pipe are no files on the disk.
    auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    // Only FILE_TYPE_DISK counts as regular; a console, a pipe or another character device is
    // refused.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        std::fclose(file);
        error = kNotRegularFile;
        return nullptr;
    }
    return file;
}

std::FILE* CreateNewFile(const std::string& path, int& error) {
    errno = 0;
    int descriptor = _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                            _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        // _wopen may leave errno at 0; EIO then stands for the failure, so the caller always gets
        // a nonzero number.
        error = errno != 0 ? errno : EIO;
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        error = errno != 0 ? errno : EIO;
        _close(descriptor);
    }
    return file;
}

void CopyFileMode(const std::string&, std::FILE*) {}

int FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0)
        return errno;
    if (_commit(_fileno(file)) != 0)
        return errno;
    return 0;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

} // namespace tal_os
