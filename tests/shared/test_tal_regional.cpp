/*
 * Tests how the facts of a C locale become the settings of a RegionalFormat. Both strftime formats
 * and Windows pictures turn into a pattern notation where dd, mm and yyyy are the date, hh, nn and
 * ss the time, and ampm the half-day. The currency placement fields become numbered format codes.
 */
#include "tal_regional.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The facts of a locale like American English, with the time given as %r.
LocaleFacts AmericanFacts() {
    LocaleFacts facts;
    facts.decimalPoint = ".";
    facts.thousandsSep = ",";
    facts.currencySymbol = "$";
    facts.fracDigits = 2;
    facts.pCsPrecedes = 1;
    facts.pSepBySpace = 0;
    facts.nCsPrecedes = 1;
    facts.nSepBySpace = 0;
    facts.nSignPosn = 1;
    facts.dateFormat = "%m/%d/%Y";
    facts.timeFormat = "%r";
    facts.time12Format = "%I:%M:%S %p";
    facts.dateTimeFormat = "%a %d %b %Y %r %Z";
    facts.amString = "AM";
    facts.pmString = "PM";
    facts.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    facts.longDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
    return facts;
}

} // namespace

TEST(RegionalPatterns, StrftimeConversionsBecomePatternLetters) {
    const LocaleFacts facts = AmericanFacts();
    // Modifiers -, _, 0, E and O are dropped, so %-d gives d and %_d gives dd; text between
    // conversions is quoted only where it holds Latin letters; %% becomes %, a lone % stays, and
    // %j and %U, with no pattern letter, vanish.
    const std::pair<const char*, const char*> cases[] = {
        {"%d.%m.%Y", "dd.mm.yyyy"},
        {"%m/%d/%y", "mm/dd/yy"},
        {"%F", "yyyy-mm-dd"},
        {"%D", "mm/dd/yy"},
        {"%e %B %Y", "d mmmm yyyy"},
        {"%A, %-d. %b", "dddd, d. mmm"},
        {"%H:%M:%S", "hh:nn:ss"},
        {"%T", "hh:nn:ss"},
        {"%R", "hh:nn"},
        {"%-H.%-M.%-S", "h.n.s"},
        {"%l:%M %p", "h:nn ampm"},
        {"%k:%M", "h:nn"},
        {"%r", "hh:nn:ss ampm"},
        {"%X", "hh:nn:ss ampm"}, // %X is %r here, and %r the locale's 12-hour time
        {"%x", "mm/dd/yyyy"},
        {"%Y年%m月%d日", "yyyy年mm月dd日"},
        {"%d de %B de %Y", "dd \"de\" mmmm \"de\" yyyy"},
        {"%Ey %Od %_d %02m", "yy dd dd mm"},
        {"100%% %j%U", "100% "},
        {"%", "%"},
    };
    for (const auto& [format, pattern] : cases)
        EXPECT_EQ(PatternFromStrftime(format, facts), pattern) << format;
}

// The date format %x names itself, and %X leads through %r to the 12-hour format %X again; the
// conversion must end instead of following them, and here they vanish, leaving the slash.
TEST(RegionalPatterns, LocaleFormatsThatNameEachOtherEnd) {
    LocaleFacts facts;
    facts.dateFormat = "%x";
    facts.timeFormat = "%r";
    facts.time12Format = "%X";
    EXPECT_EQ(PatternFromStrftime("%x/%X", facts), "/");
}

// The date part drops time conversions, the zone and the text between them, such as 時 or the
// comma; text after the date, as г., stays when no time follows.
TEST(RegionalPatterns, TheDatePartLeavesTheTimeOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"%a %b %e %H:%M:%S %Y", "%a %b %e %Y"},
        {"%a %d %b %Y %T %Z", "%a %d %b %Y"},
        {"%a %d %b %Y %r %Z", "%a %d %b %Y"},
        {"%Y年%m月%d日 %H時%M分%S秒", "%Y年%m月%d日"},
        {"%H:%M %d.%m.%Y", "%d.%m.%Y"},
        {"%d/%m/%Y, %H:%M", "%d/%m/%Y"},
        {"%x %X", "%x"},
        {"%A %-d %B %Y", "%A %-d %B %Y"},
        {"%d.%m.%Y г.", "%d.%m.%Y г."},
    };
    for (const auto& [format, datePart] : cases)
        EXPECT_EQ(DatePartOfStrftime(format), datePart) << format;
}

// The code runs 0 to 3: symbol before or after, with or without a space; a sepBySpace of 2 counts
// as a space, and CHAR_MAX, a field left open, gives 0.
TEST(RegionalMoney, PositiveFormatCodes) {
    EXPECT_EQ(CurrencyFormatCode(1, 0), 0); // $1
    EXPECT_EQ(CurrencyFormatCode(0, 0), 1); // 1$
    EXPECT_EQ(CurrencyFormatCode(1, 1), 2); // $ 1
    EXPECT_EQ(CurrencyFormatCode(0, 1), 3); // 1 $
    EXPECT_EQ(CurrencyFormatCode(0, 2), 3);
    EXPECT_EQ(CurrencyFormatCode(CHAR_MAX, CHAR_MAX), 0); // left open: as the C library
}

