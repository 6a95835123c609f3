#pragma once

// Keeping a window on the screen, in plain rectangles so that it can be worked out
// without any windows.

// A rectangle in screen pixels: its left and top edges, width and height.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// The pixels kept free under a window at the bottom of the screen, for the taskbar.
inline constexpr int kTaskbarRoom = 30;

// Where a window belongs when it has been moved or resized past an edge of the screen:
// pulled back past the left and top edges first, then past the right edge and the
// bottom edge, the bottom leaving kTaskbarRoom free. Only the position changes; a
// window larger than the screen ends with its left or top edge off the screen.
ScreenRect FitRect(ScreenRect window, ScreenRect screen);
