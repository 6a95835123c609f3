#pragma once

// Lengths of the plan, held exactly whether they were measured in inches or in millimetres.

#include "u_units.h"

#include <compare>
#include <cstdint>

// A length as a whole number of 1/8128 inch. That unit holds both grids exactly: 1/64 inch
// is 127 units and 0.1 mm (1/254 inch) is 32.
class Length {
public:
    static constexpr int64_t PER_INCH = 8128;
    static constexpr int64_t PER_64TH = 127;
    static constexpr int64_t PER_TENTH_MM = 32;

    constexpr Length() = default;
    static constexpr Length OfUnits(int64_t units) { return Length(units); }
    static constexpr Length Inches(int64_t inches) { return Length(inches * PER_INCH); }
    static constexpr Length SixtyFourths(int64_t n) { return Length(n * PER_64TH); }
    static constexpr Length Millimetres(int64_t mm) { return Length(mm * 10 * PER_TENTH_MM); }
    static constexpr Length TenthsOfMm(int64_t n) { return Length(n * PER_TENTH_MM); }
    // The nearest length to a number of inches (halves upward). A value that is not finite
    // or beyond what the type holds raises MathError.
    static Length NearestTo(double inches);
    // Whether NearestTo takes the value.
    static bool Holds(double inches);
    // `steps` whole steps of the grid of `units`: 1/64 inch or 0.1 mm.
    static constexpr Length OfSteps(int64_t steps, Units units) {
        return Length(steps * StepUnits(units));
    }

    constexpr int64_t InUnits() const { return units_; }
    double InInches() const { return static_cast<double>(units_) / PER_INCH; }
    // The nearest whole number of steps of the grid of `units`, halves upward.
    int64_t InSteps(Units units) const;
    // Whether the length is a whole number of steps of the grid of `units`.
    constexpr bool IsOnGrid(Units units) const { return units_ % StepUnits(units) == 0; }
    // The nearest length on the grid of `units`.
    Length OnGrid(Units units) const { return OfSteps(InSteps(units), units); }

    static constexpr int64_t StepUnits(Units units) {
        return units == Units::Inches ? PER_64TH : PER_TENTH_MM;
    }

    constexpr Length operator-() const { return Length(-units_); }
    constexpr Length operator+(Length other) const { return Length(units_ + other.units_); }
    constexpr Length operator-(Length other) const { return Length(units_ - other.units_); }
    constexpr Length operator*(int64_t times) const { return Length(units_ * times); }
    constexpr Length& operator+=(Length other) {
        units_ += other.units_;
        return *this;
    }
    constexpr auto operator<=>(const Length&) const = default;

private:
    constexpr explicit Length(int64_t units) : units_(units) {}
    int64_t units_ = 0;
};

// The record holds lengths as single-precision inches: these are the only conversions
// between the two. A width read from the record is the nearest length to the stored value.
Length LengthOfRecord(float inches);
float RecordInches(Length length);
