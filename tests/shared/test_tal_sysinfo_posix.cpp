/*
 * Tests UserRegionalFormat on POSIX, which reads each locale category as the environment names it
 * through newlocale, and tests the tal_sysinfo machine facts. LocaleVariables sets the variables
 * for each test, and the German tests are skipped when that locale is missing.
 */
#include "scoped_env.h"
#include "tal_sysinfo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <locale>

namespace {

// The locale variables that newlocale reads, each set for the test's lifetime.
class LocaleVariables {
public:
    // Clears LC_NUMERIC and LC_TIME so outside values cannot steer those categories. An empty
    // LC_ALL leaves each category to its own variable or to LANG.
    LocaleVariables(const std::string& all, const std::string& lang,
                    const std::string& monetary = "")
        : lcAll("LC_ALL", all), language("LANG", lang), numeric("LC_NUMERIC", ""),
          money("LC_MONETARY", monetary), time("LC_TIME", "") {}

private:
    ScopedEnv lcAll, language, numeric, money, time;
};

bool IsInstalled(const char* localeName) {
    // newlocale returns a zero locale_t when the name cannot be loaded; a loaded locale is freed
    // at once.
    locale_t locale = newlocale(LC_ALL_MASK, localeName, locale_t{});
    if (locale == locale_t{})
        return false;
    freelocale(locale);
    return true;
}

} // namespace

// The C locale has no thousands separator or currency string, a two-digit year, and a 24-hour
// clock.
TEST(UserRegionalFormat, TheCLocale) {
    LocaleVariables c("C", "");
    RegionalFormat format = tal_sysinfo::UserRegionalFormat();
    EXPECT_EQ(format.currencyFormat, 0);
    EXPECT_EQ(format.negCurrFormat, 1);
    EXPECT_EQ(format.thousandsSeparator, "");
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.currencyDecimals, 2);
    EXPECT_EQ(format.dateSeparator, "/");
    EXPECT_EQ(format.timeSeparator, ":");
    EXPECT_EQ(format.listSeparator, ",");
    EXPECT_EQ(format.currencyString, "");
    EXPECT_EQ(format.shortDateFormat, "mm/dd/yy");
    EXPECT_EQ(format.longDateFormat, "ddd mmm d yyyy");
    EXPECT_EQ(format.timeAMString, "AM");
    EXPECT_EQ(format.timePMString, "PM");
    EXPECT_EQ(format.shortTimeFormat, "hh:nn");
    EXPECT_EQ(format.longTimeFormat, "hh:nn:ss");
    EXPECT_EQ(format.shortMonthNames.front(), "Jan");
    EXPECT_EQ(format.longMonthNames.front(), "January");
    EXPECT_EQ(format.longMonthNames.back(), "December");
    EXPECT_EQ(format.shortDayNames.front(), "Sun");
    EXPECT_EQ(format.longDayNames.front(), "Sunday");
    EXPECT_EQ(format.longDayNames.back(), "Saturday");
}

// An unknown name in LANG gives the C values rather than an error.
TEST(UserRegionalFormat, AnUnknownLocaleNameGivesTheCLocale) {
    LocaleVariables unknown("", "xx_NOWHERE.UTF-8");
    RegionalFormat format = tal_sysinfo::UserRegionalFormat();
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.longMonthNames.front(), "January");
}

TEST(UserRegionalFormat, GermanAndTheProgramsLocaleStaysAsItWas) {
    if (!IsInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (see locale -a), so a German locale "
                        "cannot be read";
    // The names of the global C and C++ locales are recorded here and compared after the call.
    const std::string globalBefore = std::setlocale(LC_ALL, nullptr);
    const std::string cppBefore = std::locale().name();

    LocaleVariables german("de_DE.UTF-8", "");
    RegionalFormat format = tal_sysinfo::UserRegionalFormat();
    EXPECT_EQ(format.decimalSeparator, ",");
    EXPECT_EQ(format.thousandsSeparator, ".");
    EXPECT_EQ(format.listSeparator, ";");
    EXPECT_EQ(format.currencyString, "€");
    EXPECT_EQ(format.currencyFormat, 3); // 1 €
    EXPECT_EQ(format.negCurrFormat, 8);  // -1 €
    EXPECT_EQ(format.currencyDecimals, 2);
    EXPECT_EQ(format.dateSeparator, ".");
    EXPECT_EQ(format.shortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(format.longDateFormat, "ddd dd mmm yyyy");
    EXPECT_EQ(format.longTimeFormat, "hh:nn:ss");
    EXPECT_EQ(format.shortTimeFormat, "hh:nn");
    EXPECT_EQ(format.longMonthNames[2], "März");
    EXPECT_EQ(format.longDayNames[0], "Sonntag");

    // The German values were read without switching locales: both names are unchanged,
    // uselocale(0) reports the global locale, and localeconv still gives ".".
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), globalBefore);
    EXPECT_EQ(std::locale().name(), cppBefore);
    EXPECT_EQ(uselocale(locale_t{}), LC_GLOBAL_LOCALE);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST(UserRegionalFormat, EachCategoryFollowsItsOwnVariable) {
    if (!IsInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (see locale -a), so money cannot be "
                        "German while the rest is not";
    // Only LC_MONETARY is German, so money follows it while numbers and month names stay in the C
    // locale.
    LocaleVariables germanMoney("", "C", "de_DE.UTF-8");
    RegionalFormat format = tal_sysinfo::UserRegionalFormat();
    EXPECT_EQ(format.currencyString, "€");
    EXPECT_EQ(format.negCurrFormat, 8);
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.longMonthNames[2], "March");
}

// Only presence is checked, since the values depend on the machine.
TEST(SystemInfo, EveryFactOfTheComputerIsThere) {
    EXPECT_FALSE(tal_sysinfo::ComputerName().empty());
    EXPECT_FALSE(tal_sysinfo::UserName().empty());
    EXPECT_GT(std::stoi(tal_sysinfo::ProcessorCount()), 0);
    EXPECT_FALSE(tal_sysinfo::ProcessorArchitecture().empty());
    EXPECT_FALSE(tal_sysinfo::ProcessorIdentifier().empty());
}

TEST(SystemInfo, TheOperatingSystemNameComesWithoutQuotes) {
    std::string name = tal_sysinfo::OperatingSystemName();
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name.front(), '"');
    EXPECT_NE(name.back(), '"');
}
