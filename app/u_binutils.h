#pragma once

// Checking and normalising the tape measurements typed into the edits.

#include <string>
#include <string_view>

// The outcome of validating a measurement field.
struct TapeResult {
    std::string text;     // the normalised text, or the field's text when refused
    bool refused = false; // no tape fraction down to 1/64 expresses the value
};

// Validates the text of a measurement field and normalises it: 12.5 and 12 4/8 both
// become 12 1/2, and an empty field becomes 0. A negative length, or one too large or
// too small to write without an exponent, is refused. Text that is not a number raises
// ConvertError, a zero denominator MathError.
TapeResult EditTapeText(std::string_view fieldText);
