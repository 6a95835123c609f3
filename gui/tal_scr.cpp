#include "tal_scr.h"

#include <QScreen>
#include <QWidget>

namespace {

ScreenRect FromQt(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

ScreenSize FromQt(const QSize& size) {
    return {size.width(), size.height()};
}

// The width and height that the frame adds to a window. A window system tells them only
// once the window is shown, and some never do: at least a title bar and borders are
// allowed for.
QSize FrameExtent(const QWidget* window) {
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    return frame.expandedTo({2 * kBorderRoom, kTitleBarRoom + kBorderRoom});
}

} // namespace

void FitForm(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr || !window->isVisible())
        return;
    // The frame is what the user drags, so its outer edges are the ones kept on the
    // screen; move() places the frame too.
    QRect frame = window->frameGeometry();
    ScreenRect fitted = FitRect(FromQt(frame), FromQt(screen->geometry()));
    if (fitted.left != frame.left() || fitted.top != frame.top())
        window->move(fitted.left, fitted.top);
}

WindowFit FitOnScreen(const QWidget* window) {
    QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    QScreen* screen = window->screen();
    if (screen == nullptr)
        return {FromQt(window->size()), false};
    QSize room = screen->availableGeometry().size() - FrameExtent(window);
    return FitSize(FromQt(window->size()), FromQt(least), FromQt(room));
}
