#pragma once

// Prices as people write and read them: in the locale's currency format ("12,90 €",
// "$58.00") in the windows, and as plain numbers with a decimal point ("12.90") in the
// settings store and the spreadsheet, whatever the locale.

#include <cstdint>
#include <string>

// How the locale writes money. The plain format, with no sign and a decimal point, is the
// one the settings store holds.
struct MoneyFormat {
    std::string sign;        // "$", "€"; "" for none
    bool signFirst = true;   // "$1" rather than "1 €"
    std::string gap;         // between the sign and the amount: "", " " or a no-break space
    std::string point = "."; // the decimal separator
    std::string group;       // the thousands separator: ",", ".", a no-break space or ""
};

// An amount in cents written as `format` writes money: "$1,234.50", "1.234,50 €", "16.00".
std::string FormattedMoney(int64_t cents, const MoneyFormat& format);

// Cents as a plain number with a decimal point: "9.50".
std::string PriceText(int64_t cents);

// A price in cents as a person types it in `format`'s locale: the amount with at most two
// decimals, "12,90", "1.234,50", with the locale's sign before or after it or none ("12,90
// €", "€ 12,90"). The other of "." and "," is taken for the decimal separator too where it
// stands once before the last one or two digits ("12.90" in German, "48,90" in English), as
// the settings store has always held them. Anything else, another currency's sign (named in
// the message) or more than 100000 raises ConvertError.
int64_t ReadPrice(const std::string& text, const MoneyFormat& format = {});

// What a price is written as in `format`, for hints and messages: "16,00 €", "$16.00".
std::string PriceExample(const MoneyFormat& format);
