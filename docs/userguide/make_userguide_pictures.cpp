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
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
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
    SaveSheetsText({}, "48 x 96 @ 52.00; 24 x 48 @ 16.50", Units::Inches);
    SaveBoardsText({}, "96 @ 8.20; 120 @ 10.90; 144 @ 13.40", Units::Inches);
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

// The three cuts that the cut sequences name, seen from above, each a part on the saw with
// its cut dashed, the arrow the way it is pushed, and the guide that sets it.
enum class CutPicture { Rip, Crosscut, Guided };

void DrawArrow(QPainter& painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    QLineF back(to, from);
    for (qreal turn : {25.0, -25.0}) {
        QLineF barb = back;
        barb.setLength(9);
        barb.setAngle(back.angle() + turn);
        painter.drawLine(barb);
    }
}

QImage DrawCut(CutPicture kind) {
    QImage image(300, 170, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QPen outline(Qt::black, 1.5);
    const QPen dashed(Qt::red, 2, Qt::DashLine);
    const QBrush wood(QColor(235, 214, 170));
    const QBrush guide(QColor(120, 120, 120));
    painter.setPen(outline);
    switch (kind) {
    case CutPicture::Rip: {
        // A long part pushed along its length, its edge against the fence.
        painter.fillRect(QRectF(20, 30, 260, 12), guide);
        painter.drawText(QRectF(20, 12, 260, 16), Qt::AlignLeft, "rip fence");
        painter.setBrush(wood);
        painter.drawRect(QRectF(40, 42, 220, 70));
        painter.setPen(dashed);
        painter.drawLine(QPointF(40, 80), QPointF(260, 80));
        painter.setPen(outline);
        DrawArrow(painter, QPointF(70, 130), QPointF(230, 130));
        painter.drawText(QRectF(20, 138, 260, 20), Qt::AlignCenter,
                         "along the part's longer side: fence at 38");
        painter.drawText(QRectF(150, 55, 100, 20), Qt::AlignRight, "38");
        break;
    }
    case CutPicture::Crosscut: {
        // A long part pushed across its length on a sled, its end against a stop block.
        painter.fillRect(QRectF(20, 100, 260, 10), guide);
        painter.drawText(QRectF(100, 112, 180, 16), Qt::AlignRight, "miter gauge or sled");
        painter.setBrush(wood);
        painter.drawRect(QRectF(40, 70, 220, 30));
        painter.fillRect(QRectF(262, 66, 14, 34), guide);
        painter.drawText(QRectF(180, 40, 100, 16), Qt::AlignRight, "stop block");
        painter.setPen(dashed);
        painter.drawLine(QPointF(200, 60), QPointF(200, 106));
        painter.setPen(outline);
        DrawArrow(painter, QPointF(60, 160), QPointF(60, 114));
        painter.drawText(QRectF(100, 138, 180, 20), Qt::AlignRight, "across it: stop at 60");
        painter.drawText(QRectF(200, 72, 60, 20), Qt::AlignCenter, "60");
        break;
    }
    case CutPicture::Guided: {
        // A sheet too wide for the saw, cut with a saw run along a straightedge.
        painter.setBrush(wood);
        painter.drawRect(QRectF(20, 20, 260, 110));
        painter.fillRect(QRectF(150, 14, 12, 122), guide);
        painter.setPen(dashed);
        painter.drawLine(QPointF(146, 20), QPointF(146, 130));
        painter.setPen(outline);
        DrawArrow(painter, QPointF(130, 120), QPointF(130, 35));
        painter.drawText(QRectF(10, 140, 280, 20), Qt::AlignCenter,
                         "track saw or guided circular saw");
        painter.drawText(QRectF(166, 60, 110, 20), Qt::AlignLeft, "straightedge");
        break;
    }
    }
    return image;
}

bool SaveCutPictures(const QString& folder) {
    bool saved = true;
    const std::pair<CutPicture, const char*> pictures[] = {
        {CutPicture::Rip, "cut_rip.png"},
        {CutPicture::Crosscut, "cut_crosscut.png"},
        {CutPicture::Guided, "cut_guided.png"}};
    for (const auto& [kind, name] : pictures) {
        QString path = folder + "/" + name;
        if (!DrawCut(kind).save(path)) {
            std::fprintf(stderr, "make_userguide_pictures: cannot write %s\n", qPrintable(path));
            saved = false;
        }
    }
    return saved;
}

bool TakePictures(const QString& folder, const QString& root) {
    bool saved = SaveCutPictures(folder);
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
