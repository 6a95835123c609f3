#include "tal_privs.h"

#include "tal_error.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_msgbox.h"
#include "tal_os.h"
#include "tal_sign.h"
#include "tal_sys.h"
#include "tal_workfolder.h"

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

// The four fields, each turned into text by `field`, joined by ".".
template <typename FieldText>
std::string JoinFields(const VersionNumbers& version, FieldText field) {
    std::string text;
    for (long long value : version) {
        if (!text.empty())
            text += '.';
        text += field(value);
    }
    return text;
}

// The label of the first InitAll step that fails, or nothing when all succeed: `query`
// then names the running program, its version and its work folder.
std::optional<std::string> FirstFailedStep(std::string* aMenuItem, UpdateQuery& query) {
    if (aMenuItem == nullptr)
        return "MenuItem initialization fault";
    aMenuItem->clear();

    query.appName = AppName();
    if (query.appName.empty())
        return "Application name is unknown";

    try {
        query.runningVersion = ReadVersion(RunningVersionText());
    } catch (const std::exception&) {
        return "Version Control calculation failed";
    }

    std::optional<std::string> tmp = TempFolder();
    if (!tmp)
        return "TMP Environment variable not found";
    const char sep = tal_os::PathSeparator();
    query.workFolder = *tmp + sep + "Tallowmere" + sep + query.appName + sep;
    return std::nullopt;
}

// Where the information file of `query.appName` is published, and where it is downloaded.
void AddInformationFile(UpdateQuery& query) {
    query.url = URL_PFX + query.appName + URL_SFX + query.appName + ".txt";
    query.infoFile = query.workFolder + query.appName + ".txt";
}

// The installer that `findings` names, fetched from the folder of the information file.
InstallerQuery InstallerQueryFor(const UpdateQuery& query, const UpdateFindings& findings) {
    InstallerQuery installer;
    installer.url = query.url.substr(0, query.url.find_last_of("/\\") + 1) + findings.installer;
    installer.path = query.workFolder + findings.installer;
    installer.workFolder = query.workFolder;
    installer.release = {query.appName, VersionText(findings.version), findings.installer};
    installer.signature = findings.signature;
    installer.publicKey = UPDATE_PUBLIC_KEY;
    return installer;
}

// Makes the work folder (which ends in a separator) and the folder above it, both below
// the temporary folder, private to the user. Raises InOutError saying why not.
void MakeWorkFolder(const std::string& workFolder) {
    std::filesystem::path own = tal_os::ToPath(workFolder).parent_path();
    std::filesystem::path maker = own.parent_path();
    MakeFolders(tal_os::FromPath(maker.parent_path()));
    MakePrivateFolder(tal_os::FromPath(maker));
    MakePrivateFolder(tal_os::FromPath(own));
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

// What the downloaded information file says.
UpdateFindings ReadInformationFile(const std::string& path) {
    using Outcome = UpdateFindings::Outcome;
    UpdateFindings findings;
    std::optional<std::vector<std::string>> lines = ReadLines(path);
    if (!lines)
        return findings;
    if (lines->size() < 2) {
        findings.outcome = Outcome::Unprocessable;
        findings.problem = "The update information has " + std::to_string(lines->size()) +
                           " line(s); it needs the version and the installer's name";
        return findings;
    }
    try {
        findings.version = ReadVersion((*lines)[0]);
    } catch (const ConvertError&) {
        return findings;
    }
    if (!IsPlainFileName((*lines)[1])) {
        findings.outcome = Outcome::Unprocessable;
        // The name itself may hold line ends, which have no place in the log.
        findings.problem = "The installer's name in the update information is not the name of "
                           "a file in the download folder";
        return findings;
    }
    findings.outcome = Outcome::Read;
    findings.installer = (*lines)[1];
    findings.signature = lines->size() > 2 ? (*lines)[2] : "";
    return findings;
}

void ReportFetchFailure() {
    CustomErr(UNIT, "FindUpdate", "Unable to Fetch Version Control Info");
    LogError(UNIT, "FindUpdate", "SimpleGet.URL failure: Unable to Fetch Version Control Info",
             false);
}

// Reports a check that found nothing usable, as the check's table of failures says, and
// logs a third line saying why.
void ReportFailedCheck(const UpdateFindings& findings) {
    using Outcome = UpdateFindings::Outcome;
    switch (findings.outcome) {
    case Outcome::FolderRefused:
        ReportTwice("FindUpdate", "Unable to allocate Temp Folder");
        break;
    case Outcome::FetchFailed:
        ReportFetchFailure();
        break;
    case Outcome::Unprocessable:
        ReportTwice("FindUpdate", "Unable to process Downloaded Version Control Info");
        break;
    case Outcome::Read:
    case Outcome::Unusable:
        return;
    }
    if (!findings.problem.empty())
        LogError(UNIT, "FindUpdate", findings.problem, false);
}

} // namespace

