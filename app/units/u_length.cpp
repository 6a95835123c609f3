#include "u_length.h"

#include "tal_except.h"

#include <cmath>

namespace {

// Division rounded to the nearest whole number, halves upward, for a divisor above 0.
int64_t DivideToNearest(int64_t value, int64_t divisor) {
    int64_t twice = 2 * value + divisor;
    int64_t quotient = twice / (2 * divisor);
    if (twice % (2 * divisor) < 0)
        --quotient;
    return quotient;
}

// Lengths stay far below what 64 bits hold, so that sums and areas of them never overflow.
constexpr double LONGEST_INCHES = 1e9;

} // namespace

bool Length::Holds(double inches) {
    return std::isfinite(inches) && std::fabs(inches) <= LONGEST_INCHES;
}

Length Length::NearestTo(double inches) {
    if (!Holds(inches))
        throw MathError("A length is too large to work with");
    return Length(static_cast<int64_t>(std::floor(inches * PER_INCH + 0.5)));
}

int64_t Length::InSteps(Units units) const {
    return DivideToNearest(units_, StepUnits(units));
}

Length LengthOfRecord(float inches) {
    return Length::NearestTo(inches);
}

float RecordInches(Length length) {
    return static_cast<float>(length.InInches());
}
