#include "u_binutils.h"

#include "tal_except.h"
#include "tal_sys.h"

#include <cmath>

namespace {

// The finest step of a tape measure, in inches.
constexpr double kTapeStep = 1.0 / 64;

// Whether a value read from a field is a length on the tape: finite, not negative, not
// beyond the longest length, and a whole number of 1/64 steps.
bool IsTapeLength(float value) {
    return std::isfinite(value) && value >= 0 && value < LongestTapeLength &&
           std::fmod(static_cast<double>(value), kTapeStep) == 0;
}

} // namespace

TapeResult EditTapeText(std::string_view fieldText) {
    float value = FullFractionToFloat(fieldText);
    if (!IsTapeLength(value))
        return {std::string(fieldText), true};
    // Every length on the tape below the longest is held exactly, so its tape text
    // reads back as the same value.
    return {value == 0 ? "0" : FloatToFraction(value), false};
}
