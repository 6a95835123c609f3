#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// The per-application error log: one dated line per entry, kept in memory and in
// the file <appdata>/Tallowmere/<application name>.txt (UTF-8, CR LF line ends).
// Every entry reaches the file as soon as it is logged, so none is ever lost.

// The log, oldest entry first.
extern std::vector<std::string> ErrLog;

// The full path of the log file; empty until the log is first opened.
extern std::string ErrFileName;

// (Re)loads the log from its file, creating the folder when missing. True when the
// log holds at least one entry. A file that exists but cannot be read raises
// InOutError.
bool OpenErrLog();

// Appends an entry and saves the log. With `aShow`, `aMsg` is first shown in a plain
// message box. Opens the log on demand; a failed save is ignored.
void LogError(const std::string& aUnit, const std::string& aSect, const std::string& aMsg,
              bool aShow);

// Writes the unreported entries to the file, so the reported ones leave it, and
// releases the list; the next entry reloads the file first. A failed save is ignored.
void CloseErrLog();

// Writes the entries reported during this run, then ErrLog, to ErrFileName, replacing
// the file. Raises InOutError when that fails, and when the file holds entries that
// could not be read (it is then left as it is).
void SaveErrLog();

// Empties the log, in memory and in its file.
void EraseErrLog();

// Empties the log after its entries went out with a support request. The file keeps
// them for the user to attach until the program closes (CloseErrLog), entries logged
// later follow them, and reloading the log in the meantime does not bring them back.
void ClearReportedErrLog();

// Where the log file of this application lives.
std::string ErrLogPath();

// One entry: "yyyy-mm-dd hh:nn " + unit + " " + routine + " " + message.
std::string FormatLogEntry(const std::tm& when, std::string_view aUnit, std::string_view aSect,
                           std::string_view aMsg);

// The lines of a log file: CR LF, a lone LF and a lone CR each end a line, and a last
// line without a line end still counts.
std::vector<std::string> SplitLogLines(std::string_view content);

// The file content of a log: every line ended by CR LF.
std::string JoinLogLines(const std::vector<std::string>& lines);

// The local time now.
std::tm LocalNow();
