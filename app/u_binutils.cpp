#include "u_binutils.h"

#include "tal_numtext.h"
#include "tal_sys.h"

namespace {

// This unit keeps its own copy of the tape tables.
constexpr std::string_view kDecimals[] = {".5", ".25", ".125", ".0625", ".03125", ".015625"};
constexpr std::string_view kDenominators[] = {"2", "4", "8", "16", "32", "64"};
constexpr size_t kMostDecimals = 6;

} // namespace

TapeResult EditTapeText(std::string_view fieldText) {
    float length = FullFractionToFloat(fieldText);
    std::string value = TenDigitText(length);
    // No tape reads below zero or needs an exponent, and neither would read back as
    // itself (-1 1/2 reads as -0.5, and 1.6E+11 is no whole part and decimals).
    if (length < 0 || value.find('E') != std::string::npos)
        return {std::string(fieldText), true};
    size_t point = value.find('.');
    if (point == std::string::npos)
        return {std::string(TrimBlanks(value)), false};

    std::string whole = value.substr(0, point);
    std::string decimals = value.substr(point);
    size_t n = decimals.size() - 1;
    if (n > kMostDecimals)
        return {std::string(fieldText), true};

    std::string numerator = FifteenDigitText(ReadDecimal(decimals) / ReadDecimal(kDecimals[n - 1]));
    std::string fraction = numerator + "/" + std::string(kDenominators[n - 1]);
    if (TrimBlanks(whole) == "0")
        return {fraction, false};
    return {whole + " " + fraction, false};
}
