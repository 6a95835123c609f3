/*
 * Turns a project named on the command line into the path of its file and its name, and reads that
 * file's first record. Both the extension test and the folder test accept either '/' or the
 * platform's own separator, and the extension is compared without regard to letter case.
 */
#include "u_packet_source.h"

#include "tal_except.h"
#include "tal_files.h"
#include "tal_os.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr std::string_view kExtension = ".dat";

bool EndsWithExtension(const std::string& text) {
    if (text.size() < kExtension.size())
        return false;
    return std::equal(
        kExtension.begin(), kExtension.end(), text.end() - kExtension.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsSeparator(char c) {
    return c == '/' || c == tal_os::PathSeparator();
}

} // namespace

std::string ProjectPathOf(const std::string& project, const std::string& dataFolder) {
    // A bare name such as "shelf" goes to the data folder; "shelf.DAT" or "sub/shelf" is taken as
    // the path as typed.
    if (EndsWithExtension(project) || std::any_of(project.begin(), project.end(), IsSeparator))
        return project;
    return ProjectFilePath(dataFolder, project);
}

std::string ProjectNameOf(const std::string& path) {
    auto separator = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    // separator.base() points just past the last separator, or at the start when there is none, so
    // "a/b.dat" yields "b" once the extension is cut.
    std::string name(separator.base(), path.end());
    if (EndsWithExtension(name))
        name.resize(name.size() - kExtension.size());
    return name;
}

COM_BINREC ReadProjectRecord(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        throw InOutError("Project file not found: " + path);
    if (bytes->size() < COM_RECSIZE)
        throw InOutError("Project file is shorter than one record: " + path);
    RecordBytes record{};
    std::copy_n(bytes->begin(), COM_RECSIZE, record.begin());
    return DecodeRecord(record);
}
