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

// A width and a height in screen pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// The pixels kept free under a window at the bottom of the screen, for the taskbar.
inline constexpr int kTaskbarRoom = 30;

// The pixels kept for a window's title bar and borders while its frame is not yet known.
inline constexpr int kTitleBarRoom = 32;
inline constexpr int kBorderRoom = 8;

// Where a window belongs when it has been moved or resized past an edge of the screen:
// pulled back past the left and top edges first, then past the right edge and the
// bottom edge, the bottom leaving kTaskbarRoom free. Only the position changes; a
// window larger than the screen ends with its left or top edge off the screen.
ScreenRect FitRect(ScreenRect window, ScreenRect screen);

// The size a window opens at, and whether its content must scroll to get there.
struct WindowFit {
    ScreenSize size;
    bool scrolls = false;

    bool operator==(const WindowFit&) const = default;
};

// A window that wants `wanted` and can be laid out in no less than `least`, on a screen
// with `room` for it: it keeps the size it wants where that fits, and is cut down to the
// room where it does not. Its content scrolls when the room is smaller than `least`.
WindowFit FitSize(ScreenSize wanted, ScreenSize least, ScreenSize room);
