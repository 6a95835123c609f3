#pragma once

#include <array>
#include <string>
#include <string_view>

// The user's regional formats, and how they follow from what the C library tells
// about a locale. Date and time patterns use the program's notation: yyyy and yy
// (year), mm and m (month), mmm and mmmm (short and long month name), dd and d (day),
// ddd and dddd (short and long day name), hh and h (hour), nn and n (minute), ss and s
// (second), ampm (the morning or afternoon designator); literal letters stand in double
// quotes.

struct RegionalFormat {
    // The customary codes: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int currencyFormat = 0;
    // The customary codes 0 to 15: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)",
    // 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1",
    // 13 "1- $", 14 "($ 1)", 15 "(1 $)".
    int negCurrFormat = 0;
    std::string thousandsSeparator;
    std::string decimalSeparator;
    int currencyDecimals = 0;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string listSeparator;
    std::string currencyString;
    std::string shortDateFormat;
    std::string longDateFormat;
    std::string timeAMString;
    std::string timePMString;
    std::string shortTimeFormat;
    std::string longTimeFormat;
    std::array<std::string, 12> shortMonthNames; // January first
    std::array<std::string, 12> longMonthNames;
    std::array<std::string, 7> shortDayNames; // Sunday first
    std::array<std::string, 7> longDayNames;
};

// What the C library tells about a locale (localeconv and nl_langinfo). The one-byte
// numbers hold CHAR_MAX where the locale leaves them open.
struct LocaleFacts {
    std::string decimalPoint;
    std::string thousandsSep;
    std::string currencySymbol;
    char fracDigits = 0;
    char pCsPrecedes = 0;
    char pSepBySpace = 0;
    char nCsPrecedes = 0;
    char nSepBySpace = 0;
    char nSignPosn = 0;
    std::string dateFormat;     // D_FMT, also what %x stands for
    std::string timeFormat;     // T_FMT, also what %X stands for
    std::string time12Format;   // T_FMT_AMPM, also what %r stands for
    std::string dateTimeFormat; // D_T_FMT
    std::string amString;
    std::string pmString;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::array<std::string, 7> shortDayNames;
    std::array<std::string, 7> longDayNames;
};

// The regional formats of a locale. Where the locale leaves the money format open,
// the values are those the C library formats money with: the symbol first, no blank,
// the minus sign first, two decimals. The long date is the date part of the date and
// time format, the short time the long time without its seconds, and the list
// separator ";" where the decimal separator is "," and "," elsewhere.
RegionalFormat RegionalFormatFrom(const LocaleFacts& facts);

// A strftime format in the program's pattern notation ("%d.%m.%Y" gives "dd.mm.yyyy").
// %x, %X and %r stand for the locale's own formats in `facts`; conversions without an
// equivalent (time zone, week numbers ...) are left out.
std::string PatternFromStrftime(std::string_view format, const LocaleFacts& facts);

// The date conversions of a strftime date and time format, without the time
// conversions and the separators that belong to them ("%a %d %b %Y %T %Z" gives
// "%a %d %b %Y").
std::string DatePartOfStrftime(std::string_view format);

// A Windows format picture of a date or time (GetLocaleInfoEx: "dddd, MMMM d, yyyy",
// "h:mm:ss tt") in the program's pattern notation ("dddd, mmmm d, yyyy", "h:nn:ss ampm").
// Quoted text stays literal; the era (g) has no equivalent and is left out.
std::string PatternFromLocalePicture(std::string_view picture);

// The customary code of the positive money format, from localeconv's p_cs_precedes and
// p_sep_by_space.
int CurrencyFormatCode(char csPrecedes, char sepBySpace);

// The customary code of the negative money format, from localeconv's n_cs_precedes,
// n_sep_by_space and n_sign_posn.
int NegCurrFormatCode(char csPrecedes, char sepBySpace, char signPosn);
