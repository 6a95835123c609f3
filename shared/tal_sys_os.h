#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the file and version queries of tal_sys need from the operating system. One
// source file per platform implements it. All texts are UTF-8.
namespace tal_sys_os {

// The read-only bit of a file's attribute word.
inline constexpr uint32_t ReadOnlyAttribute = 0x1;

// The names of the files (not the folders) directly inside `folder`, in the order the
// system lists them. Empty when the folder does not exist or cannot be read.
std::vector<std::string> FolderFileNames(const std::string& folder);

// A file name in the form in which the file system compares names: unchanged where
// names are case-sensitive. File masks are compared in this form too.
std::string ComparableFileName(const std::string& name);

// The file's attribute word, in which ReadOnlyAttribute is set when the file may not be
// written; nothing when the attributes cannot be read (a missing file, for one). Where
// files carry permissions instead, the file is read-only when its owner may not write it.
std::optional<uint32_t> FileAttributes(const std::string& path);

// The "FileVersion" string of the running program, or nothing when its version
// information cannot be read.
std::optional<std::string> ProgramFileVersion();

} // namespace tal_sys_os
