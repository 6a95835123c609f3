/*
 * Checks how prices typed in a locale become whole cents and how cents are written back. The first
 * test runs a table of typed prices through ReadPrice. A ConvertError is caught so that each case
 * is compared both as cents and as refusal text, and exactly one of the two is set. The second
 * test checks fixed renderings from FormattedMoney, PriceText and PriceExample. It then reads each
 * rendering back in its own format and expects the amount it started from.
 */
#include "tal_except.h"
#include "u_money.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// How three locales write money, as Qt's locale data gives it (the window's test checks that
// these are what LocaleMoneyFormat makes of en_US, de_DE and fr_FR).
const MoneyFormat kUnitedStates{"$", true, "", ".", ","};
// As the expected output shows, the fields are the sign, whether it comes before the number, the
// gap between number and sign, the decimal mark and the grouping mark. Here a no-break space
// separates the amount from a trailing sign.
const MoneyFormat kGermany{"€", false, "\u00a0", ",", "."};
// Differs from kGermany only in its grouping mark. A case typed with an ordinary space, "1
// 234,50", still reads as 123450.
const MoneyFormat kFrance{"€", false, "\u00a0", ",", "\u202f"};
// Has no currency sign, so any typed sign is refused, and examples are shown as "16.00".
const MoneyFormat kPlain{};

// A price typed in a locale, and the cents it is stored as or the refusal.
struct PriceCase {
    // Each case sets exactly one outcome: cents for a success, or a non-empty refusal with cents
    // as nullopt.
    const MoneyFormat* format;
    const char* typed;
    std::optional<int64_t> cents;
    const char* refusal;
};

} // namespace

// A comma or dot followed by three digits is read as grouping ("1,234" gives 123400), while one or
// two digits make it the decimal mark ("48,90" gives 4890 even in dollars). Three decimals, a
// minus sign or a foreign sign are refused. 10000000 cents is accepted and one cent more is not.
TEST(Money, PricesAreReadAsPeopleWriteThemInTheirLocale) {
    const PriceCase cases[] = {
        {&kGermany, "12,90 €", 1290, ""},
        {&kGermany, "€ 12,90", 1290, ""},
        {&kGermany, "12,90\u00a0€", 1290, ""},
        {&kGermany, "48,90", 4890, ""},
        {&kGermany, "12.90", 1290, ""}, // as the store has always held prices
        {&kGermany, "1.234,5", 123450, ""},
        {&kGermany, "1.234", 123400, ""},
        {&kGermany, "12,905", std::nullopt, "\"12,905\" is not a price such as 16,00\u00a0€"},
        {&kGermany, "$58.00", std::nullopt, "\"$58.00\" is a price in $; prices here are in €"},
        {&kGermany, "12,90 CHF", std::nullopt,
         "\"12,90 CHF\" is a price in CHF; prices here are in €"},
        {&kUnitedStates, "$58.00", 5800, ""},
        {&kUnitedStates, "$ 58", 5800, ""},
        {&kUnitedStates, "58.00$", 5800, ""},
        {&kUnitedStates, "1,234.50", 123450, ""},
        {&kUnitedStates, "48,90", 4890, ""},
        {&kUnitedStates, "1,234", 123400, ""},
        {&kUnitedStates, "12,34,5", std::nullopt, "\"12,34,5\" is not a price such as $16.00"},
        {&kUnitedStates, "12,90 €", std::nullopt,
         "\"12,90 €\" is a price in €; prices here are in $"},
        {&kUnitedStates, "£9", std::nullopt, "\"£9\" is a price in £; prices here are in $"},
        {&kUnitedStates, "US$ 9", std::nullopt,
         "\"US$ 9\" is a price in US$; prices here are in $"},
        {&kUnitedStates, "-5", std::nullopt, "\"-5\" is not a price such as $16.00"},
        {&kUnitedStates, "$100,000.00", 10000000, ""},
        {&kUnitedStates, "$100,000.01", std::nullopt, "\"$100,000.01\" is more than any price"},
        {&kFrance, "1\u202f234,50 €", 123450, ""},
        {&kFrance, "1 234,50", 123450, ""},
        {&kPlain, "9.50", 950, ""},
        {&kPlain, ".5", 50, ""},
        {&kPlain, "1234,5", 123450, ""},
        {&kPlain, "$16", std::nullopt,
         "\"$16\" is a price in $; prices here are written without a currency sign"},
        {&kPlain, "", std::nullopt, "\"\" is not a price such as 16.00"},
        {&kPlain, ".", std::nullopt, "\".\" is not a price such as 16.00"},
    };
    for (const PriceCase& sample : cases) {
        std::optional<int64_t> cents;
        std::string refusal;
        // When ReadPrice throws, cents stays nullopt. When it succeeds, refusal stays empty.
        try {
            cents = ReadPrice(sample.typed, *sample.format);
        } catch (const ConvertError& error) {
            refusal = error.what();
        }
        // The typed text is streamed so that a failure names its case.
        EXPECT_EQ(cents, sample.cents) << sample.typed;
        EXPECT_EQ(refusal, sample.refusal) << sample.typed;
    }
}

// A price is shown as the locale writes money, and what is shown reads back as the price.
TEST(Money, PricesAreShownInTheLocalesFormatAndReadBack) {
    EXPECT_EQ(FormattedMoney(123450, kUnitedStates), "$1,234.50");
    EXPECT_EQ(FormattedMoney(123450, kGermany), "1.234,50\u00a0€");
    EXPECT_EQ(FormattedMoney(7, kFrance), "0,07\u00a0€");
    EXPECT_EQ(FormattedMoney(10000000, kFrance), "100\u202f000,00\u00a0€");
    // PriceText has no sign and no grouping and always uses a dot, which is the form the store
    // keeps.
    EXPECT_EQ(PriceText(123450), "1234.50");
    // Refusals quote this example of 1600 cents in the locale's form.
    EXPECT_EQ(PriceExample(kGermany), "16,00\u00a0€");
    // The amounts include 0 and the largest accepted price, so both ends of the range must read
    // back.
    for (const MoneyFormat* format : {&kUnitedStates, &kGermany, &kFrance, &kPlain})
        for (int64_t cents : {0, 7, 1290, 123450, 10000000})
            EXPECT_EQ(ReadPrice(FormattedMoney(cents, *format), *format), cents);
}
