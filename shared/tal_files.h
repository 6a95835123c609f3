#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes with UTF-8 paths.

// The most bytes that ReadWholeFile reads unless told otherwise.
inline constexpr size_t kMostFileBytes = 64 * 1024 * 1024;

// The bytes of a file; nothing when it does not exist. A path that exists but is no
// regular file (a folder, a device, a pipe), a file of more than `mostBytes` bytes, and
// a file that cannot be read raise InOutError.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         size_t mostBytes = kMostFileBytes);

// The file that `path` names: the one a symbolic link points to (whether it exists or
// not), else `path` itself.
std::string FileBehindLink(const std::string& path);

// Replaces a file's content in one step: the bytes go to a temporary file of its own
// name beside it, reach the disk, and the temporary file is then renamed over the file,
// which keeps its permissions. A symbolic link stays a link: the file it points to is
// replaced, beside itself. A failure raises InOutError and leaves the old file as it
// was. Two writers at once never share a temporary file.
void WriteFileAtomically(const std::string& linkOrPath, std::string_view content);

// Creates a folder with any missing parents; returns whether it exists afterwards.
bool MakeFolders(const std::string& path);

// Whether `path`, trimmed of blanks, names an existing folder.
bool FolderExists(const std::string& path);
