#include "tal_regional.h"

#include "tal_str.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

// One piece of a strftime format: a conversion (% with its flags and letter) or a run
// of literal text.
struct FormatPiece {
    bool isConversion = false;
    char letter = 0;       // the conversion letter
    bool unpadded = false; // the "-" flag: no leading zero
    std::string text;      // the literal text, or the conversion as written
};

void AppendLiteral(std::vector<FormatPiece>& pieces, std::string_view text) {
    if (pieces.empty() || pieces.back().isConversion)
        pieces.push_back({});
    pieces.back().text += text;
}

std::vector<FormatPiece> SplitFormat(std::string_view format) {
    std::vector<FormatPiece> pieces;
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            AppendLiteral(pieces, format.substr(i++, 1));
            continue;
        }
        size_t start = i++;
        bool unpadded = false;
        for (; i < format.size() &&
               std::string_view("-_0^#").find(format[i]) != std::string_view::npos;
             ++i)
            unpadded = unpadded || format[i] == '-';
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        if (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
            ++i;
        if (i >= format.size()) {
            AppendLiteral(pieces, format.substr(start));
            break;
        }
        char letter = format[i++];
        if (letter == '%')
            AppendLiteral(pieces, "%");
        else if (letter == 'n' || letter == 't')
            AppendLiteral(pieces, " ");
        else
            pieces.push_back(
                {true, letter, unpadded, std::string(format.substr(start, i - start))});
    }
    return pieces;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Literal text in pattern notation: runs of letters stand in double quotes, so that
// they are not read as pattern letters.
std::string QuotedLiteral(std::string_view text) {
    std::string quoted;
    bool inQuotes = false;
    for (char c : text) {
        if (IsAsciiLetter(c) != inQuotes) {
            quoted += '"';
            inQuotes = !inQuotes;
        }
        quoted += c;
    }
    if (inQuotes)
        quoted += '"';
    return quoted;
}

// The conversions that stand for a whole format, such as %T for %H:%M:%S, or %X for
// the locale's time format.
std::optional<std::string> CompositeFormat(char letter, const LocaleFacts& facts) {
    switch (letter) {
    case 'D':
        return "%m/%d/%y";
    case 'F':
        return "%Y-%m-%d";
    case 'R':
        return "%H:%M";
    case 'T':
        return "%H:%M:%S";
    case 'x':
        return facts.dateFormat;
    case 'X':
        return facts.timeFormat;
    case 'r':
        return facts.time12Format;
    }
    return std::nullopt;
}

// How deep composite conversions are expanded: %X may stand for %r, which stands for
// %I:%M:%S %p; a locale whose formats name each other ends there.
constexpr int compositeDepth = 3;

// The pattern letters of the single conversions, zero-padded and with the "-" flag.
struct LetterPattern {
    char letter;
    const char* padded;
    const char* unpadded;
};
constexpr LetterPattern letterPatterns[] = {
    {'Y', "yyyy", "yyyy"}, {'G', "yyyy", "yyyy"}, {'y', "yy", "yy"},     {'g', "yy", "yy"},
    {'m', "mm", "m"},      {'b', "mmm", "mmm"},   {'h', "mmm", "mmm"},   {'B', "mmmm", "mmmm"},
    {'d', "dd", "d"},      {'e', "d", "d"},       {'a', "ddd", "ddd"},   {'A', "dddd", "dddd"},
    {'H', "hh", "h"},      {'I', "hh", "h"},      {'k', "h", "h"},       {'l', "h", "h"},
    {'M', "nn", "n"},      {'S', "ss", "s"},      {'p', "ampm", "ampm"}, {'P', "ampm", "ampm"},
};

// The pattern letters of a single conversion; "" when there is no equivalent.
std::string ConversionPattern(char letter, bool unpadded) {
    for (const LetterPattern& entry : letterPatterns) {
        if (entry.letter == letter)
            return unpadded ? entry.unpadded : entry.padded;
    }
    return "";
}

