// Every window the program opens fits the screen it opens on. The screen is the one that
// ctest gives this program: the offscreen platform with a configured screen size, and a
// scale factor.

#include "_common.h"
#include "gui_test_support.h"
#include "tal_about.h"
#include "tal_inst.h"
#include "tal_scr_fit.h"
#include "tal_support.h"
#include "u_buying.h"
#include "u_cutlist.h"
#include "u_disclaimer.h"
#include "u_layout.h"
#include "u_main.h"
#include "u_stock_on_sale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

BinRows FourRows() {
    BinRows rows{};
    for (size_t r = 0; r < 4; ++r)
        rows[r] = {12, 10, 8, 6};
    return rows;
}

// A window made by `make` on a new project, deleted after the case. The Buying List opens
// over a Cut List window, its owner.
struct WindowCase {
    const char* name;
    std::function<QWidget*(CurrentProject& project, QPointer<QWidget>& owner)> make;
};

const WindowCase kWindows[] = {
    {"fmMain", [](CurrentProject&, QPointer<QWidget>&) { return new TfmMain; }},
    {"fm_Layout",
     [](CurrentProject& project, QPointer<QWidget>&) {
         project.COM_BINFILE.close(); // the Layout window opens the project file itself
         return new Tfm_Layout(project);
     }},
    {"fm_CutList",
     [](CurrentProject& project, QPointer<QWidget>&) { return new Tfm_CutList(project); }},
    {"fm_Buying",
     [](CurrentProject& project, QPointer<QWidget>& owner) {
         owner = new Tfm_CutList(project);
         owner->show();
         return new TfmBuying(owner, [] { return BuyingSource{}; });
     }},
    {"fm_About", [](CurrentProject&, QPointer<QWidget>&) { return new Tfm_About; }},
    {"fm_Disclaimer", [](CurrentProject&, QPointer<QWidget>&) { return new Tfm_Disclaimer; }},
    {"FmSupport", [](CurrentProject&, QPointer<QWidget>&) { return new TFmSupport; }},
    {"fmUpdate",
     [](CurrentProject&, QPointer<QWidget>&) { return new TfmUpdate(InstallerQuery{}); }},
};

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    CurrentProject project;
    QPointer<QWidget> owner;
    QPointer<QWidget> window;
    int projects = 0;

private slots:
    void initTestCase() {
        QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("screen %dx%d at scale %s", screen->availableGeometry().width(),
              screen->availableGeometry().height(), qgetenv("QT_SCALE_FACTOR").constData());
    }

    void init() { OpenNewProject(project, "fit" + std::to_string(++projects), FourRows()); }

    void cleanup() {
        delete window;
        delete owner;
        if (project.FILEISOPEN())
            project.COM_BINFILE.close();
    }

    void windowFitsTheScreen_data() {
        QTest::addColumn<int>("which");
        for (int i = 0; i < static_cast<int>(std::size(kWindows)); ++i)
            QTest::newRow(kWindows[i].name) << i;
    }

    // The whole frame lies on the screen's available area, with room for a title bar
    // where the window system draws none (or a thinner one) itself; the main windows keep their
    // designed look and do not scroll, as every one fits these screens.
    void windowFitsTheScreen() {
        QFETCH(int, which);
        window = kWindows[which].make(project, owner);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Settle();
        QCOMPARE(window->objectName(), QString(kWindows[which].name));
        QRect room = window->screen()->availableGeometry();
        QRect frame = window->frameGeometry();
        int titleBar = std::max(0, kTitleBarRoom - (window->geometry().top() - frame.top()));
        QVERIFY2(room.contains(frame) && frame.height() + titleBar <= room.height(),
                 qPrintable(QString("%1 x %2 at %3, %4 on %5 x %6")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(window->findChild<QScrollArea*>("scClient") == nullptr);
    }

    // The Buying List opens on its answer: what to buy of each material, what it costs and
    // the total, all in sight without scrolling either way.
    void theBuyingListShowsTheAnswerWithoutScrolling() {
        SaveSheetsText({}, "24 x 48 @ 9.50; 48 x 96 @ 16.00");
        SaveBoardsText({}, "96 @ 8.20; 120 @ 10.90; 144 @ 13.40");
        owner = new Tfm_CutList(project);
        owner->show();
        auto source = [] {
            SpecTexts spec;
            spec.binHigh = spec.storedBinHigh = "6";
            spec.binDeep = "8";
            spec.binMat = "Baltic birch plywood";
            spec.binThk = "1/2";
            spec.divMat = "Hardboard";
            spec.divThk = "1/4";
            spec.batMat = "Poplar";
            spec.batThk = "3/4";
            return BuyingSource{spec, FourRows()};
        };
        window = new TfmBuying(owner, source);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* working = window->findChild<QLabel*>("lbWorking");
        QTRY_VERIFY_WITH_TIMEOUT(working->isHidden(), 20000);
        Settle();
        auto* summary = window->findChild<QPlainTextEdit*>("meSummary");
        QVERIFY(summary->isVisible());
        QString text = summary->toPlainText();
        QVERIFY2(text.contains("Baltic birch plywood: ") && text.contains("Hardboard: ") &&
                     text.contains("Poplar: ") && text.contains("Total cost: "),
                 qPrintable(text));
        QCOMPARE(summary->verticalScrollBar()->maximum(), 0);
        QCOMPARE(summary->horizontalScrollBar()->maximum(), 0);
        SaveSheetsText({}, "");
        SaveBoardsText({}, "");
    }
};

TRAYLOFT_GUI_TEST_MAIN(WindowFitTest)
#include "test_window_fit.moc"
