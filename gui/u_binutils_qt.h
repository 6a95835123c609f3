#pragma once

// Measurement edits: the tape checks of u_binutils with the message a user sees.

#include <QString>

class QLineEdit;
class QWidget;

// Tells the user that a measurement has no tape fraction down to 1/64, and puts the
// keyboard focus on `focusTarget`.
void ShowTapeRefusal(QWidget* focusTarget);

// Validates the text of a measurement edit and returns its normalised form; the edit
// is not changed. On a refusal the user is told, `tapeError` is set and the focus
// goes to the edit. Text that is not a number raises ConvertError.
QString EditTape(QLineEdit* sender, bool& tapeError);
