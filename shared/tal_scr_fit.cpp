/*
 * Clamps a window rectangle onto a screen rectangle by moving it only, and picks an opening size
 * from the wanted size capped by the room.
 */
#include "tal_scr_fit.h"

#include <algorithm>

ScreenRect FitRect(ScreenRect window, ScreenRect screen) {
    int screenRight = screen.left + screen.width;
    int screenBottom = screen.top + screen.height;
    if (window.left < screen.left)
        window.left = screen.left;
    if (window.top < screen.top)
        window.top = screen.top;
    if (window.left + window.width > screenRight)
        window.left = screenRight - window.width;
    // Screen 0,0 1920x1080, window top 1000 height 200: 1200 > 1080, so top becomes 1080 - 200 -
    // 30 = 850.
    if (window.top + window.height > screenBottom)
        window.top = screenBottom - window.height - kTaskbarRoom;
    return window;
}

WindowFit FitSize(ScreenSize wanted, ScreenSize least, ScreenSize room) {
    ScreenSize size{std::min(wanted.width, room.width), std::min(wanted.height, room.height)};
    bool scrolls = least.width > room.width || least.height > room.height;
    return {size, scrolls};
}
