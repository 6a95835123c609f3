#include "tal_sys_os.h"

#include "tal_os.h"
#include "tal_utf16.h"

#include <cwchar>
#include <iterator>
#include <memory>
#include <windows.h>

using tal_utf16::Narrow;
using tal_utf16::Wide;

namespace tal_sys_os {

static_assert(ReadOnlyAttribute == FILE_ATTRIBUTE_READONLY);

namespace {

// Closes a search handle of FindFirstFileExW.
struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};

// A string of the version information, such as "FileVersion", in the language the
// information lists first; nothing when it has no such string.
std::optional<std::string> VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT size = 0;
    Translation first{0x0409, 1200}; // US English, UTF-16, when the information names none
    if (VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translations), &size) &&
        size >= sizeof(Translation))
        first = translations[0];

    wchar_t block[64];
    std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\%ls", first.language,
                  first.codePage, name);
    wchar_t* text = nullptr;
    if (!VerQueryValueW(info.data(), block, reinterpret_cast<void**>(&text), &size) ||
        text == nullptr)
        return std::nullopt;
    return Narrow(std::wstring_view(text, size).substr(0, std::wcslen(text)));
}

} // namespace

std::vector<std::string> FolderFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::wstring pattern = Wide(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    std::unique_ptr<void, FindCloser> closer(search);
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(Narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    return names;
}

// Windows compares file names by their upper-case forms, whatever the user's language.
std::string ComparableFileName(const std::string& name) {
    std::wstring wide = Wide(name);
    if (wide.empty())
        return name;
    const int length = static_cast<int>(wide.size());
    std::wstring upper(wide.size(), L'\0');
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(), length, upper.data(),
                      length, nullptr, nullptr, 0) != length)
        return name;
    return Narrow(upper);
}

std::optional<uint32_t> FileAttributes(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return attributes;
}

// A version resource without a "FileVersion" string reads as an empty one.
std::optional<std::string> ProgramFileVersion() {
    const std::wstring program = Wide(tal_os::ExecutablePath());
    DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    if (size == 0)
        return std::nullopt;
    std::vector<BYTE> info(size);
    if (!GetFileVersionInfoW(program.c_str(), 0, size, info.data()))
        return std::nullopt;
    return VersionString(info, L"FileVersion").value_or("");
}

} // namespace tal_sys_os
