#pragma once

// The application object, where every unhandled error is caught.

#include <QApplication>
#include <QIcon>
#include <QPalette>

#include <functional>

// Under Wine without Windows' own fonts, Qt's GDI font engine draws no text in the
// system's message and status fonts; Qt's FreeType engine draws every font Wine finds.
// Picks that engine there, before the application object exists, unless a platform is
// already chosen. On Windows itself it changes nothing.
void ChooseFontEngine();

// The program's icon at every size it is drawn at, from the program's resources.
QIcon AppIcon();

// Tooltips in the desktop's own colours where they read well (dark text on a light
// background, at a contrast of 4.5 to 1 or more); otherwise black text on the desktop's
// tooltip background, or on pale yellow where that background is dark.
QPalette ReadableToolTips(QPalette tips);

// The application object. Every error that a handler lets escape ends that handler
// here and goes to the error trap; the program goes on running. Every window shows the
// program's icon, and tooltips are readable.
class TApplication : public QApplication {
public:
    using ErrorTrap = std::function<void(QObject* sender, const std::exception& error)>;

    TApplication(int& argc, char** argv);

    // Installs the handler of every error that reaches the event loop.
    void SetErrorTrap(ErrorTrap trap);

    bool notify(QObject* receiver, QEvent* event) override;

    // Hands an error that a handler caught to the error trap.
    static void ReportError(QObject* sender, const std::exception& error);

private:
    ErrorTrap trap_;
};
