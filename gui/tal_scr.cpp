#include "tal_scr.h"

#include "tal_scr_fit.h"

#include <QScreen>
#include <QWidget>

namespace {

ScreenRect FromQt(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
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
