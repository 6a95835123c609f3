#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes with UTF-8 paths.

// The bytes of a file; nothing when it does not exist. A file that exists but cannot
// be read raises InOutError.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces a file's content in one step: the bytes go to a temporary file beside it,
// reach the disk, and the temporary file is then renamed over the file. A failure
// raises InOutError and leaves the old file as it was.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Creates a folder with any missing parents; returns whether it exists afterwards.
bool MakeFolders(const std::string& path);

// Whether `path`, trimmed of blanks, names an existing folder.
bool FolderExists(const std::string& path);
