#include "tal_privs.h"

#include "tal_ctrls.h"
#include "tal_error.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_http.h"
#include "tal_msgbox.h"
#include "tal_os.h"
#include "tal_sign.h"
#include "tal_sys.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

const std::string UNIT = "tal_privs";

// Where the running version text comes from; without a source, GetAppVersion.
std::function<std::string()>& VersionSource() {
    static std::function<std::string()> source;
    return source;
}

std::string RunningVersionText() {
    if (VersionSource())
        return VersionSource()();
    return GetAppVersion();
}

// The running version as InitAll read it.
VersionNumbers runningVersion{};

// Shows the "Possible Bug?" box and logs `message` twice.
void ReportTwice(const std::string& aSect, const std::string& message) {
    CustomErr(UNIT, aSect, message);
    LogError(UNIT, aSect, message, false);
}

void SetCaption(std::string* aMenuItem, const std::string& caption) {
    if (aMenuItem != nullptr)
        *aMenuItem = caption;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(tal_os::ToPath(path), ignored);
}

long long ReadField(std::string_view field) {
    // A leading "+" is read as the integer reading of the version text allows it.
    std::string_view digits = field;
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw ConvertError("\"" + std::string(field) + "\" is an invalid integer");
    return value;
}

std::string NormalisedText(const VersionNumbers& version) {
    std::string text;
    for (long long field : version) {
        if (!text.empty())
            text += '.';
        text += std::to_string(field + 10000).substr(1, 5);
    }
    return text;
}

// The label of the first InitAll step that fails, or nothing when all succeed.
std::optional<std::string> FirstFailedStep(std::string* aMenuItem) {
    if (aMenuItem == nullptr)
        return "MenuItem initialization fault";
    aMenuItem->clear();

    ThisApp = AppName();
    if (ThisApp.empty())
        return "Application name is unknown";

    try {
        runningVersion = ReadVersion(RunningVersionText());
        ThisVer = NormalisedText(runningVersion);
    } catch (const std::exception&) {
        return "Version Control calculation failed";
    }

    std::optional<std::string> tmp = TempFolder();
    if (!tmp)
        return "TMP Environment variable not found";
    const char sep = tal_os::PathSeparator();
    TempFld = *tmp + sep + "Tallowmere" + sep + ThisApp + sep;
    return std::nullopt;
}

// The lines of a text file; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    try {
        std::optional<std::string> content = ReadWholeFile(path);
        if (!content)
            return std::nullopt;
        return SplitLogLines(*content);
    } catch (const InOutError&) {
        return std::nullopt;
    }
}

std::optional<VersionNumbers> ReadVersionOrNothing(std::string_view text) {
    try {
        return ReadVersion(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

// Reads the downloaded information file into RepoVer, RepoIns and RepoSig. Returns the
// published version, or nothing when the file is of no use; a file with too few lines or
// an unsafe installer name is reported, an unreadable file or version is not.
std::optional<VersionNumbers> ReadInformationFile() {
    const std::string unprocessable = "Unable to process Downloaded Version Control Info";
    std::optional<std::vector<std::string>> lines = ReadLines(TempVer);
    if (!lines)
        return std::nullopt;
    if (lines->size() < 2) {
        ReportTwice("FindUpdate", unprocessable);
        return std::nullopt;
    }
    std::optional<VersionNumbers> published = ReadVersionOrNothing((*lines)[0]);
    if (!published)
        return std::nullopt;
    RepoVer = NormalisedText(*published);
    if (!IsPlainFileName((*lines)[1])) {
        ReportTwice("FindUpdate", unprocessable);
        return std::nullopt;
    }
    RepoIns = (*lines)[1];
    RepoSig = lines->size() > 2 ? (*lines)[2] : "";
    return published;
}

} // namespace

void SetVersionSource(std::function<std::string()> source) {
    VersionSource() = std::move(source);
}

void CustomErr(const std::string& aUnit, const std::string& aSect, const std::string& aErr) {
    LogError(aUnit, aSect, aErr, false);
    ShowMessageBox(BoxKind::Warning, "Possible Bug?", aErr + std::string(ErrIgnore));
}

bool InitAll(std::string* aMenuItem) {
    std::optional<std::string> failedStep = FirstFailedStep(aMenuItem);
    if (!failedStep)
        return true;
    ReportTwice("InitAll", *failedStep);
    return false;
}

bool FindUpdate(std::string* aMenuItem, bool UserAsked) {
    if (!MakeFolders(TempFld)) {
        ReportTwice("FindUpdate", "Unable to allocate Temp Folder");
        return false;
    }
    URL = URL_PFX + ThisApp + URL_SFX + ThisApp + ".txt";
    TempVer = TempFld + ThisApp + ".txt";
    try {
        DownloadToFile(URL, TempVer);
    } catch (const std::exception&) {
        CustomErr(UNIT, "FindUpdate", "Unable to Fetch Version Control Info");
        LogError(UNIT, "FindUpdate", "SimpleGet.URL failure: Unable to Fetch Version Control Info",
                 false);
        return false;
    }
    std::optional<VersionNumbers> published = ReadInformationFile();
    RemoveQuietly(TempVer);
    if (!published)
        return false;
    bool newer = *published > runningVersion;
    SetCaption(aMenuItem, newer ? MENU_UPDATE : UserAsked ? MENU_CURRENT : "");
    return newer;
}

bool ExecUpdate() {
    if (!IsPlainFileName(RepoIns))
        return false;
    URL = URL.substr(0, URL.find_last_of("/\\") + 1) + RepoIns;
    TempIns = TempFld + RepoIns;
    try {
        DownloadToFile(URL, TempIns);
    } catch (const std::exception&) {
        RemoveQuietly(TempIns);
        return false;
    }
    try {
        VerifyFileSignature(TempIns, RepoSig, UPDATE_PUBLIC_KEY);
    } catch (const std::exception& error) {
        RemoveQuietly(TempIns);
        LogError(UNIT, "ExecUpdate",
                 std::string("Installer signature check failed: ") + error.what(), false);
        return false;
    }
    // Posix systems start only files marked executable; elsewhere this changes nothing. A
    // failure shows when the installer is started.
    std::error_code ignored;
    std::filesystem::permissions(tal_os::ToPath(TempIns),
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ignored);
    return true;
}

VersionNumbers ReadVersion(std::string_view aVersion) {
    VersionNumbers version{};
    for (long long& field : version) {
        size_t dot = aVersion.find('.');
        std::string_view text = aVersion.substr(0, dot);
        aVersion = dot == std::string_view::npos ? std::string_view() : aVersion.substr(dot + 1);
        field = ReadField(text);
    }
    return version;
}

std::string FmtVersion(const std::string& aVersion) {
    return NormalisedText(ReadVersion(aVersion));
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}
