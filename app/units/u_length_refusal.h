#pragma once

// What the user is told when a typed length is refused.

#include "u_length.h"

#include <cstddef>
#include <string>
#include <string_view>

// The message for a length that EditLengthText refuses in `units`: in inches
// "Invalid Tape Measurement!" alone, as it always was; in millimetres that, a blank line
// and a line that names the text and says what is wrong with it.
std::string LengthRefusalMessage(std::string_view text, Units units);

// The longest length that a measurement field of the record of `capacity` bytes holds as a
// field writes it in `units`, with every shorter length: in millimetres a number with a
// decimal and the mark ("99999.9 mm" in ten bytes); in inches the longest tape length, whose
// text fits ten bytes.
Length LongestFieldLength(size_t capacity, Units units);

// The message for a length typed in `units` that is longer than that: it names the text and
// the longest length the field holds.
std::string FieldRefusalMessage(std::string_view text, size_t capacity, Units units);
