#include "u_application.h"

#include "tal_sysinfo.h"

#include <iostream>

void ChooseFontEngine() {
    if (tal_sysinfo::RunsUnderWine() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::SetErrorTrap(ErrorTrap trap) {
    trap_ = std::move(trap);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(receiver, error);
    }
    return false;
}

void TApplication::ReportError(QObject* sender, const std::exception& error) {
    auto* app = dynamic_cast<TApplication*>(QApplication::instance());
    if (app != nullptr && app->trap_)
        app->trap_(sender, error);
    else
        std::cerr << error.what() << '\n';
}