void SetVersionSource(std::function<std::string()> source) {
    VersionSource() = std::move(source);
}

void CustomErr(const std::string& aUnit, const std::string& aSect, const std::string& aErr) {
    LogError(aUnit, aSect, aErr, false);
    ShowMessageBox(BoxKind::Warning, "Possible Bug?", aErr + std::string(ErrIgnore));
}

std::optional<UpdateQuery> InitAll(std::string* aMenuItem) {
    UpdateQuery query;
    std::optional<std::string> failedStep = FirstFailedStep(aMenuItem, query);
    if (failedStep) {
        ReportTwice("InitAll", *failedStep);
        return std::nullopt;
    }
    AddInformationFile(query);
    return query;
}

UpdateFindings FetchUpdateInfo(const UpdateQuery& query, const DownloadProgress& progress) {
    using Outcome = UpdateFindings::Outcome;
    UpdateFindings findings;
    try {
        MakeWorkFolder(query.workFolder);
    } catch (const InOutError& error) {
        findings.outcome = Outcome::FolderRefused;
        findings.problem = error.what();
        return findings;
    }
    try {
        DownloadToFile(query.url, query.infoFile, progress);
    } catch (const std::exception& error) {
        // A download's messages name its address without a query or a password.
        findings.outcome = Outcome::FetchFailed;
        findings.problem = error.what();
        return findings;
    }
    findings = ReadInformationFile(query.infoFile);
    RemoveQuietly(query.infoFile);
    return findings;
}

std::optional<InstallerQuery> ApplyUpdateFindings(const UpdateQuery& query,
                                                  const UpdateFindings& findings,
                                                  std::string* aMenuItem, bool UserAsked) {
    if (findings.outcome != UpdateFindings::Outcome::Read) {
        ReportFailedCheck(findings);
        return std::nullopt;
    }
    bool newer = findings.version > query.runningVersion;
    SetCaption(aMenuItem, newer ? MENU_UPDATE : UserAsked ? MENU_CURRENT : "");
    if (!newer)
        return std::nullopt;
    return InstallerQueryFor(query, findings);
}

std::optional<InstallerQuery> FindUpdate(const UpdateQuery& query, std::string* aMenuItem,
                                         bool UserAsked) {
    return ApplyUpdateFindings(query, FetchUpdateInfo(query), aMenuItem, UserAsked);
}

InstallerOutcome FetchInstaller(const InstallerQuery& query, const DownloadProgress& progress) {
    InstallerOutcome outcome;
    if (!IsPlainFileName(query.release.installerName)) {
        outcome.problem = "The installer's name is not the name of a file in the download folder";
        return outcome;
    }
    try {
        MakeWorkFolder(query.workFolder);
    } catch (const InOutError& error) {
        // Nothing is removed from a folder that is not the user's own.
        outcome.problem = error.what();
        return outcome;
    }
    try {
        DownloadToFile(query.url, query.path, progress);
    } catch (const std::exception& error) {
        RemoveQuietly(query.path);
        // A download stopped on request is no failure; any other says why it failed.
        outcome.cancelled = dynamic_cast<const DownloadCancelled*>(&error) != nullptr;
        if (!outcome.cancelled)
            outcome.problem = std::string("Installer download failed: ") + error.what();
        return outcome;
    }
    try {
        VerifyReleaseSignature(query.release, query.path, query.signature, query.publicKey);
    } catch (const std::exception& error) {
        RemoveQuietly(query.path);
        outcome.problem = std::string("Installer signature check failed: ") + error.what();
        return outcome;
    }
    // Posix systems start only files marked executable; elsewhere this changes nothing. A
    // failure shows when the installer is started.
    std::error_code ignored;
    std::filesystem::permissions(tal_os::ToPath(query.path), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, ignored);
    outcome.ready = true;
    return outcome;
}

bool ApplyInstallerOutcome(const InstallerOutcome& outcome) {
    if (!outcome.problem.empty())
        LogError(UNIT, "ExecUpdate", outcome.problem, false);
    return outcome.ready;
}

bool ExecUpdate(const InstallerQuery& query) {
    return ApplyInstallerOutcome(FetchInstaller(query));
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
    return JoinFields(ReadVersion(aVersion),
                      [](long long field) { return std::to_string(field + 10000).substr(1, 5); });
}

std::string VersionText(const VersionNumbers& version) {
    return JoinFields(version, [](long long field) { return std::to_string(field); });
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
