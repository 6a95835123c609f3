/*
 * Reads and writes decimal number text without the C locale. Reading checks the text's form with
 * IsDecimalText before std::from_chars parses it. Writing lets std::to_chars round to the wanted
 * significant digits in scientific form, splits that into digits and exponent, and lays them out
 * in plain or exponent notation.
 */
#include "tal_numtext.h"

#include "tal_except.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at `pos`; returns how many there were.
size_t SkipDigits(std::string_view text, size_t& pos) {
    size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos - start;
}

// Splits scientific text such as "-1.250000000e+01" into its significant digits
// ("1250000000") and its decimal exponent (1).
void SplitScientific(std::string_view sci, std::string& digits, int& exponent) {
    size_t e = sci.find('e');
    for (char c : sci.substr(0, e))
        if (IsDigit(c))
            digits += c;
    std::string_view exp = sci.substr(e + 1);
    if (!exp.empty() && exp.front() == '+')
        exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
}

std::string StripTrailingZeros(std::string digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

// Example: digits "1250000000" with exponent 1 give whole "12" and fraction "50000000", cut to
// "12.5"; "1234" with exponent -3 gives "0.001234"; "15" with exponent 9 pads the whole part to
// "1500000000".
std::string PlainNotation(const std::string& digits, int exponent) {
    std::string whole, fraction;
    if (exponent >= 0) {
        size_t wholeLen = static_cast<size_t>(exponent) + 1;
        whole = digits.substr(0, wholeLen);
        if (whole.size() < wholeLen)
            whole.append(wholeLen - whole.size(), '0');
        fraction = digits.size() > wholeLen ? digits.substr(wholeLen) : "";
    } else {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    fraction = StripTrailingZeros(fraction);
    return fraction.empty() ? whole : whole + "." + fraction;
}

// The first digit stands before the point: "15" with exponent 10 gives "1.5E+10", and "1000000000"
// with exponent -6 gives "1E-6".
std::string ExponentNotation(const std::string& digits, int exponent) {
    std::string mantissa = StripTrailingZeros(digits.substr(1));
    std::string text = digits.substr(0, 1);
    if (!mantissa.empty())
        text += "." + mantissa;
    return text + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Examples: ".5" and "1." pass, while "." and "1e" fail, since the number and its exponent each
// need at least one digit.
bool IsDecimalText(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    size_t digits = SkipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        digits += SkipDigits(text, pos);
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (SkipDigits(text, pos) == 0)
            return false;
    }
    return pos == text.size();
}

double ReadDecimal(std::string_view text) {
    auto invalid = [&] {
        return ConvertError("\"" + std::string(text) + "\" is an invalid float");
    };
    if (!IsDecimalText(text))
        throw invalid();
    // std::from_chars takes no leading "+", so it is dropped here; text out of the range of a
    // double, as "1e400", fails through ec.
    std::string_view number = text.front() == '+' ? text.substr(1) : text;
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        throw invalid();
    return value;
}

std::string SignificantText(double value, int digits) {
    // Zero is handled first, and -0.0 compares equal to it, so no "-0" is written.
    if (value == 0)
        return "0";
    std::array<char, 64> buffer{};
    // Scientific form with digits-1 places after the point gives `digits` significant digits,
    // rounded: 12345678901 at ten digits becomes "1.234567890e+10".
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific, digits - 1);
    std::string significant;
    int exponent = 0;
    SplitScientific(std::string_view(buffer.data(), result.ptr), significant, exponent);
    std::string sign = value < 0 ? "-" : "";
    // Exponents -5 to 9 are plain: at ten digits 12345678901 has exponent 10 and is written
    // "1.23456789E+10", while 0.00001234 has exponent -5 and stays "0.00001234".
    bool plain = exponent >= -5 && exponent < 10;
    return sign +
           (plain ? PlainNotation(significant, exponent) : ExponentNotation(significant, exponent));
}

// The float is widened to double exactly, then rounded to ten digits.
std::string TenDigitText(float value) {
    return SignificantText(value, 10);
}

std::string FifteenDigitText(double value) {
    return SignificantText(value, 15);
}

std::string WholeText(long long value) {
    return std::to_string(value);
}
