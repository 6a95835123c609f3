#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The rules for project names and the project files of the data folder.

// The most characters of a new project's name. Its files (NAME.dat, and the packet's
// NAME.pdf and NAME.csv) stay far inside the 255 characters that a file name may have on
// every platform, and a data folder of ordinary depth keeps them within the 260 characters
// that Windows allows a whole path.
inline constexpr std::size_t kProjectNameLimit = 64;

// What is wrong with a name typed for a new project.
enum class NameProblem { None, Blank, TooLong, Reserved, BadCharacters, Exists };

// The message that answers a problem ("" for None).
std::string NameProblemText(NameProblem problem);

// Whether a typed character may go into a project name.
bool IsProjectNameChar(char c);

// The device names that Windows reserves (CON, PRN, AUX, NUL, COM1-9, LPT1-9), in any
// letter case.
bool IsReservedName(std::string_view name);

// Checks a new project's name, as typed, for the data folder `folder`.
NameProblem CheckNewProjectName(const std::string& folder, const std::string& name);

// Whether the folder holds the project file of `name` in any letter case.
bool ProjectFileExists(const std::string& folder, const std::string& name);

// Whether every character of a non-empty name may be typed into a project name.
bool HasOnlyNameChars(std::string_view name);

// Deletes a project file; false when that failed or `path` is no regular file.
bool DeleteProjectFile(const std::string& path);
