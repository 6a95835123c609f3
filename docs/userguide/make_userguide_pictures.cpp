// Takes the user guide's pictures of the real windows, offscreen, with a fixed sample
// project, so that the guide always shows the program as it is built.
// Usage: make_userguide_pictures <folder for the PNG files>

#include "_common.h"
#include "tal_about.h"
#include "tal_ctrls.h"
#include "tal_dialogs.h"
#include "tal_os.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_buying.h"
#include "u_cutlist.h"
#include "u_disclaimer.h"
#include "u_layout.h"
#include "u_main.h"
#include "u_stock_on_sale.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Takes every box as read and every dialog as cancelled: the pictures need no answers.
class Unattended : public tal_dialogs::Seam {
public:
    void message(tal_dialogs::Kind, const QString&, const QString&) override {}
    int question(const QString&, const QString&, const QStringList&, int) override { return -1; }
    QString folder(const QString&) override { return {}; }
    void beep() override {}
    bool openUrl(const QString&) override { return false; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    void printPreview(QPrinter&, const std::function<void(QPrinter&)>&) override {}
};

// Points every folder the program uses at `root`, so nothing of the user's is read.
void IsolateFolders(const QString& root) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "APPDATA", "TMP", "TMPDIR"}) {
        QString folder = root + "/" + name;
        QDir().mkpath(folder);
        tal_os::SetEnv(name, folder.toStdString());
    }
}

// The sample project of the guide: three rows of bins and full Detailed Specifications.
void WriteSampleProject(const std::string& path) {
    COM_BINREC record;
    BlankRecord(record);
    record.COM_BINVALS[0] = {12, 10.5f, 8};
    record.COM_BINVALS[1] = {6, 6, 6, 6};
    record.COM_BINVALS[2] = {9.75f, 9.75f};
    record.COM_BINHIGH.assign("5");
    record.COM_BINDEEP.assign("7 1/2");
    record.COM_BINMAT.assign("Birch ply");
    record.COM_BINTHK.assign("1/2");
    record.COM_DIVMAT.assign("Hardboard");
    record.COM_DIVTHK.assign("1/8");
    record.COM_BATMAT.assign("Pine");
    record.COM_BATTHK.assign("3/4");
    BinFile file;
    file.bind(path);
    file.create();
    file.write(record);
    file.close();
}

bool Save(QWidget& window, const QString& folder, const char* name) {
    window.show();
    QApplication::processEvents(); // the first activation runs once the window is shown
    QApplication::processEvents();
    QString path = folder + "/" + name;
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "make_userguide_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// The Buying List of the Cut List window `cutList`, priced, once it has worked out its list.
bool SaveBuyingList(QWidget& cutList, const QString& folder) {
    SaveSheetsText({}, "48 x 96 @ 52.00; 24 x 48 @ 16.50");
    SaveBoardsText({}, "96 @ 8.20; 120 @ 10.90; 144 @ 13.40");
    cutList.findChild<QAction*>("miBuying")->trigger();
    auto* buying = cutList.findChild<TfmBuying*>("fm_Buying");
    if (buying == nullptr)
        return false;
    QApplication::processEvents();
    QDeadlineTimer deadline(10000);
    auto* working = buying->findChild<QLabel*>("lbWorking");
    while (!working->isHidden() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return Save(*buying, folder, "buying.png");
}

bool TakePictures(const QString& folder, const QString& root) {
    bool saved = true;
    {
        TfmMain main;
        saved &= Save(main, folder, "main_folder.png");
    }
    std::string dataFolder = (root + "/Projects").toStdString();
    QDir().mkpath(QString::fromStdString(dataFolder));
    CurrentProject project;
    project.Pick("garage-wall", ProjectFilePath(dataFolder, "garage-wall"));
    WriteSampleProject(project.COM_PRJFILE);
    SetRegS("Data", "Path", dataFolder);
    {
        TfmMain main;
        saved &= Save(main, folder, "main_ready.png");
    }
    {
        Tfm_Layout layout(project); // reads the record that the Cut List shows
        saved &= Save(layout, folder, "layout.png");
        Tfm_CutList cutList(project);
        cutList.show();
        QApplication::processEvents();
        cutList.findChild<QPushButton*>("btnDoCalcs")->click();
        saved &= Save(cutList, folder, "cutlist.png");
        saved &= SaveBuyingList(cutList, folder);
    }
    Tfm_Disclaimer disclaimer;
    saved &= Save(disclaimer, folder, "disclaimer.png");
    REPLACEMENTDATA = COM_APP_DESC;
    THISCOPYRIGHT = COM_COPYRIGHT;
    Tfm_About about;
    saved &= Save(about, folder, "about.png");
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_userguide_pictures <folder>\n");
        return 2;
    }
    QTemporaryDir root(QDir::tempPath() + "/Trayloft-XXXXXX");
    IsolateFolders(root.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    TApplication app(argc, argv);
    // The guide speaks of inches and dollars, as a user in the United States sees them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallHintFilter(app);
    SetAppName("Trayloft");
    Unattended unattended;
    tal_dialogs::SetSeam(&unattended);
    URL_PFX = "https://127.0.0.1:1/"; // no update check leaves the machine
    QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    return TakePictures(folder, root.path()) ? 0 : 1;
}
