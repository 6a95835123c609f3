/*
 * Tests the support report and ticket address. SupportReportLines turns SystemFacts and the user's
 * SupportEntries into "Key=value" lines, TicketId builds an id from a time, and
 * SupportTicketAddress percent-encodes the lines into one query. Fixed facts with known expected
 * lines let most tests compare the whole list, and EnviroLines decodes an address back into lines.
 * Further tests cover the Windows version name table and CollectSystemFacts, which prefers
 * environment variables and falls back to tal_sysinfo values.
 */
#include "scoped_env.h"
#include "tal_support_report.h"
#include "tal_sys.h"
#include "tal_sysinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>

namespace {

// Fills only the fields the report reads, using std::tm's offsets: the year counts from 1900 and
// the month from 0, so year 2000 and month 1 are stored as 100 and 0. Every other field stays
// zero.
std::tm At(int year, int month, int day, int hour, int minute) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    return when;
}

// Sets every regional field by hand, so the expected lines do not depend on the locale of the test
// machine.
RegionalFormat EnglishFormat() {
    RegionalFormat format;
    format.currencyFormat = 0;
    format.negCurrFormat = 1;
    format.thousandsSeparator = ",";
    format.decimalSeparator = ".";
    format.currencyDecimals = 2;
    format.dateSeparator = "/";
    format.timeSeparator = ":";
    format.listSeparator = ",";
    format.currencyString = "$";
    format.shortDateFormat = "mm/dd/yyyy";
    format.longDateFormat = "dddd, mmmm d, yyyy";
    format.timeAMString = "AM";
    format.timePMString = "PM";
    format.shortTimeFormat = "h:nn ampm";
    format.longTimeFormat = "h:nn:ss ampm";
    format.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    format.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    format.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    format.longDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                           "Thursday", "Friday", "Saturday"};
    return format;
}

// Local time is one hour ahead of UTC, so the time line shows two different hours.
SystemFacts WorkshopFacts() {
    SystemFacts facts;
    facts.localTime = At(2026, 3, 7, 14, 5);
    facts.utcTime = At(2026, 3, 7, 13, 5);
    facts.appName = "Trayloft";
    facts.appVersion = "4.26.206.1929";
    facts.computerName = "WORKSHOP-PC";
    facts.userName = "Ada";
    facts.osName = "Windows 10/11";
    facts.numberOfProcessors = "8";
    facts.processorArchitecture = "AMD64";
    facts.processorIdentifier = "Intel64 Family 6 Model 167 Stepping 1, GenuineIntel";
    facts.processorLevel = "6";
    facts.processorRevision = "a701";
    facts.regional = EnglishFormat();
    return facts;
}

// The 29 lines written for WorkshopFacts, in order: the time line at index 0, nine application and
// machine lines at 1 to 9, and nineteen regional lines at 10 to 28. Entry lines therefore start at
// index 29. Each name list ends with a blank because every name is followed by one.
const std::vector<std::string> workshopFactLines = {
    "2026-03-07 14:05 (Local Time) or 13:05 (UTC)",
    "Application=Trayloft V4.26.206.1929",
    "Computer Name=WORKSHOP-PC",
    "UserName=Ada",
    "OS=Windows 10/11",
    "Number of Processors=8",
    "Processor Architecture=AMD64",
    "Processor Identifier=Intel64 Family 6 Model 167 Stepping 1, GenuineIntel",
    "Processor Level=6",
    "Processor Revision=a701",
    "CurrencyFormat=0",
    "NegCurrFormat=1",
    "ThousandsSeparator=,",
    "DecimalSeparator=.",
    "CurrencyDecimals=2",
    "DateSeparator=/",
    "TimeSeparator=:",
    "ListSeparator=,",
    "CurrencyString=$",
    "ShortDateFormat=mm/dd/yyyy",
    "LongDateFormat=dddd, mmmm d, yyyy",
    "TimeAMString=AM",
    "TimePMString=PM",
    "ShortTimeFormat=h:nn ampm",
    "LongTimeFormat=h:nn:ss ampm",
    "ShortMonthNames=Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec ",
    "LongMonthNames=January February March April May June July August September October "
    "November December ",
    "ShortDayNames=Sun Mon Tue Wed Thu Fri Sat ",
    "LongDayNames=Sunday Monday Tuesday Wednesday Thursday Friday Saturday ",
};

