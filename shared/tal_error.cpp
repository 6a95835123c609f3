#include "tal_error.h"

#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_msgbox.h"
#include "tal_os.h"
#include "tal_sys.h"

#include <algorithm>
#include <cstdio>

std::vector<std::string> ErrLog;
std::string ErrFileName;

namespace {

// False while the file holds entries that could not be read: saving over it then would
// lose them.
bool fileMatchesLog = false;

// The entries that support requests have reported during this run. The file keeps them
// ahead of the unreported ones until the program closes, so that the file named by the
// request still holds them when the user attaches it.
std::vector<std::string> reported;

// Drops the reported entries from the start of a freshly loaded log.
void DropReported() {
    if (reported.size() <= ErrLog.size() &&
        std::equal(reported.begin(), reported.end(), ErrLog.begin()))
        ErrLog.erase(ErrLog.begin(), ErrLog.begin() + static_cast<long>(reported.size()));
}

void LoadLog() {
    std::string folder = AppDataFolder() + tal_os::PathSeparator() + "Tallowmere";
    MakeFolders(folder);
    ErrFileName = ErrLogPath();
    ErrLog.clear();
    fileMatchesLog = false;
    if (auto content = ReadWholeFile(ErrFileName))
        ErrLog = SplitLogLines(*content);
    DropReported();
    fileMatchesLog = true;
}

// Writes `lines` to the log file, unless the file holds entries that could not be read.
void WriteLog(const std::vector<std::string>& lines) {
    if (!fileMatchesLog)
        throw InOutError("The error log \"" + ErrFileName +
                         "\" could not be read, so it is not replaced");
    WriteFileAtomically(ErrFileName, JoinLogLines(lines));
}

void SaveQuietly() {
    try {
        SaveErrLog();
    } catch (const InOutError&) {
        // The log stays in memory; the file keeps what it held.
    }
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::string ErrLogPath() {
    const char sep = tal_os::PathSeparator();
    return AppDataFolder() + sep + "Tallowmere" + sep + AppName() + ".txt";
}

bool OpenErrLog() {
    LoadLog();
    return !ErrLog.empty();
}

void LogError(const std::string& aUnit, const std::string& aSect, const std::string& aMsg,
              bool aShow) {
    if (aShow)
        ShowMessageBox(BoxKind::Plain, AppName(), aMsg);
    if (ErrFileName.empty()) {
        try {
            LoadLog();
        } catch (const InOutError&) {
            // Keep the entry in memory; the unreadable file is left alone.
        }
    }
    ErrLog.push_back(FormatLogEntry(LocalNow(), aUnit, aSect, aMsg));
    SaveQuietly();
}

void CloseErrLog() {
    if (ErrFileName.empty())
        return;
    try {
        WriteLog(ErrLog);
    } catch (const InOutError&) {
        // Ignored: the program closes.
    }
    reported.clear();
    ErrLog.clear();
    // Unloaded: an entry logged after this reloads the file rather than replace it.
    ErrFileName.clear();
}

void SaveErrLog() {
    std::vector<std::string> lines = reported;
    lines.insert(lines.end(), ErrLog.begin(), ErrLog.end());
    WriteLog(lines);
}

void ClearReportedErrLog() {
    reported.insert(reported.end(), ErrLog.begin(), ErrLog.end());
    ErrLog.clear();
}

void EraseErrLog() {
    ErrLog.clear();
    if (!ErrFileName.empty())
        SaveQuietly();
}

std::string FormatLogEntry(const std::tm& when, std::string_view aUnit, std::string_view aSect,
                           std::string_view aMsg) {
    std::string stamp = std::to_string(when.tm_year + 1900) + "-" + TwoDigits(when.tm_mon + 1) +
                        "-" + TwoDigits(when.tm_mday) + " " + TwoDigits(when.tm_hour) + ":" +
                        TwoDigits(when.tm_min) + " ";
    return stamp + std::string(aUnit) + " " + std::string(aSect) + " " + std::string(aMsg);
}

std::vector<std::string> SplitLogLines(std::string_view content) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string JoinLogLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    return *std::localtime(&now);
}
