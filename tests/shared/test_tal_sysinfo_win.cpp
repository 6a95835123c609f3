/*
 * Checks on Windows that the tal_sysinfo queries give believable answers. The operating system
 * name must belong to a known Windows version, and Wine detection must agree with the WINEPREFIX
 * variable. Every computer fact must be filled in, and the user's regional format must match the
 * en-US values. The regional test reads the user's locale name itself through
 * GetUserDefaultLocaleName and skips for any other locale, because only the en-US values are
 * written down here.
 */
#include "tal_sysinfo.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <windows.h>

TEST(SystemInfo, TheWindowsVersionIsOneTheTableKnows) {
    std::string name = tal_sysinfo::OperatingSystemName();
    EXPECT_TRUE(name.starts_with("Windows")) << name;
    // A name that starts with Windows could still be the fallback text for a version the table
    // lacks, so the fallback is ruled out on its own.
    EXPECT_NE(name, "Unrecognized Windows Version");
}

// Wine hands its WINEPREFIX on to the programs it runs; Windows knows no such variable.
TEST(SystemInfo, WineIsToldApartFromWindows) {
    EXPECT_EQ(tal_sysinfo::RunsUnderWine(), std::getenv("WINEPREFIX") != nullptr);
}

TEST(SystemInfo, EveryFactOfTheComputerIsThere) {
    EXPECT_FALSE(tal_sysinfo::ComputerName().empty());
    EXPECT_FALSE(tal_sysinfo::UserName().empty());
    // The count comes back as text; std::stoi throws on text that is not a number, and gtest
    // reports the throw as a failure of this test.
    EXPECT_GT(std::stoi(tal_sysinfo::ProcessorCount()), 0);
    EXPECT_EQ(tal_sysinfo::ProcessorArchitecture(), "AMD64"); // a 64-bit program
    EXPECT_FALSE(tal_sysinfo::ProcessorIdentifier().empty());
    EXPECT_GT(std::stoi(tal_sysinfo::ProcessorLevel()), 0);
    EXPECT_EQ(tal_sysinfo::ProcessorRevision().size(), 4u);
}

TEST(UserRegionalFormat, AmericanEnglish) {
    // Zero-filled so that a failed call leaves an empty string, which differs from en-US and so
    // skips the test.
    wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
    if (std::wstring(locale) != L"en-US")
        GTEST_SKIP() << "the user's locale is not en-US, so its formats are not known here";
    RegionalFormat format = tal_sysinfo::UserRegionalFormat();
    EXPECT_EQ(format.currencyFormat, 0);
    EXPECT_EQ(format.thousandsSeparator, ",");
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.currencyDecimals, 2);
    EXPECT_EQ(format.dateSeparator, "/");
    EXPECT_EQ(format.timeSeparator, ":");
    EXPECT_EQ(format.listSeparator, ",");
    EXPECT_EQ(format.currencyString, "$");
    EXPECT_EQ(format.shortDateFormat, "m/d/yyyy");
    EXPECT_EQ(format.longDateFormat, "dddd, mmmm d, yyyy");
    EXPECT_EQ(format.timeAMString, "AM");
    EXPECT_EQ(format.timePMString, "PM");
    EXPECT_EQ(format.shortTimeFormat, "h:nn ampm");
    EXPECT_EQ(format.longTimeFormat, "h:nn:ss ampm");
    EXPECT_EQ(format.shortMonthNames.front(), "Jan");
    EXPECT_EQ(format.longMonthNames.back(), "December");
    EXPECT_EQ(format.shortDayNames.front(), "Sun");
    EXPECT_EQ(format.longDayNames.front(), "Sunday");
    EXPECT_EQ(format.longDayNames[1], "Monday");
    EXPECT_EQ(format.longDayNames.back(), "Saturday");
}
