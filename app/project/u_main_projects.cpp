/*
 * Checks a name typed for a new project against fixed rules in a fixed order: blank, too long, a
 * reserved device name, characters not allowed, then a project file already in the folder.
 * CheckNewProjectName returns the first problem it finds, and NameProblemText turns that problem
 * into a message. Reserved names and existing files are compared ignoring ASCII letter case only.
 * Deleting refuses any path that is not a regular file.
 */
#include "u_main_projects.h"

#include "_common.h"
#include "tal_numtext.h"
#include "tal_os.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

// The 22 device names are compared whole. Because the lengths must match, "CON.txt" and "COM10"
// are not reserved.
constexpr std::array<std::string_view, 22> INVALIDNAMES = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Only a to z are changed, so bytes outside ASCII are compared as they are.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

} // namespace

std::string NameProblemText(NameProblem problem) {
    switch (problem) {
    case NameProblem::Blank:
    case NameProblem::BadCharacters:
        return "Invalid Project Name";
    case NameProblem::TooLong:
        return "Project Name is longer than " + std::to_string(kProjectNameLimit) + " characters";
    case NameProblem::Reserved:
        return "Reserved Name!";
    case NameProblem::Exists:
        return "This Project already exists";
    case NameProblem::None:
        break;
    }
    return "";
}

bool IsProjectNameChar(char c) {
    return c != '\0' && COM_FILECHARS.find(c) != std::string::npos;
}

bool IsReservedName(std::string_view name) {
    return std::any_of(INVALIDNAMES.begin(), INVALIDNAMES.end(),
                       [&](std::string_view reserved) { return SameIgnoringCase(name, reserved); });
}

bool HasOnlyNameChars(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsProjectNameChar);
}

// The order decides which problem is reported. "   " is Blank rather than BadCharacters, and a
// 70-character name with bad characters is TooLong.
NameProblem CheckNewProjectName(const std::string& folder, const std::string& name) {
    if (TrimBlanks(name).empty())
        return NameProblem::Blank;
    // size() counts bytes, so a name with multibyte characters reaches the limit sooner.
    if (name.size() > kProjectNameLimit)
        return NameProblem::TooLong;
    if (IsReservedName(name))
        return NameProblem::Reserved;
    if (!HasOnlyNameChars(name))
        return NameProblem::BadCharacters;
    if (ProjectFileExists(folder, name))
        return NameProblem::Exists;
    return NameProblem::None;
}

bool ProjectFileExists(const std::string& folder, const std::string& name) {
    std::error_code error;
    std::string wanted = name + ".dat";
    // With the error_code overload, an unreadable folder yields no entries, so the result is false
    // rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(tal_os::ToPath(folder), error))
        if (SameIgnoringCase(tal_os::FromPath(entry.path().filename()), wanted))
            return true;
    return false;
}

bool DeleteProjectFile(const std::string& path) {
    std::error_code error;
    // Never a folder that merely carries a project's name.
    if (!std::filesystem::is_regular_file(tal_os::ToPath(path), error))
        return false;
    // remove returns false when nothing was removed.
    return std::filesystem::remove(tal_os::ToPath(path), error) && !error;
}
