#pragma once

// Checking and normalising the tape measurements typed into the edits.

#include <string>
#include <string_view>

// Every length is below this many inches: the four whole digits a tape text has.
inline constexpr float LongestTapeLength = 10000;

// The outcome of validating a measurement field.
struct TapeResult {
    std::string text;     // the normalised text, or the field's text when refused
    bool refused = false; // the value is no length on the tape (below)
};

// Validates the text of a measurement field and normalises it: 12.5, 12 4/8, 12-1/2 and
// 12 1/2" all become 12 1/2, and an empty field (or -0) becomes 0. A value that no tape fraction
// down to 1/64 expresses, a negative one, one of LongestTapeLength or more, and one
// that is not finite in single precision are refused. Text that is not a number
// raises ConvertError, a zero denominator MathError.
TapeResult EditTapeText(std::string_view fieldText);
