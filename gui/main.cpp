#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_main.h"
#include "u_packet_command.h"

int main(int argc, char* argv[]) {
    if (IsExportCommand(argc, argv))
        return RunExportCommand(argc, argv);
    ChooseFontEngine();
    TApplication app(argc, argv);
    InstallHintFilter(app);
    TfmMain fmMain;
    fmMain.show();
    return app.exec();
}
