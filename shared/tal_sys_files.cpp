/*
 * Lists files in folders by name patterns and formats the program's version. GetFileList splits
 * its folder list and calls ListFolderFiles for each folder, which normalises masks and names,
 * matches them with a backtracking wildcard matcher, optionally drops read-only files and strips
 * the last extension. FormatAppVersion shapes version text into four fields.
 */
#include "tal_sys.h"

#include "tal_numtext.h"
#include "tal_os.h"
#include "tal_sys_os.h"

#include <algorithm>

namespace {

// The parts of `text` between the separators, empty parts included.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // When no separator is left, end is npos and substr takes the rest; "a;;b" gives a, an
        // empty part and b, and empty text gives one empty part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// The number of bytes of the UTF-8 character that starts at `at`.
size_t CharLength(std::string_view text, size_t at) {
    size_t end = at + 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so they are skipped to keep a character
    // whole.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

// True when `name` matches `mask`, in which * stands for any characters and ? for one.
bool MatchesMask(std::string_view name, std::string_view mask) {
    size_t n = 0;
    size_t m = 0;
    size_t maskAfterStar = std::string_view::npos; // where to resume after the last *
    size_t nameAtStar = 0;                         // the name's position the * covers up to
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            maskAfterStar = ++m;
            nameAtStar = n;
        } else if (m < mask.size() && mask[m] == '?') {
            n += CharLength(name, n);
            ++m;
        } else if (m < mask.size() && mask[m] == name[n]) {
            ++n;
            ++m;
        } else if (maskAfterStar != std::string_view::npos) {
            // On a mismatch after a *, the * takes one more character and matching restarts: "abd"
            // against "a*d" fails at b against d, then the * covers b and d matches d.
            nameAtStar += CharLength(name, nameAtStar); // let the * take one more character
            n = nameAtStar;
            m = maskAfterStar;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match nothing, so "a*" matches "a"; an empty name matches
    // only a mask made of stars or nothing.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    char separator = tal_os::PathSeparator();
    if (!folder.empty() && (folder.back() == separator || folder.back() == '/'))
        return folder + name;
    return folder + separator + name;
}

} // namespace

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& masks,
                                         bool skipReadOnly) {
    std::vector<std::string> patterns = SplitText(masks, ';');
    // Masks and file names both pass through ComparableFileName, so they are compared in the same
    // form.
    for (std::string& pattern : patterns)
        pattern = tal_sys_os::ComparableFileName(pattern);

    std::vector<std::string> names;
    for (const std::string& fileName : tal_sys_os::FolderFileNames(folder)) {
        std::string comparable = tal_sys_os::ComparableFileName(fileName);
        bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& mask) {
            return MatchesMask(comparable, mask);
        });
        if (!matches || (skipReadOnly && IsReadOnlyFile(PathInFolder(folder, fileName))))
            continue;
        names.push_back(WithoutLastExtension(fileName));
    }
    return names;
}

void GetFileList(const std::string& folders, const std::string& masks,
                 std::vector<std::string>& target, bool skipReadOnly) {
    // Earlier contents never remain, and empty entries in the folder list are skipped.
    target.clear();
    for (const std::string& folder : SplitText(folders, ';')) {
        if (folder.empty())
            continue;
        std::vector<std::string> names = ListFolderFiles(folder, masks, skipReadOnly);
        target.insert(target.end(), names.begin(), names.end());
    }
}

bool IsReadOnlyFile(const std::string& path) {
    std::optional<uint32_t> attributes = tal_sys_os::FileAttributes(path);
    return attributes && IsFlagSet(*attributes, tal_sys_os::ReadOnlyAttribute);
}

bool IsFlagSet(uint32_t flags, uint32_t mask) {
    return (flags & mask) == mask;
}

std::string WithoutLastExtension(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    // A dot at position 0 is kept, so ".profile" stays whole, while "a." gives "a".
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

std::string GetAppVersion() {
    return FormatAppVersion(tal_sys_os::ProgramFileVersion());
}

std::string FormatAppVersion(std::optional<std::string> fileVersion) {
    if (!fileVersion)
        return "Version unknown";
    std::string version = TrimBlanks(*fileVersion).empty() ? "0.0.0.0" : *fileVersion;
    std::vector<std::string> fields = SplitText(version, '.');
    // Missing fields become empty and count as 0, and fields past the fourth are dropped: "1.2"
    // gives 1.2.0000.0000.
    fields.resize(std::max<size_t>(fields.size(), 4));
    auto lastFour = [](const std::string& field) {
        std::string padded = "0000" + field;
        // The last four characters of the padded field: "206" gives 0206 and "12345" gives 2345.
        return padded.substr(padded.size() - 4);
    };
    return fields[0] + "." + fields[1] + "." + lastFour(fields[2]) + "." + lastFour(fields[3]);
}
