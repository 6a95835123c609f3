#pragma once

#include "tal_regional.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// The support request's report: what the user tells about the error, the facts about
// the computer, the report lines made of both and the support page address that
// carries them.

// What the user entered in the support request window.
struct SupportEntries {
    std::string errorMessage;       // as typed
    bool canDuplicate = false;      // the error can be made to happen again
    std::string formName;           // the title of the window that showed the error
    std::vector<std::string> notes; // the note box's lines, in order
};

// The facts about the program, the computer and its user at the moment of the report.
struct SystemFacts {
    std::tm localTime{};
    std::tm utcTime{};
    std::string appName;
    std::string appVersion;
    std::string computerName;
    std::string userName;
    std::string osName;
    std::string numberOfProcessors;
    std::string processorArchitecture;
    std::string processorIdentifier;
    std::string processorLevel;
    std::string processorRevision;
    RegionalFormat regional;
};

// The facts now. The computer, user and processor values come from the environment
// variables COMPUTERNAME, USERNAME, NUMBER_OF_PROCESSORS, PROCESSOR_ARCHITECTURE,
// PROCESSOR_IDENTIFIER, PROCESSOR_LEVEL and PROCESSOR_REVISION; where one is missing or
// empty the system's own value stands in.
SystemFacts CollectSystemFacts(const std::string& appVersion);

// The report, one line per entry: the time, the program, the computer, the regional
// formats, then the user's entries and notes.
std::vector<std::string> SupportReportLines(const SystemFacts& facts,
                                            const SupportEntries& entries);

// The ticket id of a support request made at `when`: yyyymmddhhmmnn, the minute
// written twice (14:05 on 7 March 2026 gives "20260307140505").
std::string TicketId(const std::tm& when);

// The support page address carrying a report: `pageAddress` + "?ticket-id=" + the id
// + "&enviro=" + each line followed by "%0A" + "&HasErr=yes". Each line goes in
// percent-encoded, so every character reaches the page as it was written.
std::string SupportTicketAddress(std::string_view pageAddress, std::string_view ticketId,
                                 const std::vector<std::string>& lines);
