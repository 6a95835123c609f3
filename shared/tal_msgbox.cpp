/*
 * Keeps one process-wide handler for message boxes; setting a handler replaces the last one, and
 * an empty one sends each box to standard error as "caption: text".
 */
#include "tal_msgbox.h"

#include <iostream>

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text) {
    if (Handler())
        Handler()(kind, caption, text);
    else
        std::cerr << caption << ": " << text << '\n';
}