std::string ConvertFormat(std::string_view format, const LocaleFacts& facts, int depthLeft) {
    std::string pattern;
    for (const FormatPiece& piece : SplitFormat(format)) {
        if (!piece.isConversion) {
            pattern += QuotedLiteral(piece.text);
            continue;
        }
        std::optional<std::string> composite = CompositeFormat(piece.letter, facts);
        if (!composite)
            pattern += ConversionPattern(piece.letter, piece.unpadded);
        else if (depthLeft > 0)
            pattern += ConvertFormat(*composite, facts, depthLeft - 1);
    }
    return pattern;
}

bool IsTimeConversion(char letter) {
    return std::string_view("HIklMSpPrRTXZzsc").find(letter) != std::string_view::npos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

std::string_view TrimmedOf(std::string_view text, const char* unwanted) {
    size_t first = text.find_first_not_of(unwanted);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(unwanted);
    return text.substr(first, last - first + 1);
}

// The first character of a pattern that is no pattern letter, quote or blank, as UTF-8
// text; `fallback` when there is none.
std::string SeparatorOf(std::string_view pattern, const char* fallback) {
    bool inQuotes = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"')
            inQuotes = !inQuotes;
        if (inQuotes || c == '"' || IsAsciiLetter(c) || IsBlank(c))
            continue;
        size_t end = i + 1;
        while (end < pattern.size() && (static_cast<unsigned char>(pattern[end]) & 0xC0) == 0x80)
            ++end;
        return std::string(pattern.substr(i, end - i));
    }
    return fallback;
}

bool Precedes(char csPrecedes) {
    return csPrecedes != 0; // CHAR_MAX, left open, counts as first
}

bool Spaced(char sepBySpace) {
    return sepBySpace == 1 || sepBySpace == 2;
}

// The pattern letters of a run of one letter of a Windows format picture; "" for a run
// without an equivalent (the era, g).
std::string PictureRunPattern(char letter, size_t length) {
    auto byLength = [length](const char* one, const char* two) { return length == 1 ? one : two; };
    switch (letter) {
    case 'd':
        return std::string(std::min<size_t>(length, 4), 'd');
    case 'M':
        return std::string(std::min<size_t>(length, 4), 'm');
    case 'y':
        return length <= 2 ? "yy" : "yyyy";
    case 'h':
    case 'H':
        return byLength("h", "hh");
    case 'm':
        return byLength("n", "nn");
    case 's':
        return byLength("s", "ss");
    case 't':
        return "ampm";
    }
    return "";
}

// Appends the text quoted from `open`, the place of an opening quote, to `literal`, and
// returns the place after the closing quote. Two quotes stand for one, inside quoted text
// or outside.
size_t AppendQuotedText(std::string_view picture, size_t open, std::string& literal) {
    size_t i = open + 1;
    if (i < picture.size() && picture[i] == '\'') {
        literal += '\'';
        return i + 1;
    }
    while (i < picture.size()) {
        if (picture[i] != '\'') {
            literal += picture[i++];
        } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            literal += '\'';
            i += 2;
        } else {
            return i + 1;
        }
    }
    return i; // unclosed: the quote runs to the end
}

bool IsPictureLetter(char c) {
    return std::string_view("dMyghHmst").find(c) != std::string_view::npos;
}

} // namespace

std::string PatternFromStrftime(std::string_view format, const LocaleFacts& facts) {
    return ConvertFormat(format, facts, compositeDepth);
}

