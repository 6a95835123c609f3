// The support report: any user entries, facts and locale formats make a report, and its
// address carries every line, each percent-encoded, with nothing that could cut the
// address short or add a query key.

#include "fuzz_input.h"
#include "tal_regional.h"
#include "tal_support_report.h"

namespace {

// Letters, digits and the unreserved marks, plus '%' for escapes. No '&', '=', '#', '?' or space,
// so bytes of this set can neither end the query value nor start another key.
bool IsAddressByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~%").find(c) != std::string_view::npos;
}

// Undoes percent-encoding: a '%' with two characters after it becomes the byte those hex digits
// give, so "%0A" gives a newline; every other character is copied as it is.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            std::string hex(text.substr(i + 1, 2));
            decoded += static_cast<char>(std::stoi(hex, nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

SupportEntries Entries(const std::vector<std::string>& fields) {
    SupportEntries entries;
    entries.errorMessage = FieldOrEmpty(fields, 0);
    entries.formName = FieldOrEmpty(fields, 1);
    // An odd length of the third field turns duplication on, so inputs reach both values.
    entries.canDuplicate = FieldOrEmpty(fields, 2).size() % 2 == 1;
    // Fields 3 to 8 are the locale formats, and every field after them is a note.
    for (size_t i = 9; i < fields.size(); ++i)
        entries.notes.push_back(fields[i]);
    return entries;
}

SystemFacts Facts(const std::vector<std::string>& fields) {
    LocaleFacts locale;
    locale.decimalPoint = FieldOrEmpty(fields, 3);
    locale.thousandsSep = FieldOrEmpty(fields, 4);
    locale.dateFormat = FieldOrEmpty(fields, 5);
    locale.timeFormat = FieldOrEmpty(fields, 6);
    locale.time12Format = FieldOrEmpty(fields, 7);
    locale.dateTimeFormat = FieldOrEmpty(fields, 8);
    locale.currencySymbol = "$";
    SystemFacts facts;
    // A fixed clock, so the report varies only with the input.
    facts.localTime.tm_year = 126;
    facts.localTime.tm_mon = 2;
    facts.localTime.tm_mday = 7;
    facts.utcTime = facts.localTime;
    facts.appName = "Trayloft";
    // The second field serves as both the form's name and the user's name.
    facts.userName = FieldOrEmpty(fields, 1);
    facts.regional = RegionalFormatFrom(locale);
    return facts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> fields = InputFields(data, size);
    std::vector<std::string> lines = SupportReportLines(Facts(fields), Entries(fields));

    const std::string page = "https://www.example.com/app-support/";
    std::string address = SupportTicketAddress(page, "20260307140505", lines);
    const std::string head = page + "?ticket-id=20260307140505&enviro=";
    const std::string tail = "&HasErr=yes";
    FUZZ_CHECK(address.starts_with(head) && address.ends_with(tail));

    // The part between head and tail is the encoded report, and every byte of it must be one
    // IsAddressByte allows.
    std::string_view enviro(address);
    enviro = enviro.substr(head.size(), enviro.size() - head.size() - tail.size());
    for (char c : enviro)
        FUZZ_CHECK(IsAddressByte(c));
    // Decoded, it must give every line in order, each ended by a newline.
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\n";
    FUZZ_CHECK(PercentDecoded(enviro) == expected);
    return 0;
}
