/*
 * Answers the tal_sysinfo queries on Windows. Processor facts come from GetNativeSystemInfo, so a
 * 32-bit build on 64-bit Windows still reports the real architecture. The version comes from
 * ntdll's RtlGetVersion and is named by WindowsVersionName. Regional settings are read one by one
 * with GetLocaleInfoEx for the user's default locale, date and time pictures become patterns
 * through PatternFromLocalePicture, and every wide text passes through Narrow into UTF-8.
 */
#include "tal_sysinfo.h"

#include "tal_utf16.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <windows.h>

using tal_utf16::Narrow;
using tal_utf16::Wide;

namespace tal_sysinfo {

namespace {

SYSTEM_INFO NativeSystemInfo() {
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return info;
}

// The version the system really runs. GetVersionExW would answer with the version the
// program's manifest declares; RtlGetVersion does not look at the manifest.
WindowsVersion RunningWindowsVersion() {
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // A missing export or a nonzero status gives the all-zero version, which WindowsVersionName
    // names "Unrecognized Windows Version".
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0)
        return {};
    // Only VER_PLATFORM_WIN32_WINDOWS marks the consumer line; every other id counts as NT.
    WindowsPlatform platform = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS
                                   ? WindowsPlatform::Consumer
                                   : WindowsPlatform::NT;
    return {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion), platform,
            static_cast<int>(info.dwBuildNumber)};
}

// One regional setting of the user's locale; empty when the system has none.
std::string LocaleText(LCTYPE type) {
    // The first call asks for the size, terminating zero included, so a size of 1 is an empty
    // setting.
    int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, nullptr, 0);
    if (size <= 1)
        return "";
    std::wstring text(static_cast<size_t>(size), L'\0');
    // The count the second call writes, not the size asked for, sets the result's length.
    int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text.data(), size);
    if (length <= 1)
        return "";
    text.resize(static_cast<size_t>(length - 1)); // without the terminating zero
    return Narrow(text);
}

int LocaleNumber(LCTYPE type) {
    DWORD number = 0;
    // With LOCALE_RETURN_NUMBER the value is written as a DWORD, and the buffer size is counted in
    // wchar_t, here 2; on failure the number stays 0.
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type | LOCALE_RETURN_NUMBER,
                    reinterpret_cast<wchar_t*>(&number), sizeof number / sizeof(wchar_t));
    return static_cast<int>(number);
}

std::string LocalePattern(LCTYPE type) {
    return PatternFromLocalePicture(LocaleText(type));
}

// Relies on consecutive LCTYPE values from `first`, such as LOCALE_SMONTHNAME1 to
// LOCALE_SMONTHNAME12.
template <size_t N> void ReadNames(LCTYPE first, std::array<std::string, N>& names) {
    for (size_t i = 0; i < N; ++i)
        names[i] = LocaleText(static_cast<LCTYPE>(first + i));
}

// The system numbers the days from Monday; the program's lists start with Sunday.
void ReadDayNames(LCTYPE mondayName, std::array<std::string, 7>& names) {
    std::array<std::string, 7> fromMonday;
    ReadNames(mondayName, fromMonday);
    // Example: fromMonday holds Monday to Sunday; Sunday at index 6 moves to 0, and Monday to
    // Saturday shift to 1 through 6.
    names[0] = fromMonday[6];
    std::copy(fromMonday.begin(), fromMonday.begin() + 6, names.begin() + 1);
}

std::string ArchitectureName(WORD architecture) {
    switch (architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return "AMD64";
    case PROCESSOR_ARCHITECTURE_INTEL:
        return "x86";
    case PROCESSOR_ARCHITECTURE_ARM64:
        return "ARM64";
    case PROCESSOR_ARCHITECTURE_ARM:
        return "ARM";
    case PROCESSOR_ARCHITECTURE_IA64:
        return "IA64";
    }
    // Any other value, such as PROCESSOR_ARCHITECTURE_UNKNOWN, is named "Unknown".
    return "Unknown";
}

} // namespace

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = static_cast<DWORD>(std::size(name));
    // On success, length holds the characters written without the terminating zero; on failure the
    // name is empty.
    return GetComputerNameW(name, &length) ? Narrow(std::wstring_view(name, length)) : "";
}

