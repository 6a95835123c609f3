#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_main.h"

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    InstallHintFilter(app);
    TfmMain fmMain;
    fmMain.show();
    return app.exec();
}
