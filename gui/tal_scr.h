#pragma once

// Keeping windows on their screen.

#include "tal_scr_fit.h"

class QWidget;

// Pulls a window that was moved or resized past an edge of its screen back onto it
// (see FitRect). The screen is the whole screen that holds the window, taskbar
// included: FitRect keeps the taskbar's room free at the bottom itself.
void FitForm(QWidget* window);

// The size a window opens at on the screen that holds it (see FitSize): the room is the
// screen's available area (without panels and taskbars) less the window's frame, and the
// least size is the one its content can be laid out in.
WindowFit FitOnScreen(const QWidget* window);