std::string DatePartOfStrftime(std::string_view format) {
    // Each conversion owns the literal text before it from the first blank on, and the
    // text after it up to the next blank; a time conversion is left out with both.
    std::vector<FormatPiece> pieces = SplitFormat(format);
    std::string datePart;
    std::string prefix;
    bool lastWasDate = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isConversion) {
            prefix += pieces[i].text;
            continue;
        }
        const FormatPiece& conversion = pieces[i];
        std::string suffix;
        std::string nextPrefix;
        if (i + 1 < pieces.size() && !pieces[i + 1].isConversion) {
            const std::string& literal = pieces[++i].text;
            size_t blank = 0;
            while (blank < literal.size() && !IsBlank(literal[blank]))
                ++blank;
            suffix = literal.substr(0, blank);
            nextPrefix = literal.substr(blank);
        }
        lastWasDate = !IsTimeConversion(conversion.letter);
        if (lastWasDate)
            datePart += prefix + conversion.text + suffix;
        prefix = nextPrefix;
    }
    if (lastWasDate)
        datePart += prefix;
    return std::string(TrimmedOf(datePart, " \t\n,"));
}

std::string PatternFromLocalePicture(std::string_view picture) {
    std::string pattern;
    std::string literal;
    size_t i = 0;
    while (i < picture.size()) {
        char c = picture[i];
        if (c == '\'') {
            i = AppendQuotedText(picture, i, literal);
        } else if (IsPictureLetter(c)) {
            size_t end = picture.find_first_not_of(c, i);
            if (end == std::string_view::npos)
                end = picture.size();
            pattern += QuotedLiteral(literal) + PictureRunPattern(c, end - i);
            literal.clear();
            i = end;
        } else {
            literal += c;
            ++i;
        }
    }
    return pattern + QuotedLiteral(literal);
}

int CurrencyFormatCode(char csPrecedes, char sepBySpace) {
    return (Precedes(csPrecedes) ? 0 : 1) + (Spaced(sepBySpace) ? 2 : 0);
}

int NegCurrFormatCode(char csPrecedes, char sepBySpace, char signPosn) {
    // By the place of the sign (parentheses, before all, after all, before the symbol,
    // after the symbol): the codes with the symbol first, then with the value first;
    // each without and with a blank.
    static constexpr int codes[5][2][2] = {
        {{0, 14}, {4, 15}}, {{1, 9}, {5, 8}},   {{3, 11}, {7, 10}},
        {{1, 9}, {6, 13}},  {{2, 12}, {7, 10}},
    };
    int place = static_cast<unsigned char>(signPosn);
    if (place > 4)
        place = 1; // left open: before all
    return codes[place][Precedes(csPrecedes) ? 0 : 1][Spaced(sepBySpace) ? 1 : 0];
}

RegionalFormat RegionalFormatFrom(const LocaleFacts& facts) {
    RegionalFormat format;
    format.currencyFormat = CurrencyFormatCode(facts.pCsPrecedes, facts.pSepBySpace);
    format.negCurrFormat = NegCurrFormatCode(facts.nCsPrecedes, facts.nSepBySpace, facts.nSignPosn);
    format.thousandsSeparator = facts.thousandsSep;
    format.decimalSeparator = facts.decimalPoint;
    format.currencyDecimals = facts.fracDigits == CHAR_MAX ? 2 : facts.fracDigits;
    format.currencyString = facts.currencySymbol;
    format.shortDateFormat = PatternFromStrftime(facts.dateFormat, facts);
    format.longDateFormat = PatternFromStrftime(DatePartOfStrftime(facts.dateTimeFormat), facts);
    format.dateSeparator = SeparatorOf(format.shortDateFormat, "/");
    format.longTimeFormat = PatternFromStrftime(facts.timeFormat, facts);
    format.timeSeparator = SeparatorOf(format.longTimeFormat, ":");
    format.shortTimeFormat = StringReplace(format.longTimeFormat, format.timeSeparator + "ss", "");
    format.listSeparator = std::string(1, format.decimalSeparator == "," ? ';' : ',');
    format.timeAMString = facts.amString;
    format.timePMString = facts.pmString;
    format.shortMonthNames = facts.shortMonthNames;
    format.longMonthNames = facts.longMonthNames;
    format.shortDayNames = facts.shortDayNames;
    format.longDayNames = facts.longDayNames;
    return format;
}
