#pragma once

// The application object, where every unhandled error is caught.

#include <QApplication>

#include <functional>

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
