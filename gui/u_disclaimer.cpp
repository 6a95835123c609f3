/*
 * Shows a summary of the disclaimer in a read-only yellow text box over a maroon background, in a
 * dialog of fixed size. The constructor colours and fills the box, sizes the window to its design,
 * lets GiveTextHeight grow it for the font, and only then has FormCreate store that size in
 * DEFAULTHIGH and DEFAULTWIDE, fix it and centre the window over the main window. Every show, move
 * and resize goes through FormChangeBounds to FitForm. The event filter turns focus entering the
 * box into a deferred disable and focus leaving into a deferred enable.
 */
#include "u_disclaimer.h"

#include "tal_textroom.h"

#include "tal_scr.h"
#include "tal_sys_qt.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace {

// The size before GiveTextHeight adjusts it for the face; FormCreate then fixes whatever size
// results.
constexpr QSize kDesignSize(510, 535);
const QColor kMaroon(128, 0, 0);
const QColor kTooltipYellow(255, 255, 225);

// Joined with a blank line between paragraphs into the box's single text.
const QStringList kParagraphs = {
    "Please Note: This information is Summary Data only. It is not part of and does not "
    "replace the full and current License Agreement.",
    "All information contained in and produced by this application is provided for "
    "educational purposes only.",
    "The information may not meet your needs. It is derived from research and published "
    "literature, and there is no guarantee that it is correct, complete or current. You "
    "alone are responsible for any decision you take on the basis of it.",
    "Neither Tallowmere, nor the author, nor any other party involved in preparing or "
    "distributing this software shall be liable for any special, consequential or "
    "exemplary damages arising from its use.",
    "Tallowmere disclaims all warranties, express or implied, as to the quality, accuracy, "
    "currency or fitness of the information.",
    "Tallowmere, the author, the developers and the distributors take no responsibility "
    "for erroneous results caused by defects. THIS APPLICATION IS PROVIDED WITHOUT ANY "
    "WARRANTY OF MERCHANTABILITY OR FITNESS FOR ANY PARTICULAR PURPOSE. Tallowmere shall "
    "not be liable for damages, charges, claims, costs, demands, losses, fees or expenses "
    "of any kind arising from the use of this application.",
    "By using this application you agree to abide by national and international copyright "
    "law.",
    "View the current License Acreement by clicking License at the bottom-left of most "
    "Forms.",
};

} // namespace

Tfm_Disclaimer::Tfm_Disclaimer() : Memo1(new QPlainTextEdit(this)) {
    setObjectName("fm_Disclaimer");
    setWindowTitle("Disclaimer");
    setAutoFillBackground(true);
    QPalette maroon = palette();
    maroon.setColor(QPalette::Window, kMaroon);
    setPalette(maroon);

    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 8, 496, 520);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(kParagraphs.join("\n\n"));
    QPalette yellow = Memo1->palette();
    // All three groups are set so the box keeps yellow and black while Memo1Enter has it disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        yellow.setColor(group, QPalette::Base, kTooltipYellow);
        yellow.setColor(group, QPalette::Text, Qt::black);
    }
    Memo1->setPalette(yellow);
    RefuseMouseInMemo(Memo1);
    Memo1->installEventFilter(this);

    resize(kDesignSize);
    // The whole text shows in any face: a taller one makes the window taller.
    GiveTextHeight(Memo1);
    // Must follow GiveTextHeight so that the fixed size and the stored design size include any
    // growth.
    FormCreate();
}

void Tfm_Disclaimer::FormCreate() {
    DEFAULTHIGH = height();
    DEFAULTWIDE = width();
    setFixedSize(DEFAULTWIDE, DEFAULTHIGH);
    CentreOnMainWindow();
}

void Tfm_Disclaimer::CentreOnMainWindow() {
    // A default QRect is null. The loop keeps the last visible top-level widget named "fmMain",
    // and only when none is found does the screen's free area stand in.
    QRect over;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "fmMain" && window->isVisible())
            over = window->frameGeometry();
    if (over.isNull() && screen() != nullptr)
        over = screen()->availableGeometry();
    // Puts the window's centre on the centre of that rectangle.
    move(over.center() - rect().center());
}

void Tfm_Disclaimer::FormChangeBounds() {
    FitForm(this);
}

void Tfm_Disclaimer::Memo1Enter() {
    // Disabling the memo passes the focus on, so it never shows a caret.
    Memo1->setEnabled(false);
}

void Tfm_Disclaimer::Memo1Exit() {
    Memo1->setEnabled(true);
}

void Tfm_Disclaimer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placed over the main window, it may start partly off the screen.
    FormChangeBounds();
}

void Tfm_Disclaimer::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    FormChangeBounds();
}

void Tfm_Disclaimer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormChangeBounds();
}

bool Tfm_Disclaimer::eventFilter(QObject* watched, QEvent* event) {
    // Both changes are queued with a zero timer, so the box is enabled or disabled only after the
    // focus event has been delivered, not while it is being handled.
    if (watched == Memo1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &Tfm_Disclaimer::Memo1Enter);
    else if (watched == Memo1 && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, &Tfm_Disclaimer::Memo1Exit);
    // The event is always passed on, never consumed here.
    return QDialog::eventFilter(watched, event);
}
