/*
 * Turns system facts and the user's entries into report lines and packs them into a support page
 * address. SupportReportLines fixes the order: time, program and computer facts, regional formats,
 * then the entries. SupportTicketAddress percent-encodes each line and appends them after the
 * ticket id that TicketId builds from a time.
 */
#include "tal_support_report.h"

#include "tal_numtext.h"
#include "tal_str.h"

namespace {

// A time in a strftime format made of numeric conversions only, which no locale changes.
std::string NumericStamp(const std::tm& when, const char* format) {
    char text[32];
    // strftime returns 0 when the text does not fit the 32 bytes, which gives an empty string; the
    // formats used here stay well under that.
    size_t length = std::strftime(text, sizeof text, format, &when);
    return std::string(text, length);
}

template <size_t N>
std::string NamesLine(const std::string& key, const std::array<std::string, N>& names) {
    std::string line = key;
    for (const std::string& name : names)
        line += name + " ";
    return line;
}

std::string TypedOr(const std::string& typed, const std::string& whenBlank) {
    // Text of only blanks counts as not typed; otherwise the text is kept as typed, blanks
    // included.
    return TrimBlanks(typed).empty() ? whenBlank : typed;
}

void AddRegionalLines(const RegionalFormat& format, std::vector<std::string>& lines) {
    // The regional lines go out in this fixed order, one key=value pair each, after the computer
    // facts.
    lines.insert(lines.end(), {
                                  "CurrencyFormat=" + std::to_string(format.currencyFormat),
                                  "NegCurrFormat=" + std::to_string(format.negCurrFormat),
                                  "ThousandsSeparator=" + format.thousandsSeparator,
                                  "DecimalSeparator=" + format.decimalSeparator,
                                  "CurrencyDecimals=" + std::to_string(format.currencyDecimals),
                                  "DateSeparator=" + format.dateSeparator,
                                  "TimeSeparator=" + format.timeSeparator,
                                  "ListSeparator=" + format.listSeparator,
                                  "CurrencyString=" + format.currencyString,
                                  "ShortDateFormat=" + format.shortDateFormat,
                                  "LongDateFormat=" + format.longDateFormat,
                                  "TimeAMString=" + format.timeAMString,
                                  "TimePMString=" + format.timePMString,
                                  "ShortTimeFormat=" + format.shortTimeFormat,
                                  "LongTimeFormat=" + format.longTimeFormat,
                                  NamesLine("ShortMonthNames=", format.shortMonthNames),
                                  NamesLine("LongMonthNames=", format.longMonthNames),
                                  NamesLine("ShortDayNames=", format.shortDayNames),
                                  NamesLine("LongDayNames=", format.longDayNames),
                              });
}

} // namespace

std::vector<std::string> SupportReportLines(const SystemFacts& facts,
                                            const SupportEntries& entries) {
    std::vector<std::string> lines = {
        NumericStamp(facts.localTime, "%Y-%m-%d %H:%M") + " (Local Time) or " +
            NumericStamp(facts.utcTime, "%H:%M") + " (UTC)",
        "Application=" + facts.appName + " V" + facts.appVersion,
        "Computer Name=" + facts.computerName,
        "UserName=" + facts.userName,
        "OS=" + facts.osName,
        "Number of Processors=" + facts.numberOfProcessors,
        "Processor Architecture=" + facts.processorArchitecture,
        "Processor Identifier=" + facts.processorIdentifier,
        "Processor Level=" + facts.processorLevel,
        "Processor Revision=" + facts.processorRevision,
    };
    AddRegionalLines(facts.regional, lines);
    lines.push_back("Error Message=" + TypedOr(entries.errorMessage, "{}"));
    lines.push_back(std::string("CanDuplicateError=") + (entries.canDuplicate ? "Yes" : "No"));
    lines.push_back("FormName=" + TypedOr(entries.formName, "not provided"));
    // The UserNotes heading appears only when there is at least one note, and each note line
    // starts with ". ".
    if (!entries.notes.empty()) {
        lines.push_back("UserNotes:");
        for (const std::string& note : entries.notes)
            lines.push_back(". " + note);
    }
    return lines;
}

std::string TicketId(const std::tm& when) {
    return NumericStamp(when, "%Y%m%d%H%M%M");
}

std::string SupportTicketAddress(std::string_view pageAddress, std::string_view ticketId,
                                 const std::vector<std::string>& lines) {
    // Neither the page address nor the ticket id is encoded; only the report lines are.
    std::string address = std::string(pageAddress) + "?ticket-id=" + std::string(ticketId);
    address += "&enviro=";
    for (const std::string& line : lines)
        address += PercentEncode(line) + "%0A";
    address += "&HasErr=yes";
    // The lines hold no blank any more; one in the configured page address still
    // must not cut the address short.
    return StringReplace(address, " ", "%20");
}
