#pragma once

// What the user is told when a typed length is refused.

#include "u_units.h"

#include <string>
#include <string_view>

// The message for a length that EditLengthText refuses in `units`: in inches
// "Invalid Tape Measurement!" alone, as it always was; in millimetres that, a blank line
// and a line that names the text and says what is wrong with it.
std::string LengthRefusalMessage(std::string_view text, Units units);
