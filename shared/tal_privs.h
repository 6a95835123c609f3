#pragma once

// The update check, the download of the published installer, and the "Possible Bug?"
// box that reports their failures. Each step takes the values the one before gave
// (see tal_ctrls) and keeps nothing itself.
//
// The check and the download each come in steps, so that the windows can run the slow
// middle one on a thread of its own: Fetch... talks to the server and touches only the
// work folder (any thread; it shows, logs and changes nothing else), Apply... shows and
// logs what was found and says what follows. FindUpdate and ExecUpdate run them in a row.

#include "tal_ctrls.h"
#include "tal_http.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Prepares the check: empties the menu caption `*aMenuItem` and returns what the check
// fetches, for the running program, into its work folder below TMP. When a step fails (no
// menu item, no application name, an unreadable running version, no TMP folder) it shows
// the "Possible Bug?" box, logs the step's label twice and returns nothing.
std::optional<UpdateQuery> InitAll(std::string* aMenuItem);

// Makes the work folder private, downloads the information file into it, reads it and
// deletes it. `progress` may stop the download (the outcome is then FetchFailed).
UpdateFindings FetchUpdateInfo(const UpdateQuery& query, const DownloadProgress& progress = {});

// Reports a failure as the check does ("Possible Bug?" box, two log lines, and a third
// saying why the folder, the download or the file was refused), and sets the caption `*aMenuItem`:
// MENU_UPDATE when the published version is newer than the running one (the result is then the
// query of its installer), else MENU_CURRENT when `UserAsked`, else nothing.
std::optional<InstallerQuery> ApplyUpdateFindings(const UpdateQuery& query,
                                                  const UpdateFindings& findings,
                                                  std::string* aMenuItem, bool UserAsked);

// The whole check: the query of the installer when the published version is newer.
std::optional<InstallerQuery> FindUpdate(const UpdateQuery& query, std::string* aMenuItem,
                                         bool UserAsked);

// Downloads the installer into the private work folder, checks its signature and marks
// it executable for the user. On any failure the download is deleted.
InstallerOutcome FetchInstaller(const InstallerQuery& query, const DownloadProgress& progress = {});

// Logs the outcome's problem (why the installer's name, its folder, its download or its
// signature was refused); true when it is ready.
bool ApplyInstallerOutcome(const InstallerOutcome& outcome);

// The whole download: true when the installer is ready to start at `query.path`.
bool ExecUpdate(const InstallerQuery& query);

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