TEST(RegionalMoney, NegativeFormatCodes) {
    struct Case {
        char csPrecedes, sepBySpace, signPosn;
        int code;
        const char* looks;
    };
    // signPosn 0 brackets the amount, 1 puts the sign first, 2 last, 3 just before and 4 just
    // after the symbol; so 3 with the symbol first reads as 1, and 4 with it last as 2.
    const Case cases[] = {
        {1, 0, 0, 0, "($1)"},
        {1, 0, 1, 1, "-$1"},
        {1, 0, 4, 2, "$-1"},
        {1, 0, 2, 3, "$1-"},
        {0, 0, 0, 4, "(1$)"},
        {0, 0, 1, 5, "-1$"},
        {0, 0, 3, 6, "1-$"},
        {0, 0, 2, 7, "1$-"},
        {0, 0, 4, 7, "1$-"},
        {0, 1, 1, 8, "-1 $"},
        {1, 1, 1, 9, "-$ 1"},
        {1, 1, 3, 9, "-$ 1"},
        {1, 0, 3, 1, "-$1"},
        {0, 1, 2, 10, "1 $-"},
        {0, 1, 4, 10, "1 $-"},
        {1, 1, 2, 11, "$ 1-"},
        {1, 2, 4, 12, "$ -1"},
        {0, 2, 3, 13, "1- $"},
        {1, 1, 0, 14, "($ 1)"},
        {0, 1, 0, 15, "(1 $)"},
        {CHAR_MAX, CHAR_MAX, CHAR_MAX, 1, "-1 as the C library writes it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NegCurrFormatCode(c.csPrecedes, c.sepBySpace, c.signPosn), c.code) << c.looks;
}

TEST(RegionalFormatFromFacts, AmericanEnglish) {
    // The long date comes from the date part of dateTimeFormat, %a %d %b %Y, and the short time is
    // %r without its seconds.
    RegionalFormat format = RegionalFormatFrom(AmericanFacts());
    EXPECT_EQ(format.currencyFormat, 0);
    EXPECT_EQ(format.negCurrFormat, 1);
    EXPECT_EQ(format.thousandsSeparator, ",");
    EXPECT_EQ(format.decimalSeparator, ".");
    EXPECT_EQ(format.currencyDecimals, 2);
    EXPECT_EQ(format.dateSeparator, "/");
    EXPECT_EQ(format.timeSeparator, ":");
    EXPECT_EQ(format.listSeparator, ",");
    EXPECT_EQ(format.currencyString, "$");
    EXPECT_EQ(format.shortDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(format.longDateFormat, "ddd dd mmm yyyy");
    EXPECT_EQ(format.timeAMString, "AM");
    EXPECT_EQ(format.timePMString, "PM");
    EXPECT_EQ(format.shortTimeFormat, "hh:nn ampm");
    EXPECT_EQ(format.longTimeFormat, "hh:nn:ss ampm");
    EXPECT_EQ(format.shortMonthNames[2], "Mar");
    EXPECT_EQ(format.longDayNames[0], "Sunday");
}

// A comma as decimal point makes the list separator a semicolon, a fracDigits of CHAR_MAX gives 2
// decimals, and the date separator is the first text between date fields, here the three bytes of
// 年.
TEST(RegionalFormatFromFacts, SeparatorsFollowTheLocale) {
    LocaleFacts facts = AmericanFacts();
    facts.decimalPoint = ",";
    facts.thousandsSep = "\u202f"; // a narrow no-break space, three bytes of UTF-8
    facts.fracDigits = CHAR_MAX;
    facts.dateFormat = "%Y年%m月%d日";
    facts.timeFormat = "%H.%M.%S";
    RegionalFormat format = RegionalFormatFrom(facts);
    EXPECT_EQ(format.decimalSeparator, ",");
    EXPECT_EQ(format.thousandsSeparator, "\u202f");
    EXPECT_EQ(format.listSeparator, ";");
    EXPECT_EQ(format.currencyDecimals, 2);
    EXPECT_EQ(format.dateSeparator, "年");
    EXPECT_EQ(format.timeSeparator, ".");
    EXPECT_EQ(format.shortTimeFormat, "hh.nn");
}

// With nothing between the fields, the separators fall back to / and :, and the pattern itself
// keeps none.
TEST(RegionalFormatFromFacts, SeparatorsFallBackWhenThePatternHasNone) {
    LocaleFacts facts;
    facts.dateFormat = "%d%b%Y";
    facts.timeFormat = "%H%M";
    RegionalFormat format = RegionalFormatFrom(facts);
    EXPECT_EQ(format.dateSeparator, "/");
    EXPECT_EQ(format.timeSeparator, ":");
    EXPECT_EQ(format.shortTimeFormat, "hhnn");
}

TEST(PatternFromLocalePicture, WindowsPicturesInThePatternNotation) {
    // Month M becomes m and minute m becomes n; one y gives yy, and five letters are cut to four.
    // Quoted text is double-quoted where it holds Latin letters, a doubled quote is a literal
    // apostrophe, the era gg is dropped, and a quote left open runs to the end.
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yyyy", "m/d/yyyy"},
        {"dd.MM.yy", "dd.mm.yy"},
        {"dddd, MMMM d, yyyy", "dddd, mmmm d, yyyy"},
        {"ddd MMM y", "ddd mmm yy"},
        {"yyyyy-MMMMM-ddddd", "yyyy-mmmm-dddd"},
        {"h:mm:ss tt", "h:nn:ss ampm"},
        {"HH:mm", "hh:nn"},
        {"H.m.s t", "h.n.s ampm"},
        {"d' de 'MMMM' de 'yyyy", "d \"de\" mmmm \"de\" yyyy"},
        {"yyyy'年'M'月'd'日'", "yyyy年m月d日"},
        {"hh 'o''clock'", "hh \"o\"'\"clock\""},
        {"''HH''", "'hh'"},
        {"gg yyyy/MM/dd", " yyyy/mm/dd"},
        {"'unclosed", "\"unclosed\""},
        {"", ""},
    };
    for (const auto& [picture, pattern] : cases)
        EXPECT_EQ(PatternFromLocalePicture(picture), pattern) << picture;
}
