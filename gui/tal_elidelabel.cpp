/*
 * Keeps a label's caption within the label's width. The whole caption is stored, and it is shown
 * again each time the caption, the width or the font changes. When a line is too wide, it is cut
 * with a trailing ellipsis, and the whole caption becomes the tooltip. The accessible name always
 * carries the whole caption without carriage returns.
 */
#include "tal_elidelabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

TElideLabel::TElideLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    SetCaption(caption);
}

void TElideLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    Elide();
}

// The label is first widened up to `right`, so Elide measures against the most room allowed. It
// then shrinks to the hint of what it shows. Example: at x 10 with right 210 it gets width 200,
// and a caption hinting 120 ends at width 120.
void TElideLabel::SetCaptionWithin(const QString& caption, int right) {
    resize(right - x(), height());
    SetCaption(caption);
    QSize needed = sizeHint();
    resize(std::min(width(), needed.width()), needed.height());
}

void TElideLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElideLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Elide();
}

// Lines may end in a carriage return before their line feed; it takes no room.
void TElideLabel::Elide() {
    QFontMetrics metrics(font());
    bool cut = false;
    QStringList lines = caption_.split('\n');
    for (QString& line : lines) {
        QString shown = line;
        // The carriage return is dropped only for measuring and eliding. Lines that fit keep it in
        // the text shown.
        if (shown.endsWith('\r'))
            shown.chop(1);
        if (metrics.horizontalAdvance(shown) <= width())
            continue;
        line = metrics.elidedText(shown, Qt::ElideRight, width());
        cut = true;
    }
    // When nothing was cut, the stored caption is shown unchanged and the tooltip is cleared.
    setText(cut ? lines.join('\n') : caption_);
    setToolTip(cut ? QString(caption_).remove('\r') : QString());
    setAccessibleName(QString(caption_).remove('\r'));
}
