/*
 * Answers the tal_sysinfo queries on POSIX systems from uname, gethostname, the password database,
 * sysconf, /proc/cpuinfo and os-release. System files are read whole, split into lines and
 * searched for the first matching key. For regional formats, EnvironmentLocale opens the locale
 * the environment names, ThreadLocaleScope makes it the calling thread's only while localeconv
 * runs, and nl_langinfo_l reads the date and time texts without switching. The facts gathered go
 * to RegionalFormatFrom.
 */
#include "tal_sysinfo.h"

#include "tal_numtext.h"
#include "tal_os.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tal_sysinfo {

namespace {

// The whole text of a system file; empty when it cannot be read.
std::string SystemFileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file leaves the stream failed, so the iterator range is empty and
    // the result is an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // A final newline ends the loop without an empty last line: "a\nb\n" gives "a" and "b"; a
        // trailing "\r" stays in its line.
        start = end + 1;
    }
    return lines;
}

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

// The value of the first "key : value" line of /proc/cpuinfo whose key is one of
// `keys`, tried in order; empty when there is none.
std::string CpuInfoValue(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> lines = Lines(SystemFileText("/proc/cpuinfo"));
    // Keys form the outer loop, so an earlier key wins over a line that comes earlier in the file:
    // with both "model name" and "Processor" present, "model name" is taken.
    for (std::string_view key : keys) {
        for (const std::string& line : lines) {
            size_t colon = line.find(':');
            if (colon != std::string::npos &&
                TrimBlanks(std::string_view(line).substr(0, colon)) == key)
                return std::string(TrimBlanks(std::string_view(line).substr(colon + 1)));
        }
    }
    return "";
}

// A value of os-release, without its shell quotes and escapes.
std::string ShellValue(std::string_view raw) {
    // Only a value wrapped in the same quote at both ends is unquoted; anything else, such as a
    // lone quote, is returned as it stands.
    if (raw.size() < 2 || (raw.front() != '"' && raw.front() != '\'') || raw.back() != raw.front())
        return std::string(raw);
    std::string_view inner = raw.substr(1, raw.size() - 2);
    if (raw.front() == '\'')
        return std::string(inner);
    std::string value;
    for (size_t i = 0; i < inner.size(); ++i) {
        // A backslash makes the next character literal, so "a\"b" gives a"b; a backslash at the
        // very end is kept.
        if (inner[i] == '\\' && i + 1 < inner.size())
            ++i;
        value += inner[i];
    }
    return value;
}

// PRETTY_NAME of the os-release file; empty when there is none.
std::string OsReleasePrettyName() {
    static constexpr std::string_view key = "PRETTY_NAME=";
    // /etc/os-release is tried before /usr/lib/os-release, and the first PRETTY_NAME line found
    // ends the search.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        for (const std::string& line : Lines(SystemFileText(path))) {
            if (line.rfind(key, 0) == 0)
                return ShellValue(TrimBlanks(std::string_view(line).substr(key.size())));
        }
    }
    return "";
}

// The user's locale as the environment names it (LC_ALL, LC_* and LANG), or the C
// locale when the environment names none that is installed.
class EnvironmentLocale {
public:
    EnvironmentLocale() {
        // The empty name makes newlocale read LC_ALL, LC_* and LANG; when no such locale can be
        // made, the C locale is used.
        handle = newlocale(LC_ALL_MASK, "", locale_t{});
        if (handle == locale_t{})
            handle = newlocale(LC_ALL_MASK, "C", locale_t{});
        if (handle == locale_t{})
            throw std::runtime_error("The C locale could not be made");
    }
    ~EnvironmentLocale() { freelocale(handle); }
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

    locale_t handle;
};

// Makes a locale the current thread's for its lifetime; the program's global locale
// is not touched.
class ThreadLocaleScope {
public:
    // uselocale returns the thread's previous locale, which the destructor puts back.
    explicit ThreadLocaleScope(locale_t locale) : previous(uselocale(locale)) {}
    ~ThreadLocaleScope() { uselocale(previous); }
    ThreadLocaleScope(const ThreadLocaleScope&) = delete;
    ThreadLocaleScope& operator=(const ThreadLocaleScope&) = delete;

private:
    locale_t previous;
};

