/*
 * Ties measurement edits to what the user sees: EditTape checks an edit's text with
 * EditMeasurementText, and on a refusal ShowTapeRefusal shows LengthRefusalMessage and returns the
 * focus.
 */
#include "u_binutils_qt.h"

#include "tal_dialogs.h"
#include "tal_sys_qt.h"
#include "u_length_refusal.h"
#include "u_length_text.h"

#include <QLineEdit>

void ShowTapeRefusal(QWidget* focusTarget, std::string_view text, Units units) {
    tal_dialogs::Message(ToQt(LengthRefusalMessage(text, units)));
    focusTarget->setFocus();
}

TapeResult EditTape(QLineEdit* sender, Units units) {
    std::string text = FromQt(sender->text());
    TapeResult result = EditMeasurementText(text, units);
    if (result.refused)
        ShowTapeRefusal(sender, text, units);
    return result;
}
