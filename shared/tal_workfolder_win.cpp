/*
 * Creates or accepts the work folder and throws InOutError unless it is a real folder, not a
 * reparse point, owned by the process user or by the token's default owner. CreateNewFile deletes
 * any old file at the path, creates it anew for exclusive writing and wraps the handle in a CRT
 * FILE. Its failures return nullptr with errno taken from the Windows error through ErrnoOf.
 */
#include "tal_workfolder.h"

#include "tal_except.h"
#include "tal_utf16.h"

#include <aclapi.h>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <vector>
#include <windows.h>

// TMP is the user's own folder on Windows, and what is made inside it inherits its
// access list; so the folder is checked to be a real folder that the user owns.

using tal_utf16::Wide;

namespace {

[[noreturn]] void Refuse(const std::string& folder, const std::string& why) {
    throw InOutError("The work folder \"" + folder + "\" " + why);
}

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

// The token information of this process of the class `kind`.
std::vector<unsigned char> TokenInformation(TOKEN_INFORMATION_CLASS kind) {
    HANDLE token = nullptr;
    // Any failure yields an empty vector, which IsUsersOwn treats as no match.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    Handle closer(token, &CloseHandle);
    DWORD size = 0;
    // This first call, with no buffer, only reports the size needed; its failure is expected and
    // ignored.
    GetTokenInformation(token, kind, nullptr, 0, &size);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetTokenInformation(token, kind, data.data(), size, &size))
        return {};
    return data;
}

// Whether `owner` is the user, or the owner that the user's new files are given (the
// administrators of an elevated program).
bool IsUsersOwn(PSID owner) {
    std::vector<unsigned char> user = TokenInformation(TokenUser);
    std::vector<unsigned char> defaultOwner = TokenInformation(TokenOwner);
    return (!user.empty() &&
            EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid)) ||
           (!defaultOwner.empty() &&
            EqualSid(owner, reinterpret_cast<TOKEN_OWNER*>(defaultOwner.data())->Owner));
}

// Only existence, access and not-found errors keep a meaning; every other code becomes EIO.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    default:
        return EIO;
    }
}

} // namespace

void MakePrivateFolder(const std::string& folder) {
    std::wstring wide = Wide(folder);
    // With no security attributes the folder inherits the access list of its parent.
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        Refuse(folder, "cannot be created");
    // Backup semantics are required to open a folder, and opening the reparse point itself lets a
    // link show its reparse attribute.
    Handle handle(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                  &CloseHandle);
    if (handle.get() == INVALID_HANDLE_VALUE) {
        // Released so the deleter never calls CloseHandle on INVALID_HANDLE_VALUE.
        handle.release();
        Refuse(folder, "cannot be read");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info))
        Refuse(folder, "cannot be read");
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        Refuse(folder, "is a link, not a folder");
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        Refuse(folder, "is not a folder");
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // owner points into descriptor, so it is compared before descriptor is freed.
    if (GetSecurityInfo(handle.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        Refuse(folder, "has an owner that cannot be read");
    bool own = IsUsersOwn(owner);
    LocalFree(descriptor);
    if (!own)
        Refuse(folder, "belongs to another user");
}

std::FILE* CreateNewFile(const std::string& path) {
    std::wstring wide = Wide(path);
    // Deleting a link deletes the link itself, never what it points to.
    if (!DeleteFileW(wide.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        errno = ErrnoOf(GetLastError());
        return nullptr;
    }
    // CREATE_NEW fails if a file reappears after the delete; share mode 0 keeps others out while
    // it is open.
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return nullptr;
    }
    // On success the CRT descriptor owns the handle, so the handle is closed here only on failure.
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (descriptor < 0) {
        CloseHandle(handle);
        errno = EIO;
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    // Closing the descriptor also closes the Windows handle it owns.
    if (file == nullptr)
        _close(descriptor);
    return file;
}