// Appends the second list to a copy of the first, so a test names only the lines that follow the
// shared fact lines.
std::vector<std::string> Concat(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Reads back a query value: "%XX" gives the byte XX, everything else stands for itself.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // A % needs two characters after it, so one in the last two places is copied as is. For
        // "%20", the 20 is read as hex, giving byte 32, a blank.
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded +=
                static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The report lines an address carries: its enviro value split at each "%0A" and decoded.
std::vector<std::string> EnviroLines(const std::string& address) {
    const std::string key = "&enviro=";
    size_t start = address.find(key) + key.size();
    size_t end = address.find("&HasErr=");
    std::string value = address.substr(start, end - start);
    std::vector<std::string> lines;
    // Every line is followed by %0A, so each round takes the text up to the next mark and then
    // skips the mark's three characters. For example, "a%20b%0A%0A" gives "a b" and then an empty
    // line.
    for (size_t at = 0; at < value.size();) {
        size_t mark = value.find("%0A", at);
        lines.push_back(PercentDecode(value.substr(at, mark - at)));
        at = mark + 3;
    }
    return lines;
}

} // namespace

// The entries follow the fact lines: the message, the flag as Yes or No, the form name, and then
// "UserNotes:" with each note prefixed by ". ".
TEST(SupportReport, LinesInOrderWithNotes) {
    SupportEntries entries{"Access violation at address 0040A1B2",
                           true,
                           "Cut List",
                           {"Clicked calculate", "then closed the window"}};
    EXPECT_EQ(SupportReportLines(WorkshopFacts(), entries),
              Concat(workshopFactLines, {
                                            "Error Message=Access violation at address 0040A1B2",
                                            "CanDuplicateError=Yes",
                                            "FormName=Cut List",
                                            "UserNotes:",
                                            ". Clicked calculate",
                                            ". then closed the window",
                                        }));
}

// Empty entries give "{}" and "not provided", and with no notes the "UserNotes:" header is left
// out too, leaving 32 lines.
TEST(SupportReport, WithoutNotesItEndsWithTheFormName) {
    SupportEntries entries{"", false, "", {}};
    EXPECT_EQ(SupportReportLines(WorkshopFacts(), entries),
              Concat(workshopFactLines,
                     {"Error Message={}", "CanDuplicateError=No", "FormName=not provided"}));
}

