// Every window the program opens fits the screen it opens on, and every text in it has
// its room, in the desktop's face and in a taller one. The screen is the one that ctest
// gives this program: the offscreen platform with a configured screen size, and a scale
// factor.

#include "_common.h"
#include "gui_test_support.h"
#include "tal_about.h"
#include "tal_inst.h"
#include "tal_scr_fit.h"
#include "tal_support.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"
#include "u_buying.h"
#include "u_cutlist.h"
#include "u_disclaimer.h"
#include "u_layout.h"
#include "u_length_text.h"
#include "u_main.h"
#include "u_stock_on_sale.h"
#include "u_units_menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// Ten rows of bins in twenty widths: more than the Bins Required list shows at once.
BinRows FullRows() {
    BinRows rows{};
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r] = {4.0f + r, 14.0f + r};
    return rows;
}

// A window made by `make` on a new project, deleted after the case, named by the window's
// object name and what sets the case apart. The Buying List opens over a Cut List window,
// its owner.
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
    // Calculated, each list's caption is two lines: its name over its material.
    {"fm_CutList calculated",
     [](CurrentProject& project, QPointer<QWidget>&) {
         COM_BINREC& record = project.COM_BINDATA;
         record.COM_BINHIGH.assign("12");
         record.COM_BINDEEP.assign("16");
         record.COM_BINMAT.assign("Birch ply");
         record.COM_BINTHK.assign("1/2");
         record.COM_DIVMAT.assign("Pine");
         record.COM_DIVTHK.assign("1/4");
         record.COM_BATMAT.assign("Pine");
         record.COM_BATTHK.assign("3/4");
         project.SaveRecord();
         auto* window = new Tfm_CutList(project);
         QTimer::singleShot(0, window,
                            [window] { window->findChild<QPushButton*>("btnDoCalcs")->click(); });
         return window;
     }},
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

// A face a third taller than the desktop's, and a serif one, as Windows gives where the
// user asks for larger text or where the desktop's face is missing.
QFont TallFont(QFont font) {
    font.setFamily("DejaVu Serif");
    font.setPointSizeF(font.pointSizeF() * 4 / 3);
    return font;
}

// What a control's name says in a message: its name, or its kind when it has none.
QString NameOf(const QWidget* control) {
    return control->objectName().isEmpty() ? control->metaObject()->className()
                                           : control->objectName();
}

