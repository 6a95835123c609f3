/*
 * Whole-file reads and atomic writes over UTF-8 paths, with each failure raised as an InOutError
 * whose message names the path and the system's reason. WriteFileAtomically resolves a symbolic
 * link to its target and writes to a uniquely named temporary file beside it. It then flushes that
 * file and renames it over the target, and removes the temporary file if any step fails.
 */
#include "tal_files.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_os.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// An error code of zero, meaning no reason was recorded, is reported as EIO, so the message always
// carries a reason.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    std::string reason = error == tal_os::kNotRegularFile
                             ? "it is not a regular file"
                             : tal_os::ErrorText(error != 0 ? error : EIO);
    throw InOutError(what + " \"" + path + "\": " + reason);
}

// A file of a new name beside `path`, created for writing; its name goes to `name`.
FileHandle CreateTemporaryBeside(const std::string& path, std::string& name) {
    // Seeded once per thread, so writers on different threads draw independent names.
    thread_local std::mt19937_64 draw{std::random_device{}()};
    while (true) {
        name = path + "." + std::to_string(draw() % 1'000'000'000) + ".tmp";
        int error = 0;
        FileHandle file(tal_os::CreateNewFile(name, error), &std::fclose);
        if (file)
            return file;
        // A name that already exists just draws again; any other creation error is raised.
        if (error != EEXIST)
            Fail("Unable to create", name, error);
    }
}

} // namespace

std::string FileBehindLink(const std::string& path) {
    constexpr int kMostLinks = 40; // as the system itself follows at most
    std::filesystem::path file = tal_os::ToPath(path);
    std::error_code error;
    // A path that is not a link, or whose check fails, is returned unchanged and not normalized.
    if (!std::filesystem::is_symlink(file, error))
        return path;
    for (int link = 0; link < kMostLinks && std::filesystem::is_symlink(file, error); ++link) {
        std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error)
            break;
        // A relative target is resolved against the link's own folder; for example, /a/b linking
        // to ../c gives /a/../c, which is normalized to /c at the end.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return tal_os::FromPath(file.lexically_normal());
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t mostBytes) {
    std::error_code error;
    if (!std::filesystem::exists(tal_os::ToPath(path), error))
        return std::nullopt;
    int openError = 0;
    FileHandle file(tal_os::OpenRegularFile(path, openError), &std::fclose);
    if (!file)
        Fail("Unable to open", path, openError);
    std::string content;
    char buffer[8192];
    size_t got = 0;
    // errno is cleared so that a read error seen after the loop carries this read's cause.
    errno = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        content.append(buffer, got);
        // The limit is checked while reading, so an oversized file is rejected after at most one
        // buffer past mostBytes.
        if (content.size() > mostBytes)
            throw InOutError("Unable to read \"" + path + "\": it is larger than " +
                             std::to_string(mostBytes) + " bytes");
    }
    if (std::ferror(file.get()))
        Fail("Unable to read", path, errno);
    return content;
}

void WriteFileAtomically(const std::string& linkOrPath, std::string_view content) {
    const std::string path = FileBehindLink(linkOrPath);
    std::string temporary;
    FileHandle file = CreateTemporaryBeside(path, temporary);
    // The existing file's permissions are copied onto the temporary file before any content is
    // written.
    tal_os::CopyFileMode(path, file.get());
    errno = 0;
    bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    // The first error among the write, the flush and the close is kept; a later close error does
    // not replace it.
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
    // Success is judged by the folder existing afterwards, so a folder that was already there also
    // gives true.
    return std::filesystem::is_directory(tal_os::ToPath(path), error);
}

bool FolderExists(const std::string& path) {
    std::string trimmed(TrimBlanks(path));
    std::error_code error;
    return !trimmed.empty() && std::filesystem::is_directory(tal_os::ToPath(path), error);
}
