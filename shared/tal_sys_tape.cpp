#include "tal_sys.h"

#include "tal_except.h"
#include "tal_numtext.h"

#include <array>
#include <charconv>
#include <cmath>

float FractionToFloat(std::string_view frac) {
    size_t slash = frac.find('/');
    if (slash == std::string_view::npos)
        return static_cast<float>(ReadDecimal(frac));

    std::string_view numText = TrimBlanks(frac.substr(0, slash));
    std::string_view denText = TrimBlanks(frac.substr(slash + 1));
    if (!IsDecimalText(numText) || !IsDecimalText(denText))
        return 0;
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

    std::string_view wholeText = "0";
    std::string rest(trimmed);
    size_t space = trimmed.find(' ');
    if (space != std::string_view::npos) {
        wholeText = trimmed.substr(0, space);
        rest.clear();
        for (char c : trimmed.substr(space + 1))
            if (c != ' ')
                rest += c;
    }
    double whole = ReadDecimal(wholeText);
    return static_cast<float>(whole + FractionToFloat(rest));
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
