#pragma once

#include <string>
#include <string_view>

// Number text that never consults the user's locale: "." is always the decimal
// point and there are no grouping separators.

// Removes leading and trailing characters with codes 0 to 32.
std::string_view TrimBlanks(std::string_view text);

// True when `text` is decimal number text: an optional sign, digits with at most
// one "." among them, and an optional exponent (e or E, optional sign, digits).
bool IsDecimalText(std::string_view text);

// Reads decimal number text. Anything else raises ConvertError with the message
// "\"text\" is an invalid float".
double ReadDecimal(std::string_view text);

// `value` rounded to `digits` significant digits, written in plain notation without
// trailing zeros (and without the point when no digit follows it); magnitudes below
// 0.00001 or of 10^10 and more are written with an exponent, as in 1E-6 or 1.5E+10.
std::string SignificantText(double value, int digits);

// The ten-digit text of a single-precision value.
std::string TenDigitText(float value);

// The fifteen-digit text of a double-precision value.
std::string FifteenDigitText(double value);

// Decimal digits of a whole number, with a leading "-" when negative.
std::string WholeText(long long value);
