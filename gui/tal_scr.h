#pragma once

// Keeping windows on their screen.

class QWidget;

// Pulls a window that was moved or resized past an edge of its screen back onto it
// (see FitRect). The screen is the whole screen that holds the window, taskbar
// included: FitRect keeps the taskbar's room free at the bottom itself.
void FitForm(QWidget* window);
