// The update information file: its first line is the published version, its second the
// installer's file name. Any text is read or refused with the program's own error, and a
// version read keeps its numbers when written and read again.

#include "fuzz_input.h"
#include "tal_error.h"
#include "tal_except.h"
#include "tal_privs.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<VersionNumbers> Read(std::string_view text) {
    try {
        return ReadVersion(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

std::string Written(const VersionNumbers& version) {
    std::string text;
    for (long long field : version)
        text += (text.empty() ? "" : ".") + std::to_string(field);
    return text;
}

void CheckVersion(const std::string& line) {
    std::optional<VersionNumbers> version = Read(line);
    if (!version)
        return;
    std::optional<VersionNumbers> reread = Read(Written(*version));
    FUZZ_CHECK(reread == version);
    // Fields from 0 to 9999 are written as four digits each; others are cut or signed
    // (and compared by their numbers, never by this text).
    if (std::all_of(version->begin(), version->end(),
                    [](long long field) { return field >= 0 && field <= 9999; }))
        FUZZ_CHECK(FmtVersion(line).size() == 4 * 4 + 3);
}

void CheckInstallerName(const std::string& line) {
    if (!IsPlainFileName(line))
        return;
    FUZZ_CHECK(line.find_first_of("/\\:") == std::string::npos);
    FUZZ_CHECK(line.find("..") == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines = SplitLogLines(InputText(data, size));
    if (lines.size() > 0)
        CheckVersion(lines[0]);
    if (lines.size() > 1)
        CheckInstallerName(lines[1]);
    return 0;
}
