#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// The update check, the download of the published installer, and the "Possible Bug?"
// box that reports their failures. The state they share lives in tal_ctrls.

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

// Downloads the update information file and compares the published version with the
// running one. True when the published version is newer: the caption then reads
// MENU_UPDATE. Otherwise false, and the caption reads MENU_CURRENT when `UserAsked`, else
// nothing. Leaves URL, RepoVer, RepoIns and RepoSig for ExecUpdate. Needs a successful
// InitAll first.
bool FindUpdate(std::string* aMenuItem, bool UserAsked);

// Downloads the published installer from the folder of the information file into
// TempIns, checks its signature against UPDATE_PUBLIC_KEY and marks it executable. True
// when the installer is ready to start; on any failure the download is deleted and the
// result is false (a failed signature is logged). Needs a successful FindUpdate first.
bool ExecUpdate();

// The four fields of a version text ("4.26.206.1929"); fields after the fourth are
// ignored. A missing field, or one that is not a decimal integer, raises ConvertError.
using VersionNumbers = std::array<long long, 4>;
VersionNumbers ReadVersion(std::string_view aVersion);

// The version text normalised to four fields of four digits: 4.26.206.1929 gives
// 0004.0026.0206.1929. A field of 10000 or more keeps its last digits only (12345 gives
// 2345), so versions are compared by ReadVersion, never by this text. Raises
// ConvertError as ReadVersion does.
std::string FmtVersion(const std::string& aVersion);

// True when `name` can only name a file directly inside a folder: not empty, not ".",
// and without "/", "\", ":", ".." or control characters.
bool IsPlainFileName(std::string_view name);

// Replaces the source of the running program's version text (tests use it); an empty
// function goes back to GetAppVersion.
void SetVersionSource(std::function<std::string()> source);
