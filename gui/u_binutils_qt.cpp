#include "u_binutils_qt.h"

#include "tal_dialogs.h"
#include "tal_sys_qt.h"
#include "u_binutils.h"

#include <QLineEdit>

void ShowTapeRefusal(QWidget* focusTarget) {
    tal_dialogs::Message("Invalid Tape Measurement!");
    focusTarget->setFocus();
}

QString EditTape(QLineEdit* sender, bool& tapeError) {
    tapeError = false;
    TapeResult result = EditTapeText(FromQt(sender->text()));
    if (result.refused) {
        tapeError = true;
        ShowTapeRefusal(sender);
    }
    return ToQt(result.text);
}
