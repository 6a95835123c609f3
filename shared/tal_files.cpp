#include "tal_files.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_os.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw InOutError(what + " \"" + path + "\": " + tal_os::ErrorText(error != 0 ? error : EIO));
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(tal_os::ToPath(path), error))
        return std::nullopt;
    errno = 0;
    FileHandle file(tal_os::OpenFile(path, "rb"), &std::fclose);
    if (!file)
        Fail("Unable to open", path, errno);
    std::string content;
    char buffer[8192];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, got);
    if (std::ferror(file.get()))
        Fail("Unable to read", path, errno);
    return content;
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
    std::string temporary = path + ".tmp";
    errno = 0;
    FileHandle file(tal_os::OpenFile(temporary, "wb"), &std::fclose);
    if (!file)
        Fail("Unable to create", temporary, errno);
    bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    int error = written ? tal_os::FlushToDisk(file.get()) : errno;
    if (std::fclose(file.release()) != 0 && error == 0)
        error = errno;
    std::error_code renameError;
    if (written && error == 0)
        std::filesystem::rename(tal_os::ToPath(temporary), tal_os::ToPath(path), renameError);
    if (!written || error != 0 || renameError) {
        std::error_code ignored;
        std::filesystem::remove(tal_os::ToPath(temporary), ignored);
        Fail("Unable to write", path, error != 0 ? error : renameError.value());
    }
}

bool MakeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(tal_os::ToPath(path), error);
    return std::filesystem::is_directory(tal_os::ToPath(path), error);
}

bool FolderExists(const std::string& path) {
    std::string trimmed(TrimBlanks(path));
    std::error_code error;
    return !trimmed.empty() && std::filesystem::is_directory(tal_os::ToPath(path), error);
}
