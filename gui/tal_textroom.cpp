/*
 * Measures how many pixels a control lacks to show its whole text, and grows windows laid out by
 * hand to make up the height. TextShortfall picks a measure by the control's Qt class: labels,
 * buttons, one-line edits, and many-line boxes the user cannot type into. PushDown moves the
 * children at or below a row, grows their container and repeats in each parent up to a window.
 * KeepBelow and GiveTextHeight work out the distance it moves by. MarkAsList flags a box through a
 * dynamic property on the widget, and flagged boxes are never measured.
 */
#include "tal_textroom.h"

#include "tal_elidelabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

// A one-line edit keeps this margin inside its frame on each side.
constexpr int kLineEditMargin = 2;

constexpr QSize kNone(0, 0);

// Each axis is clamped at zero, so spare room one way never offsets a lack the other way: needed
// 120 x 20 in room 100 x 30 gives 20 x 0.
QSize Shortfall(QSize needed, QSize room) {
    return {std::max(0, needed.width() - room.width()),
            std::max(0, needed.height() - room.height())};
}

QSize LabelShortfall(const QLabel* label) {
    if (label->text().isEmpty())
        return kNone;
    // A wrapped label never lacks width; only the height its text takes at its present width is
    // measured.
    if (label->wordWrap())
        return Shortfall({0, label->heightForWidth(label->width())}, label->size());
    QSize needed = label->sizeHint();
    // A TElideLabel is asked for no width, only its size hint's height.
    if (qobject_cast<const TElideLabel*>(label) != nullptr)
        needed.setWidth(0);
    return Shortfall(needed, label->size());
}

QSize ButtonShortfall(const QAbstractButton* button) {
    if (button->text().isEmpty())
        return kNone;
    // Measured with mnemonics shown, so the ampersand marker takes no width.
    QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    QRect room = button->rect();
    // A push button's room is the style's contents rectangle, inside frame and padding; other
    // buttons measure against their whole rectangle.
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    return Shortfall(text, room.size());
}

QSize LineEditShortfall(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // The style needs the frame width in the option to place the contents rectangle as the edit
    // draws it; a frameless edit gets 0.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    QMargins margins = edit->textMargins();
    QSize text(edit->fontMetrics().horizontalAdvance(edit->text()), edit->fontMetrics().height());
    // Width loses the margin on both sides and the text margins; height loses only the text
    // margins. Contents 100 wide with text margins 3 and 3 leave 100 - 4 - 6 = 90 pixels.
    QSize inside(room.width() - 2 * kLineEditMargin - margins.left() - margins.right(),
                 room.height() - margins.top() - margins.bottom());
    return Shortfall(text, inside);
}

// The program's own text in a box the user cannot type into shows whole, down to its
// last line. The text is laid out afresh at the box's width, as a hidden box has not laid
// it out yet.
QSize MemoShortfall(const QAbstractScrollArea* memo, const QTextDocument* text, bool ownText) {
    if (!ownText || IsList(memo) || text->isEmpty())
        return kNone;
    // A clone takes the font and width, so the shown document is left as it is.
    std::unique_ptr<QTextDocument> laidOut(text->clone());
    laidOut->setDefaultFont(memo->font());
    laidOut->setDocumentMargin(text->documentMargin());
    QRect room = memo->contentsRect();
    // Only a scroll bar that is always on takes its width from the wrapping room; one shown as
    // needed is not subtracted.
    if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        room.setWidth(room.width() - memo->verticalScrollBar()->sizeHint().width());
    laidOut->setTextWidth(room.width());
    // Width never falls short, as the text wraps at the room's width; the height is rounded up, so
    // part of a line still counts.
    return Shortfall({0, qCeil(laidOut->size().height())}, {room.width(), room.height()});
}

constexpr const char* kListProperty = "listOfResults";

} // namespace

void MarkAsList(QWidget* box) {
    box->setProperty(kListProperty, true);
}

bool IsList(const QWidget* box) {
    return box->property(kListProperty).toBool();
}

QSize TextShortfall(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return LabelShortfall(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return ButtonShortfall(button);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return LineEditShortfall(edit);
    if (const auto* memo = qobject_cast<const QTextEdit*>(control))
        return MemoShortfall(memo, memo->document(), memo->isReadOnly() || !memo->isEnabled());
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return MemoShortfall(memo, memo->document(), memo->isReadOnly() || !memo->isEnabled());
    return kNone;
}

void PushDown(QWidget* container, int top, int by) {
    // Zero or less moves nothing, which also ends the climb through the parents.
    if (by <= 0)
        return;
    for (QObject* child : container->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Child windows stay put; a control starting exactly at `top` moves too.
        if (control != nullptr && !control->isWindow() && control->y() >= top)
            control->move(control->x(), control->y() + by);
    }
    // A set minimum or maximum height grows by the same amount, so the resize is not clamped back;
    // 0 and QWIDGETSIZE_MAX mean unset and stay.
    if (container->minimumHeight() > 0)
        container->setMinimumHeight(container->minimumHeight() + by);
    if (container->maximumHeight() < QWIDGETSIZE_MAX)
        container->setMaximumHeight(container->maximumHeight() + by);
    // The bottom is taken before the resize: in the parent, what starts at the container's old
    // bottom or lower moves.
    int bottom = container->y() + container->height();
    container->resize(container->width(), container->height() + by);
    QWidget* parent = container->parentWidget();
    if (container->isWindow() || parent == nullptr)
        return;
    // A main window's client: the window grows around it.
    if (auto* window = qobject_cast<QMainWindow*>(parent);
        window && window->centralWidget() == container)
        PushDown(window, window->height(), by);
    else
        PushDown(parent, bottom, by);
}

void KeepBelow(const QWidget* upper, int top) {
    // With `upper` at y 10, 40 tall and `top` 30, everything from 30 down moves 20; when `upper`
    // ends above `top` the distance is zero or less and nothing moves.
    PushDown(upper->parentWidget(), top, upper->y() + upper->height() - top);
}

void GiveTextHeight(QWidget* control) {
    int by = TextShortfall(control).height();
    if (by <= 0)
        return;
    // Only height is given. The old bottom is kept before the resize, so the siblings starting
    // there move by the same amount.
    int bottom = control->y() + control->height();
    control->resize(control->width(), control->height() + by);
    PushDown(control->parentWidget(), bottom, by);
}
