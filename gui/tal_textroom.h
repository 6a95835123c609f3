#pragma once

// Whether a control's text has the room it needs in the control's own font.

#include <QSize>

class QWidget;

// How many pixels wider and taller the control would have to be to show its whole text:
// a label's caption (a label that elides its caption needs only the height of its lines), a
// button's caption inside the button's frame, the text of a one-line edit inside its
// frame, and every line of a many-line text that the user cannot type into, unless it is a
// list. Nothing for a control without text.
QSize TextShortfall(const QWidget* control);

// Marks a many-line box as a list of results: it scrolls to the lines it cannot show.
void MarkAsList(QWidget* box);
bool IsList(const QWidget* box);

// Where a window laid out by hand grows for a taller face: every control of `container`
// that starts at `top` or below moves down `by` pixels, and the container grows as much,
// and so on up to its window, which grows too (its least and largest heights with it).
void PushDown(QWidget* container, int top, int by);

// Moves what starts at `top` beside `upper` down below `upper`'s bottom, where it reaches
// that far.
void KeepBelow(const QWidget* upper, int top);

// Makes `control` as tall as its text needs (TextShortfall), pushing down what lies below.
void GiveTextHeight(QWidget* control);
