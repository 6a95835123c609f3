#pragma once

#include "tal_ctrls.h"
#include "tal_http.h"
#include "tal_sign.h"

#include <functional>
#include <string>
#include <string_view>

// The update check, the download of the published installer, and the "Possible Bug?"
// box that reports their failures. The state they share lives in tal_ctrls.
//
// The check and the download each come in three steps, so that the windows can run
// the slow middle one on a thread of its own: Prepare... reads and sets the state,
// Fetch... talks to the server and touches only the work folder (any thread; it shows,
// logs and changes nothing else), Apply... sets the state, shows and logs what was
// found. FindUpdate and ExecUpdate run the three in a row.

// The advice that follows every "Possible Bug?" message.
inline constexpr std::string_view ErrIgnore =
    "\r\n\r\nUpdates will not be available until this is resolved.\r\nPlease check your "
    "Internet connection.\r\n\r\nClick OK to continue using the application but you may be "
    "missing critical updates.\r\n\r\nIf this is a new issue and you have not already "
    "requested support, please consider submitting a SUPPORT REQUEST by choosing HELP -> "
    "SUPPORT. You will receive progress reports as the error is investigated and resolved.";

// Logs `aErr`, then shows it followed by ErrIgnore in a warning box captioned
// "Possible Bug?" and waits until the user closes it. The caller logs a second line.
void CustomErr(const std::string& aUnit, const std::string& aSect, const std::string& aErr);

// Prepares the check: empties the menu caption `*aMenuItem` and sets ThisApp, ThisVer
// and TempFld. When a step fails (no menu item, no application name, an unreadable
// running version, no TMP folder) it shows the "Possible Bug?" box, logs the step's label
// twice and returns false.
bool InitAll(std::string* aMenuItem);

// What the check fetches, and where.
struct UpdateQuery {
    std::string url;        // the information file
    std::string infoFile;   // where it is downloaded
    std::string workFolder; // the private work folder, ending in a separator
};

// What the check found.
struct UpdateFindings {
    enum class Outcome {
        Read,          // the file named a version and an installer
        FolderRefused, // the work folder could not be made private
        FetchFailed,   // the download failed
        Unprocessable, // too few lines, or an installer name that leaves the folder
        Unusable,      // unreadable, or no valid version: nothing is said
    };
    Outcome outcome = Outcome::Unusable;
    std::string folderProblem; // why the work folder was refused
    VersionNumbers version{};
    std::string installer;
    std::string signature;
};

// Sets URL and TempVer for the check that InitAll prepared, and returns them.
UpdateQuery PrepareUpdateQuery();

// Makes the work folder private, downloads the information file into it, reads it and
// deletes it. `progress` may stop the download (the outcome is then FetchFailed).
UpdateFindings FetchUpdateInfo(const UpdateQuery& query, const DownloadProgress& progress = {});

// Reports a failure as the check does ("Possible Bug?" box, two log lines, and for a
// refused folder a third saying why), sets RepoVer, RepoIns and RepoSig, and the caption
// `*aMenuItem`: MENU_UPDATE when the published version is newer (the result is then
// true), else MENU_CURRENT when `UserAsked`, else nothing.
bool ApplyUpdateFindings(const UpdateFindings& findings, std::string* aMenuItem, bool UserAsked);

// The whole check: true when the published version is newer. Needs a successful
// InitAll first.
bool FindUpdate(std::string* aMenuItem, bool UserAsked);

// What the installer's download fetches, and what its signature must vouch for.
struct InstallerQuery {
    std::string url;
    std::string path;
    std::string workFolder;
    ReleaseFacts release;
    std::string signature;
    std::string publicKey;
};

struct InstallerOutcome {
    bool ready = false;     // downloaded, signed by the maker for this release, executable
    bool cancelled = false; // `progress` stopped the download
    std::string problem;    // a failure to log, if any
};

// Sets URL (the installer's address, in the folder of the information file) and
// TempIns, and returns them with the release that a successful check found.
InstallerQuery PrepareInstallerQuery();

// Downloads the installer into the private work folder, checks its signature and marks
// it executable for the user. On any failure the download is deleted.
InstallerOutcome FetchInstaller(const InstallerQuery& query, const DownloadProgress& progress = {});

// Logs the outcome's problem (a refused folder or signature); true when it is ready.
bool ApplyInstallerOutcome(const InstallerOutcome& outcome);

// The whole download: true when the installer is ready to start. Needs a successful
// FindUpdate first.
bool ExecUpdate();

// The four fields of a version text ("4.26.206.1929"); fields after the fourth are
// ignored. A missing field, or one that is not a decimal integer, raises ConvertError.
VersionNumbers ReadVersion(std::string_view aVersion);

// The version text normalised to four fields of four digits: 4.26.206.1929 gives
// 0004.0026.0206.1929. A field of 10000 or more keeps its last digits only (12345 gives
// 2345), so versions are compared as VersionNumbers, never by this text. Raises
// ConvertError as ReadVersion does.
std::string FmtVersion(const std::string& aVersion);

// The version's fields in decimal without leading zeros ("4.27.0.0"), as a release
// signature names it.
std::string VersionText(const VersionNumbers& version);

// True when `name` can only name a file directly inside a folder: not empty, not ".",
// and without "/", "\", ":", ".." or control characters.
bool IsPlainFileName(std::string_view name);

// Replaces the source of the running program's version text (tests use it); an empty
// function goes back to GetAppVersion.
void SetVersionSource(std::function<std::string()> source);
