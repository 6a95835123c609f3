#pragma once

#include <functional>
#include <string>

// The core's way to show a message box and wait until the user closes it. The
// windows install a handler that shows a real box; without one, the text goes to
// the standard error stream.

enum class BoxKind { Plain, Warning };

using MessageBoxHandler =
    std::function<void(BoxKind kind, const std::string& caption, const std::string& text)>;

void SetMessageBoxHandler(MessageBoxHandler handler);

void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text);
