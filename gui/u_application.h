#pragma once

// The application object, where every unhandled error is caught.

#include <QApplication>

#include <functional>

// Under Wine without Windows' own fonts, Qt's GDI font engine draws no text in the
// system's message and status fonts; Qt's FreeType engine draws every font Wine finds.
// Picks that engine there, before the application object exists, unless a platform is
// already chosen. On Windows itself it changes nothing.
void ChooseFontEngine();

// The application object. Every error that a handler lets escape ends that handler
// here and goes to the error trap; the program goes on running.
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
