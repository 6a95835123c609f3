/*
 * Tests Length, which holds a length as a whole number of units that fits both 1/64 inch and 0.1
 * mm exactly. The tests cover rounding to either grid, round trips through single-precision record
 * inches, refusal of values it cannot hold, and the allowances of each unit.
 */
#include "tal_except.h"
#include "u_allowances.h"
#include "u_length.h"

#include <gtest/gtest.h>

#include <limits>

// Both grids are held exactly, so a length measured in either unit keeps its value.
TEST(Length, HoldsSixtyFourthsAndTenthsOfAMillimetreExactly) {
    EXPECT_EQ(Length::SixtyFourths(64), Length::Inches(1));
    EXPECT_EQ(Length::Millimetres(254), Length::Inches(10));
    EXPECT_EQ(Length::TenthsOfMm(127 * 2), Length::SixtyFourths(32 * 2)); // 25.4 mm
    // NearestTo takes inches: 11.75 is 11 * 64 + 48 sixty-fourths.
    EXPECT_EQ(Length::NearestTo(11.75).InSteps(Units::Inches), 11 * 64 + 48);
    EXPECT_EQ(Length::Millimetres(300).InSteps(Units::Millimetres), 3000);
    EXPECT_TRUE(Length::Millimetres(300).IsOnGrid(Units::Millimetres));
    // 300 mm is about 11.811 inches, which falls between two 64ths.
    EXPECT_FALSE(Length::Millimetres(300).IsOnGrid(Units::Inches));
    EXPECT_EQ(Length::OfSteps(5, Units::Millimetres), Length::TenthsOfMm(5));
}

// Steps are the nearest, halves upward, on both sides of zero.
TEST(Length, RoundsToTheNearestStepHalvesUpward) {
    // These cases fix the scale: 1/64 inch is 127 units and 0.1 mm is 32. So 63 is under half a
    // 64th and 64 is over it, 16 is exactly half a tenth and rounds up to 1, and -16 rounds up to
    // 0.
    struct Case {
        Length length;
        Units units;
        int64_t steps;
    };
    const Case cases[] = {
        {Length::OfUnits(63), Units::Inches, 0},
        {Length::OfUnits(64), Units::Inches, 1},
        {Length::OfUnits(-63), Units::Inches, 0},
        {Length::OfUnits(-64), Units::Inches, -1},
        {Length::OfUnits(16), Units::Millimetres, 1},
        {Length::OfUnits(15), Units::Millimetres, 0},
        {Length::OfUnits(-16), Units::Millimetres, 0},
        {Length::OfUnits(-17), Units::Millimetres, -1},
        {Length::Millimetres(300), Units::Inches, 756}, // 11.811" is 11 13/16
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.length.InSteps(c.units), c.steps) << c.length.InUnits();
}

// A width typed in millimetres is stored as single-precision inches and reads back as typed,
// to the last tenth, over the whole range of a plan's widths.
TEST(Length, RecordInchesGiveBackEveryTenthOfAMillimetre) {
    // Every tenth of a millimetre up to 10000 mm must survive the float round trip. OnGrid snaps
    // the inches read back onto the millimetre grid. Every 64th up to 2000 inches comes back
    // exactly without it, since such binary fractions fit a float's 24-bit mantissa.
    for (int64_t tenths = 1; tenths <= 100000; ++tenths) {
        Length typed = Length::TenthsOfMm(tenths);
        ASSERT_EQ(LengthOfRecord(RecordInches(typed)).OnGrid(Units::Millimetres), typed) << tenths;
    }
    for (int64_t steps = 1; steps <= 64 * 2000; ++steps) {
        Length typed = Length::SixtyFourths(steps);
        ASSERT_EQ(LengthOfRecord(RecordInches(typed)), typed) << steps;
    }
}

TEST(Length, RefusesWhatItCannotHold) {
    EXPECT_THROW(Length::NearestTo(std::numeric_limits<double>::infinity()), MathError);
    EXPECT_THROW(Length::NearestTo(std::numeric_limits<double>::quiet_NaN()), MathError);
    // 3e38 is a valid float but too large to become a Length.
    EXPECT_THROW(LengthOfRecord(3e38f), MathError);
}

TEST(Allowances, AreRoundNumbersOfEachUnit) {
    const Allowances& inches = AllowancesOf(Units::Inches);
    // In inches: kerf 1/8, divider play 1/2, batten inset 1, board 96.
    EXPECT_EQ(inches.kerf, Length::SixtyFourths(8));
    EXPECT_EQ(inches.dividerPlay, Length::SixtyFourths(32));
    EXPECT_EQ(inches.battenInset, Length::Inches(1));
    EXPECT_EQ(inches.board, Length::Inches(96));
    const Allowances& metric = AllowancesOf(Units::Millimetres);
    // In millimetres, counted in tenths: kerf 3, divider play 13, batten inset 25, board 2440.
    EXPECT_EQ(metric.kerf.InSteps(Units::Millimetres), 30);
    EXPECT_EQ(metric.dividerPlay.InSteps(Units::Millimetres), 130);
    EXPECT_EQ(metric.battenInset.InSteps(Units::Millimetres), 250);
    EXPECT_EQ(metric.board.InSteps(Units::Millimetres), 24400);
}
