#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

// The operating-system layer: one source file per platform implements it.
// All texts are UTF-8.
namespace tal_os {

// The full path of the running program file.
std::string ExecutablePath();

// The separator of folders in a path: "\" on Windows, "/" elsewhere.
char PathSeparator();

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> GetEnv(const std::string& name);

// Sets an environment variable for this process (tests and seams use it).
void SetEnv(const std::string& name, const std::string& value);

// A filesystem path from UTF-8 text, and back. Always use these with std::filesystem:
// on Windows a path made from a plain std::string would read it in the ANSI code page.
std::filesystem::path ToPath(const std::string& utf8);
std::string FromPath(const std::filesystem::path& path);

// std::fopen for a UTF-8 path.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The error number of OpenRegularFile for a path that names no regular file.
inline constexpr int kNotRegularFile = -1;

// Opens an existing regular file for reading (binary). Nothing when that fails, with
// the error number in `error`: kNotRegularFile for a folder, a device or a pipe, which
// is refused without waiting for a writer.
std::FILE* OpenRegularFile(const std::string& path, int& error);

// Creates a file that is not there yet and opens it for writing (binary). Nothing when
// that fails, with the error number in `error` (EEXIST when a file of that name exists).
std::FILE* CreateNewFile(const std::string& path, int& error);

// Gives `file` the permissions of the file at `model`, where files carry them and
// `model` exists. Windows marks only read-only files, and those cannot be replaced.
void CopyFileMode(const std::string& model, std::FILE* file);

// Writes what the C library buffers and asks the system to put it on the disk.
// Returns 0, or the error number of the failure.
int FlushToDisk(std::FILE* file);

// The text of an error number, in the system's words.
std::string ErrorText(int error);

} // namespace tal_os
