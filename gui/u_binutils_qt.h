#pragma once

// Measurement edits: the length checks of u_length_text with the message a user sees.

#include "u_binutils.h"
#include "u_units.h"

#include <QString>

#include <string_view>

class QLineEdit;
class QWidget;

// Tells the user that the measurement `text` typed in `units` is refused (see
// LengthRefusalMessage), and puts the keyboard focus on `focusTarget`.
void ShowTapeRefusal(QWidget* focusTarget, std::string_view text, Units units);

// Validates the text of a measurement edit typed in `units` and returns its normalised
// form, as a measurement field shows and stores it (EditMeasurementText), or the edit's
// text marked refused; the edit is not changed. On a refusal the user is told and the focus
// goes to the edit. Text that is not a number raises ConvertError.
TapeResult EditTape(QLineEdit* sender, Units units);
