#include "tal_sys.h"

#include "tal_except.h"
#include "tal_numtext.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

[[noreturn]] void RefuseMeasurement(std::string_view text) {
    throw ConvertError("\"" + std::string(text) + "\" is an invalid float");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` ends with the unit "in", in any letter case.
bool EndsWithInches(std::string_view text) {
    if (text.size() < 2)
        return false;
    std::string_view unit = text.substr(text.size() - 2);
    return std::tolower(static_cast<unsigned char>(unit[0])) == 'i' &&
           std::tolower(static_cast<unsigned char>(unit[1])) == 'n';
}

// The measurement without the inch mark or the unit "in" that may follow its number
// (6 1/2" and 6 1/2 in both give 6 1/2). A mark with no number before it is no
// measurement.
std::string_view WithoutInchMark(std::string_view trimmed) {
    std::string_view number = trimmed;
    if (number.ends_with('"'))
        number.remove_suffix(1);
    else if (EndsWithInches(number))
        number.remove_suffix(2);
    else
        return trimmed;
    number = TrimBlanks(number);
    if (number.empty())
        RefuseMeasurement(trimmed);
    return number;
}

// The measurement with a hyphen between its whole number and its fraction written as a
// space (1-1/2 and 6 - 1/2 give 1 1/2 and 6 1/2). Only the first hyphen may part them,
// after one number that ends in a digit and before a fraction: a leading minus sign, the
// sign of an exponent (1e-3) and a hyphen with no fraction after it stay as they are.
std::string HyphenAsSpace(std::string_view text) {
    std::string spaced(text);
    size_t hyphen = spaced.find('-');
    if (hyphen == std::string::npos)
        return spaced;
    std::string_view before = TrimBlanks(text.substr(0, hyphen));
    bool afterOneNumber =
        !before.empty() && IsDigit(before.back()) && before.find(' ') == std::string_view::npos;
    if (afterOneNumber && text.find('/', hyphen) != std::string_view::npos)
        spaced[hyphen] = ' ';
    return spaced;
}

} // namespace

float FractionToFloat(std::string_view frac) {
    size_t slash = frac.find('/');
    if (slash == std::string_view::npos)
        return static_cast<float>(ReadDecimal(frac));

    std::string_view numText = TrimBlanks(frac.substr(0, slash));
    std::string_view denText = TrimBlanks(frac.substr(slash + 1));
    if (!IsDecimalText(numText) || !IsDecimalText(denText))
        RefuseMeasurement(frac);
    float numerator = static_cast<float>(ReadDecimal(numText));
    float denominator = static_cast<float>(ReadDecimal(denText));
    if (denominator == 0)
        throw MathError("Division by zero in the measurement \"" + std::string(frac) + "\"");
    return static_cast<float>(static_cast<double>(numerator) / denominator);
}

float FullFractionToFloat(std::string_view frac) {
    std::string_view trimmed = TrimBlanks(frac);
    if (trimmed.empty())
        return 0;
    std::string measurement = HyphenAsSpace(WithoutInchMark(trimmed));

    std::string_view wholeText = "0";
    std::string rest = measurement;
    size_t space = measurement.find(' ');
    if (space != std::string::npos) {
        wholeText = std::string_view(measurement).substr(0, space);
        rest.clear();
        for (char c : measurement.substr(space + 1))
            if (c != ' ')
                rest += c;
        // After a whole number only a fraction may follow: 1 2 is no measurement.
        if (rest.find('/') == std::string::npos)
            RefuseMeasurement(trimmed);
    }
    double whole = ReadDecimal(wholeText);
    double fraction = 0;
    try {
        fraction = FractionToFloat(rest);
    } catch (const ConvertError&) {
        RefuseMeasurement(trimmed); // named as typed, not as the part that was left
    }
    return static_cast<float>(whole + fraction);
}

std::string FloatToFraction(float num) {
    // Infinity and NaN, which only a damaged project file can hold, are no tape length.
    if (!std::isfinite(num))
        return "0";
    std::array<char, 64> buffer{};
    auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                 static_cast<double>(num), std::chars_format::fixed, 6);
    std::string_view fixed(buffer.data(), written.ptr);
    size_t point = fixed.find('.');
    // The whole part is kept as its digits, so a whole part of any size is written.
    std::string_view whole = fixed.substr(0, point);
    bool wholeAboveZero = whole != "0" && whole.front() != '-';
    double decimals = static_cast<float>(ReadDecimal(fixed.substr(point)));

    for (size_t i = 0; i < LSDEC.size(); ++i) {
        double step = ReadDecimal(LSDEC[i]);
        double n = std::nearbyint(decimals / step);
        if (n * step != decimals)
            continue;
        std::string text = wholeAboveZero ? std::string(whole) : "";
        if (n > 0) {
            if (!text.empty())
                text += ' ';
            text += WholeText(static_cast<long long>(n)) + "/" + std::string(LSNUM[i]);
        }
        return text;
    }
    return "0";
}