std::string UserName() {
    wchar_t name[257] = {}; // the longest user name and its terminating zero
    DWORD length = static_cast<DWORD>(std::size(name));
    // GetUserNameW counts the terminating zero in length, unlike GetComputerNameW, hence length -
    // 1.
    if (!GetUserNameW(name, &length) || length == 0)
        return "";
    return Narrow(std::wstring_view(name, length - 1));
}

std::string OperatingSystemName() {
    return WindowsVersionName(RunningWindowsVersion());
}

// Wine's ntdll exports its own version call, which Windows' ntdll lacks.
bool RunsUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Only checks whether wine_get_version is exported by the loaded ntdll; the function is never
    // called.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string ProcessorCount() {
    return std::to_string(NativeSystemInfo().dwNumberOfProcessors);
}

std::string ProcessorArchitecture() {
    return ArchitectureName(NativeSystemInfo().wProcessorArchitecture);
}

// The system's description of the first processor, as the environment variable
// PROCESSOR_IDENTIFIER shows it; the architecture when the registry does not tell.
std::string ProcessorIdentifier() {
    wchar_t text[256] = {};
    // RegGetValueW takes the size in bytes (512 here), not in characters, and RRF_RT_REG_SZ
    // accepts only a string value.
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                     L"Identifier", RRF_RT_REG_SZ, nullptr, text, &size) == ERROR_SUCCESS &&
        text[0] != L'\0')
        return Narrow(text);
    return ProcessorArchitecture();
}

std::string ProcessorLevel() {
    return std::to_string(NativeSystemInfo().wProcessorLevel);
}

// Four hexadecimal digits, as the environment variable PROCESSOR_REVISION shows them.
std::string ProcessorRevision() {
    char text[8];
    // Example: a revision of 0x0a00 is written as "0a00"; a WORD has at most four hexadecimal
    // digits, so eight bytes are enough.
    std::snprintf(text, sizeof text, "%04x", NativeSystemInfo().wProcessorRevision);
    return text;
}

RegionalFormat UserRegionalFormat() {
    RegionalFormat format;
    format.currencyFormat = LocaleNumber(LOCALE_ICURRENCY);
    format.negCurrFormat = LocaleNumber(LOCALE_INEGCURR);
    format.thousandsSeparator = LocaleText(LOCALE_STHOUSAND);
    format.decimalSeparator = LocaleText(LOCALE_SDECIMAL);
    format.currencyDecimals = LocaleNumber(LOCALE_ICURRDIGITS);
    format.dateSeparator = LocaleText(LOCALE_SDATE);
    format.timeSeparator = LocaleText(LOCALE_STIME);
    format.listSeparator = LocaleText(LOCALE_SLIST);
    format.currencyString = LocaleText(LOCALE_SCURRENCY);
    format.shortDateFormat = LocalePattern(LOCALE_SSHORTDATE);
    format.longDateFormat = LocalePattern(LOCALE_SLONGDATE);
    // LOCALE_S1159 and LOCALE_S2359 hold the AM and PM designators.
    format.timeAMString = LocaleText(LOCALE_S1159);
    format.timePMString = LocaleText(LOCALE_S2359);
    format.shortTimeFormat = LocalePattern(LOCALE_SSHORTTIME);
    format.longTimeFormat = LocalePattern(LOCALE_STIMEFORMAT);
    ReadNames(LOCALE_SABBREVMONTHNAME1, format.shortMonthNames);
    ReadNames(LOCALE_SMONTHNAME1, format.longMonthNames);
    ReadDayNames(LOCALE_SABBREVDAYNAME1, format.shortDayNames);
    ReadDayNames(LOCALE_SDAYNAME1, format.longDayNames);
    return format;
}

} // namespace tal_sysinfo
