#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_main.h"
#include "u_packet_command.h"
#include "u_units_menu.h"
#include "u_units_setting.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    if (IsExportCommand(argc, argv))
        return RunExportCommand(argc, argv);
    ChooseFontEngine();
    TApplication app(argc, argv);
    InstallHintFilter(app);
    LoadUnits(LocaleUnits());
    TfmMain fmMain;
    // Trayloft PROJECT, as a file manager starts it for a project file, opens the project.
    QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2 && !arguments[1].startsWith('-'))
        fmMain.OpenAtStart(FromQt(arguments[1]));
    fmMain.show();
    return app.exec();
}
