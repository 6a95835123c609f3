#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The maker's shared system routines.

// ---- Tape measurements ------------------------------------------------------
// Lengths read and written as on a tape measure: a whole number, a fraction whose
// denominator is 2, 4, 8, 16, 32 or 64, or both separated by a space (12 3/4).

// Entry i - 1 is the decimal text of 1/2^i and the decimal text of 2^i, i = 1 to 6.
inline constexpr std::array<std::string_view, 6> LSDEC = {".5",    ".25",    ".125",
                                                          ".0625", ".03125", ".015625"};
inline constexpr std::array<std::string_view, 6> LSNUM = {"2", "4", "8", "16", "32", "64"};

// A plain number or a single fraction. A plain number, numerator or denominator that is
// not decimal text raises ConvertError; a zero denominator raises MathError.
float FractionToFloat(std::string_view frac);

// Any measurement text: an optional whole part, a space, and a fraction (12 1/2), or a
// plain number. A hyphen may stand for the space (12-1/2), and an inch mark or the unit
// "in" may follow (12 1/2", 12 1/2 in). Blank text reads as 0. Anything else raises
// ConvertError (a whole part followed by no fraction, as in 1 2, too), and a zero
// denominator MathError: no text is read as some other length.
float FullFractionToFloat(std::string_view frac);

// The value as measurement text in lowest terms; "" for 0, and "0" for a value whose
// six-decimal part is no multiple of 1/64.
std::string FloatToFraction(float num);

// ---- The running program -----------------------------------------------------

// The application name: the program file's base name, without folder and extension
// (Trayloft for Trayloft.exe). It names the settings, the log file and the captions.
std::string AppName();

// Replaces the application name for the rest of the run (tests use it).
void SetAppName(const std::string& name);

// ---- Files and the program's version ------------------------------------------

// Refills `target` with the names of the files directly inside the folders of
// `folders` that match a pattern of `masks`: both are lists separated by ";", the
// folders searched in turn (see ListFolderFiles). A folder that does not exist adds
// nothing.
void GetFileList(const std::string& folders, const std::string& masks,
                 std::vector<std::string>& target, bool skipReadOnly);

// The names, without folder and without the last extension, of the files directly
// inside the one folder `folder` whose names match a pattern of the ";"-separated
// `masks` (* stands for any characters, ? for one), in the order the system lists
// them. Read-only files are left out when `skipReadOnly`.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& masks,
                                         bool skipReadOnly);

// True when the file's attributes can be read and mark it read-only; a missing file is
// not read-only.
bool IsReadOnlyFile(const std::string& path);

// True when every bit of `mask` is set in `flags`.
bool IsFlagSet(uint32_t flags, uint32_t mask);

// A file name without its last extension: a.b.dat gives a.b; a name whose only dot
// leads it (.profile) stays as it is.
std::string WithoutLastExtension(const std::string& fileName);

// The version of the running program file, as FormatAppVersion writes it.
std::string GetAppVersion();

// The version text of a "FileVersion" string (nothing when the version information could
// not be read): "Version unknown" for nothing; otherwise the first four fields split at
// ".", the last two padded with zeros and cut to four digits (4.26.206.1929 gives
// 4.26.0206.1929); a blank string counts as 0.0.0.0.
std::string FormatAppVersion(std::optional<std::string> fileVersion);