void ReadMoneyAndNumbers(locale_t locale, LocaleFacts& facts) {
    // localeconv takes no locale argument, so this locale is made the thread's for the reads, and
    // its strings are copied before the scope ends.
    ThreadLocaleScope scope(locale);
    const lconv* conv = localeconv();
    facts.decimalPoint = conv->decimal_point;
    facts.thousandsSep = conv->thousands_sep;
    facts.currencySymbol = conv->currency_symbol;
    facts.fracDigits = conv->frac_digits;
    facts.pCsPrecedes = conv->p_cs_precedes;
    facts.pSepBySpace = conv->p_sep_by_space;
    facts.nCsPrecedes = conv->n_cs_precedes;
    facts.nSepBySpace = conv->n_sep_by_space;
    facts.nSignPosn = conv->n_sign_posn;
}

template <size_t N>
void ReadNames(locale_t locale, nl_item first, std::array<std::string, N>& names) {
    // Relies on consecutive nl_item values from `first`, such as ABMON_1 to ABMON_12, or ABDAY_1
    // to ABDAY_7, which start with Sunday.
    for (size_t i = 0; i < N; ++i)
        names[i] = nl_langinfo_l(static_cast<nl_item>(first + i), locale);
}

void ReadDatesAndTimes(locale_t locale, LocaleFacts& facts) {
    facts.dateFormat = nl_langinfo_l(D_FMT, locale);
    facts.timeFormat = nl_langinfo_l(T_FMT, locale);
    facts.time12Format = nl_langinfo_l(T_FMT_AMPM, locale);
    facts.dateTimeFormat = nl_langinfo_l(D_T_FMT, locale);
    facts.amString = nl_langinfo_l(AM_STR, locale);
    facts.pmString = nl_langinfo_l(PM_STR, locale);
    ReadNames(locale, ABMON_1, facts.shortMonthNames);
    ReadNames(locale, MON_1, facts.longMonthNames);
    ReadNames(locale, ABDAY_1, facts.shortDayNames);
    ReadNames(locale, DAY_1, facts.longDayNames);
}

} // namespace

std::string ComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the buffer is passed, so the zeroed last byte ends even a cut name; an
    // empty name falls back to uname's nodename.
    if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0')
        return name;
    return SystemNames().nodename;
}

std::string UserName() {
    // The password entry is tried first, then USER and LOGNAME, and last the numeric user id, such
    // as "uid 1000".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name[0] != '\0')
        return found->pw_name;
    for (const char* name : {"USER", "LOGNAME"}) {
        if (auto value = tal_os::GetEnv(name); value && !value->empty())
            return *value;
    }
    return "uid " + std::to_string(getuid());
}

std::string OperatingSystemName() {
    std::string prettyName = OsReleasePrettyName();
    if (!prettyName.empty())
        return prettyName;
    utsname names = SystemNames();
    return std::string(names.sysname) + " " + names.release;
}

std::string ProcessorCount() {
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure and hardware_concurrency may give 0, so the count is at least 1.
    if (online < 1)
        online = std::max(1u, std::thread::hardware_concurrency());
    return std::to_string(online);
}

std::string ProcessorArchitecture() {
    return SystemNames().machine;
}

std::string ProcessorIdentifier() {
    // The keys cover the different cpuinfo layouts; when none is present, the architecture from
    // uname is used.
    std::string model = CpuInfoValue({"model name", "Processor", "cpu model", "cpu"});
    return model.empty() ? ProcessorArchitecture() : model;
}

std::string ProcessorLevel() {
    return CpuInfoValue({"cpu family", "CPU architecture"});
}

std::string ProcessorRevision() {
    return CpuInfoValue({"stepping", "CPU revision"});
}

bool RunsUnderWine() {
    return false;
}

RegionalFormat UserRegionalFormat() {
    // The locale is freed when this function returns, after both readers have copied its texts.
    EnvironmentLocale locale;
    LocaleFacts facts;
    ReadMoneyAndNumbers(locale.handle, facts);
    ReadDatesAndTimes(locale.handle, facts);
    return RegionalFormatFrom(facts);
}

} // namespace tal_sysinfo