// Text made only of blanks and tabs counts as empty, while any other text is kept exactly, blanks
// included. A typed "{}" form name stays "{}".
TEST(SupportReport, BlankEntriesAreStandInsAndTypedOnesStayAsTyped) {
    struct Case {
        const char* typed;
        const char* errorLine;
        const char* formLine;
    };
    const Case cases[] = {
        {"", "Error Message={}", "FormName=not provided"},
        {"   ", "Error Message={}", "FormName=not provided"},
        {"\t ", "Error Message={}", "FormName=not provided"},
        {" two  blanks ", "Error Message= two  blanks ", "FormName= two  blanks "},
        {"{}", "Error Message={}", "FormName={}"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines =
            SupportReportLines(WorkshopFacts(), {c.typed, false, c.typed, {}});
        // Index 29 is the message, 30 the flag and 31 the form name.
        ASSERT_EQ(lines.size(), workshopFactLines.size() + 3);
        EXPECT_EQ(lines[29], c.errorLine) << '"' << c.typed << '"';
        EXPECT_EQ(lines[31], c.formLine) << '"' << c.typed << '"';
    }
}

// An empty note still counts: the header at index 32 and ". " at 33 make 34 lines.
TEST(SupportReport, AnEmptyNoteLineStillCounts) {
    std::vector<std::string> lines = SupportReportLines(WorkshopFacts(), {"x", false, "y", {""}});
    ASSERT_EQ(lines.size(), workshopFactLines.size() + 5);
    EXPECT_EQ(lines[32], "UserNotes:");
    EXPECT_EQ(lines[33], ". ");
}

// The id is a four-digit year, then month, day, hour and minute in two digits each, then the
// minute again. A time of 9:59 ends in "095959".
TEST(SupportTicket, IdEndsWithTheMinuteTwice) {
    EXPECT_EQ(TicketId(At(2026, 3, 7, 14, 5)), "20260307140505");
    EXPECT_EQ(TicketId(At(2027, 12, 31, 0, 0)), "20271231000000");
    EXPECT_EQ(TicketId(At(2026, 1, 2, 9, 59)), "20260102095959");
}

TEST(SupportTicket, AddressCarriesEveryLineAsWritten) {
    const std::vector<std::string> lines = {
        "Error Message=Save & exit failed: 100% #3 a+b=c",
        "FormName=Übersicht – Fächer",
        "ShortDayNames=Sun Mon ",
        ". ?x=1&HasErr=no#top",
        "",
    };
    const std::string page = "https://support.example/app-support/";
    std::string address = SupportTicketAddress(page, "20260307140505", lines);

    // rfind with start 0 matches only at the beginning, so this is a starts-with check on the
    // page, the id and the enviro key.
    EXPECT_EQ(address.rfind(page + "?ticket-id=20260307140505&enviro=", 0), 0u) << address;
    EXPECT_TRUE(address.ends_with("%0A&HasErr=yes")) << address;
    EXPECT_EQ(EnviroLines(address), lines) << address;
    // Only the keys split the query, nothing cuts it, and every blank is %20.
    EXPECT_EQ(std::count(address.begin(), address.end(), '&'), 2) << address;
    EXPECT_EQ(address.find_first_of(" #+\n"), std::string::npos) << address;
    // Every byte is below 0x80, which means the UTF-8 bytes of the lines were percent-encoded.
    EXPECT_TRUE(std::all_of(address.begin(), address.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_NE(address.find("Sun%20Mon%20%0A"), std::string::npos) << address;
}

// Only the blank in the page is encoded; its : and / stay, while inside the lines PercentEncode
// would write %3A and %2F.
TEST(SupportTicket, ABlankInThePageAddressBecomesPercent20) {
    EXPECT_EQ(SupportTicketAddress("https://x.example/my support/app-support/", "1", {"a b"}),
              "https://x.example/my%20support/app-support/?ticket-id=1&enviro=a%20b%0A&HasErr=yes");
}

TEST(SupportTicket, AnEmptyReportStillHasEveryKey) {
    EXPECT_EQ(SupportTicketAddress("https://x.example/app-support/", "1", {}),
              "https://x.example/app-support/?ticket-id=1&enviro=&HasErr=yes");
}

// Major 4 on NT gives NT v.4 for any minor. On the consumer platform, minor 10 gives 98, minor 90
// gives ME and any other minor gives 95. Other 5.x versions give the server name, 6.3 is
// unrecognized, and 10.0 gives 10/11 for every build shown.
TEST(WindowsVersionName, EveryRowOfTheTable) {
    using tal_sysinfo::WindowsPlatform;
    const WindowsPlatform nt = WindowsPlatform::NT;
    const WindowsPlatform consumer = WindowsPlatform::Consumer;
    struct Case {
        int major, minor;
        WindowsPlatform platform;
        int build;
        const char* name;
    };
    const Case cases[] = {
        {4, 0, nt, 1381, "Windows NT v.4"},
        {4, 10, nt, 0, "Windows NT v.4"},
        {4, 90, nt, 0, "Windows NT v.4"},
        {4, 10, consumer, 1998, "Windows 98"},
        {4, 90, consumer, 3000, "Windows ME"},
        {4, 0, consumer, 950, "Windows 95"},
        {4, 3, consumer, 0, "Windows 95"},
        {5, 0, nt, 2195, "Windows 2000"},
        {5, 1, nt, 2600, "Windows XP"},
        {5, 2, nt, 3790, "Windows Server 2003/Windows XP64"},
        {5, 7, nt, 0, "Windows Server 2003/Windows XP64"},
        {6, 0, nt, 6002, "Windows Vista"},
        {6, 1, nt, 7601, "Windows 7"},
        {6, 2, nt, 9200, "Windows 8"},
        {10, 0, nt, 10240, "Windows 10/11"},
        {10, 0, nt, 22631, "Windows 10/11"},
        {10, 0, nt, 0, "Windows 10/11"},
        {6, 3, nt, 9600, "Unrecognized Windows Version"},
        {6, 4, nt, 0, "Unrecognized Windows Version"},
        {3, 51, nt, 1057, "Unrecognized Windows Version"},
        {3, 10, consumer, 0, "Unrecognized Windows Version"},
        {0, 0, nt, 0, "Unrecognized Windows Version"},
        {7, 0, nt, 0, "Unrecognized Windows Version"},
        {8, 0, nt, 0, "Unrecognized Windows Version"},
        {9, 0, nt, 0, "Unrecognized Windows Version"},
        {10, 1, nt, 0, "Unrecognized Windows Version"},
        {11, 0, nt, 0, "Unrecognized Windows Version"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tal_sysinfo::WindowsVersionName({c.major, c.minor, c.platform, c.build}), c.name)
            << c.major << "." << c.minor << " build " << c.build;
}

namespace {

const char* const reportVariables[] = {
    "COMPUTERNAME",         "USERNAME",        "NUMBER_OF_PROCESSORS", "PROCESSOR_ARCHITECTURE",
    "PROCESSOR_IDENTIFIER", "PROCESSOR_LEVEL", "PROCESSOR_REVISION"};

// Gives each of the report's environment variables a value for the test's lifetime;
// an empty value counts as not set.
class ReportVariables {
public:
    // Holding each ScopedEnv by pointer means growing the vector never moves a ScopedEnv itself.
    explicit ReportVariables(const std::vector<std::string>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            scopes.push_back(std::make_unique<ScopedEnv>(reportVariables[i], values[i]));
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> scopes;
};

} // namespace

TEST(SupportFacts, TheEnvironmentVariablesComeFirst) {
    ReportVariables set(
        {"WORKSHOP-PC", "Ada", "8", "AMD64", "Intel64 Family 6, GenuineIntel", "6", "a701"});
    SystemFacts facts = CollectSystemFacts("1.2.3.4");
    EXPECT_EQ(facts.computerName, "WORKSHOP-PC");
    EXPECT_EQ(facts.userName, "Ada");
    EXPECT_EQ(facts.numberOfProcessors, "8");
    EXPECT_EQ(facts.processorArchitecture, "AMD64");
    EXPECT_EQ(facts.processorIdentifier, "Intel64 Family 6, GenuineIntel");
    EXPECT_EQ(facts.processorLevel, "6");
    EXPECT_EQ(facts.processorRevision, "a701");
    EXPECT_EQ(facts.appName, AppName());
    EXPECT_EQ(facts.appVersion, "1.2.3.4");

    std::vector<std::string> lines = SupportReportLines(facts, {});
    EXPECT_EQ(lines[1], "Application=" + AppName() + " V1.2.3.4");
    EXPECT_EQ(lines[2], "Computer Name=WORKSHOP-PC");
    EXPECT_EQ(lines[9], "Processor Revision=a701");
}

// Empty values count as unset, so each fact comes from tal_sysinfo, and none of the checked facts
// may be empty.
TEST(SupportFacts, MissingVariablesGiveTheSystemsOwnValues) {
    ReportVariables unset({"", "", "", "", "", "", ""});
    SystemFacts facts = CollectSystemFacts("1.2.3.4");
    EXPECT_EQ(facts.computerName, tal_sysinfo::ComputerName());
    EXPECT_EQ(facts.userName, tal_sysinfo::UserName());
    EXPECT_EQ(facts.numberOfProcessors, tal_sysinfo::ProcessorCount());
    EXPECT_EQ(facts.processorArchitecture, tal_sysinfo::ProcessorArchitecture());
    EXPECT_EQ(facts.processorIdentifier, tal_sysinfo::ProcessorIdentifier());
    EXPECT_EQ(facts.processorLevel, tal_sysinfo::ProcessorLevel());
    EXPECT_EQ(facts.processorRevision, tal_sysinfo::ProcessorRevision());
    for (const std::string* value :
         {&facts.computerName, &facts.userName, &facts.numberOfProcessors,
          &facts.processorArchitecture, &facts.processorIdentifier, &facts.osName})
        EXPECT_FALSE(value->empty());
    EXPECT_GT(std::stoi(facts.numberOfProcessors), 0);
}

// The real clock is read, so only the shape is checked: local date and time, then the UTC hours
// and minutes.
TEST(SupportFacts, TheTimeLineShowsLocalTimeAndUtc) {
    std::string line = SupportReportLines(CollectSystemFacts("1"), {})[0];
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d \(Local Time\) or \d\d:\d\d \(UTC\))")))
        << line;
}
