/*
 * Sets up the main window's object name, its title after the app name, and its starting size.
 */
#include "u_main.h"

#include "tal_sys.h"

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("fmMain");
    setWindowTitle(QString::fromStdString(AppName() + " - Project Identification"));
    resize(500, 255);
}