// The lines a list shows without scrolling.
int LinesShown(const QAbstractScrollArea* list) {
    return list->viewport()->height() / list->fontMetrics().lineSpacing();
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    CurrentProject project;
    QPointer<QWidget> owner;
    QPointer<QWidget> window;
    int projects = 0;
    // The lines each list shows in the desktop's face, by window and list.
    QHash<QString, int> linesInDesktopFace;

private slots:
    void initTestCase() {
        QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("screen %dx%d at scale %s", screen->availableGeometry().width(),
              screen->availableGeometry().height(), qgetenv("QT_SCALE_FACTOR").constData());
    }

    void init() { OpenNewProject(project, "fit" + std::to_string(++projects), FullRows()); }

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
        QCOMPARE(window->objectName(), QString(kWindows[which].name).section(' ', 0, 0));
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
        SaveSheetsText({}, "24 x 48 @ 9.50; 48 x 96 @ 16.00", Units::Inches);
        SaveBoardsText({}, "96 @ 8.20; 120 @ 10.90; 144 @ 13.40", Units::Inches);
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
            return BuyingSource{spec, FullRows()};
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
        SaveSheetsText({}, "", Units::Inches);
        SaveBoardsText({}, "", Units::Inches);
    }

    // Every window shows the program's icon, drawn for each size a desktop asks for.
    void windowShowsTheIcon_data() { windowFitsTheScreen_data(); }
    void windowShowsTheIcon() {
        QFETCH(int, which);
        window = kWindows[which].make(project, owner);
        QIcon icon = window->windowIcon();
        QCOMPARE(icon.cacheKey(), QApplication::windowIcon().cacheKey());
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(32).toImage().pixelColor(16, 16).alpha(), 255);
    }

    void textsHaveTheirRoom_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("tall");
        for (int i = 0; i < static_cast<int>(std::size(kWindows)); ++i) {
            QTest::addRow("%s in the desktop's face", kWindows[i].name) << i << false;
            QTest::addRow("%s in a taller face", kWindows[i].name) << i << true;
        }
    }

    // Every text the window shows has the room it needs in its face, no control lies over
    // a text, and every list placed by hand shows as many lines in a taller face as in the
    // desktop's.
    void textsHaveTheirRoom() {
        QFETCH(int, which);
        QFETCH(bool, tall);
        QFont desktopFace = QApplication::font();
        auto restore = qScopeGuard([desktopFace] { QApplication::setFont(desktopFace); });
        if (tall)
            QApplication::setFont(TallFont(desktopFace));
        window = kWindows[which].make(project, owner);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Settle();

        QStringList faults;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->isWindow() || !control->isVisibleTo(window))
                continue;
            if (QSize shortfall = TextShortfall(control); !shortfall.isNull())
                faults << QString("%1 needs %2 x %3 more")
                              .arg(NameOf(control))
                              .arg(shortfall.width())
                              .arg(shortfall.height());
            // A list placed by hand keeps its lines; one in a window that its layout sizes
            // to the screen may show fewer, and scrolls.
            auto* list = qobject_cast<QAbstractScrollArea*>(control);
            if (list != nullptr && IsList(list) && list->parentWidget()->layout() == nullptr) {
                QString key = QString(kWindows[which].name) + "/" + NameOf(list);
                if (!tall)
                    linesInDesktopFace[key] = LinesShown(list);
                else if (LinesShown(list) < linesInDesktopFace.value(key))
                    faults << QString("%1 shows %2 lines, not %3")
                                  .arg(NameOf(list))
                                  .arg(LinesShown(list))
                                  .arg(linesInDesktopFace.value(key));
            }
            // The controls made later lie over its text.
            if (control->property("text").toString().isEmpty())
                continue;
            QObjectList siblings = control->parent()->children();
            for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings[i]);
                if (above != nullptr && !above->isWindow() && above->isVisibleTo(window) &&
                    above->geometry().intersects(control->geometry()))
                    faults << QString("%1 lies over %2").arg(NameOf(above), NameOf(control));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void longestValuesShow_data() {
        QTest::addColumn<Units>("units");
        QTest::addColumn<bool>("tall");
        for (bool tall : {false, true}) {
            const char* face = tall ? "a taller face" : "the desktop's face";
            QTest::addRow("inches in %s", face) << Units::Inches << tall;
            QTest::addRow("millimetres in %s", face) << Units::Millimetres << tall;
        }
    }

    // The Cut List's measurement fields show the longest measurement they accept, or say it
    // whole in their hint, and the Layout's bars their whole captions or an ellipsis with the
    // whole caption as their hint, in either unit.
    void longestValuesShow() {
        QFETCH(Units, units);
        QFETCH(bool, tall);
        QFont desktopFace = QApplication::font();
        auto restore = qScopeGuard([desktopFace] {
            QApplication::setFont(desktopFace);
            TUnitsNotifier::Instance().Change(Units::Inches);
        });
        if (tall)
            QApplication::setFont(TallFont(desktopFace));
        TUnitsNotifier::Instance().Change(units);
        QString longest = ToQt(LongestMeasurementText(units));
        window = new Tfm_CutList(project);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Settle();
        QStringList faults;
        for (const char* name : {"edBinHigh", "edBinDeep", "edBinThk", "edDivThk", "edBatThk"}) {
            auto* field = FindControl<QLineEdit>(window, name);
            field->setText(longest);
            if (!TextShortfall(field).isNull() && !field->toolTip().startsWith(longest))
                faults << QString("%1 cuts %2 short by %3 and does not say it whole")
                              .arg(name, longest)
                              .arg(TextShortfall(field).width());
        }
        delete window;

        // A row of the longest widths there are, and a row a tenth as long in a short bar.
        project.COM_BINDATA.COM_BINVALS[0].fill(9999.984375f);
        project.COM_BINDATA.COM_BINVALS[1].fill(999.984375f);
        project.SaveRecord();
        project.COM_BINFILE.close();
        window = new Tfm_Layout(project);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Settle();
        for (const char* name : {"Bin0", "Bin1"}) {
            auto* bar = FindControl<QPushButton>(window, name);
            QVERIFY(bar->isVisible());
            QString caption = bar->accessibleName().section(": ", 1);
            if (!TextShortfall(bar).isNull())
                faults << QString("%1 cuts its caption short").arg(name);
            if (bar->text() != caption &&
                !(bar->text().endsWith(QChar(0x2026)) && bar->toolTip().contains(caption)))
                faults << QString("%1 shows \"%2\" of \"%3\" with the hint \"%4\"")
                              .arg(name, bar->text(), caption, bar->toolTip());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }
};

TRAYLOFT_GUI_TEST_MAIN(WindowFitTest)
#include "test_window_fit.moc"
