/*
 * Runs Qt Test cases against the behaviour every window shares, mostly through BareForm, a
 * TCommonForm with only a units menu, a Help menu and the common status bar. A few cases also
 * cover the main, Disclaimer, About and layout windows and the user guide PDF. init gives each
 * case a freshly shown BareForm and clears Dialogs(); cleanup destroys the window and turns hints
 * back on, so no case sees another's window or hint state. Pages opened and messages shown are
 * read back from Dialogs().opened and Dialogs().messages. Modal children are driven with
 * WhileModal: its first callback opens the child, and its second works on it and closes it.
 */
#include "_common.h"
#include "gui_test_support.h"
#include "isolated_env.h"
#include "tal_about.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "tal_web.h"
#include "u_application.h"
#include "u_commonform.h"
#include "u_current_project.h"
#include "u_disclaimer.h"
#include "u_layout.h"
#include "u_main.h"
#include "u_units_menu.h"
#include "u_units_setting.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// The shared behaviour alone, on a window of its own.
class BareForm : public TCommonForm {
public:
    // Passes a name, the status bar's name and a design size to TCommonForm, then builds the two
    // menus the cases drive; the object names set here are the ones the cases look up, so renaming
    // one breaks the cases that find it.
    BareForm() : TCommonForm("fmBare", "myStatusBar", QSize(400, 300)) {
        AddUnitsMenu(menuBar());
        QMenu* help = menuBar()->addMenu("Help");
        AddHintsMenu(help);
        help->addAction("User Guide", this, &BareForm::miGuideClick)->setObjectName("miGuide");
        help->addAction("About", this, &BareForm::miAboutClick)->setObjectName("miAbout");
    }

    // Counts each activation so theOpenerIsActivatedAgain can see a closed child reactivate its
    // opener, and re-marks the Show and Hide items from HintsShown(), which
    // aboutRefreshesTheHintMarks relies on after hints are changed elsewhere.
    void FormActivate() override {
        ++activations;
        SetHints(miShow, miHide, HintsShown());
    }
    // Lays the status boxes out again on each resize; statusBarFollowsTheWidth checks the widths
    // that result.
    void FormResize() override { AdjustStatusBar(); }
    // Counted per window, so the units case can tell that both windows heard one change and that
    // choosing the units already in force is not counted.
    void UnitsChanged() override { ++unitsChanges; }

    int activations = 0;
    int unitsChanges = 0;
};

// Holds the one BareForm that init shows and cleanup destroys; the cases reach it through window
// and look controls up by object name.
class CommonWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BareForm> window;

    // Thin wrapper so each case passes the parent it means, which may be a modal child or another
    // window rather than window.
    template <typename T> T* Find(QObject* parent, const char* name) {
        return FindControl<T>(parent, name);
    }

    // Fires a menu item by object name through QAction::trigger, so its slot runs without the menu
    // being opened on screen.
    void Trigger(QWidget* parent, const char* item) { Find<QAction>(parent, item)->trigger(); }

    // The whole geometry of the window's screen, not its available part; the placement checks
    // compare frame edges with it, while aClientLargerThanTheScreenScrolls uses availableGeometry
    // instead.
    QRect Screen() { return window->screen()->geometry(); }

private slots:
    void tooltipsReadDarkOnLight_data() {
        // Each row gives the palette's tooltip base and text and the pair ReadableToolTips must
        // return: the first two rows keep their colours, light grey on white becomes black on the
        // same white, and light text on a dark base becomes black on the pale colour of the first
        // row.
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("shownBase");
        QTest::addColumn<QColor>("shownText");
        QColor white(Qt::white), black(Qt::black), pale(255, 255, 225), grey(190, 190, 190);
        QTest::newRow("the desktop's own, readable") << pale << black << pale << black;
        QTest::newRow("dark grey on white, readable")
            << white << QColor(87, 87, 87) << white << QColor(87, 87, 87);
        QTest::newRow("light grey on white") << white << grey << white << black;
        QTest::newRow("light on dark") << QColor(40, 40, 40) << white << pale << black;
    }

    // Tooltips keep the desktop's colours where they read well, and are black on a light
    // background where they do not.
    void tooltipsReadDarkOnLight() {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QFETCH(QColor, shownBase);
        QFETCH(QColor, shownText);
        QPalette tips;
        tips.setColor(QPalette::ToolTipBase, base);
        tips.setColor(QPalette::ToolTipText, text);
        QPalette shown = ReadableToolTips(tips);
        // Checked in every colour group, so a tooltip reads the same whether its window is active,
        // inactive or disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(shown.color(group, QPalette::ToolTipBase), shownBase);
            QCOMPARE(shown.color(group, QPalette::ToolTipText), shownText);
        }
        // The program's own tooltips are readable as the desktop gives them.
        QPalette program = QToolTip::palette();
        QCOMPARE(ReadableToolTips(program), program);
    }

    // Clears the recorded dialogs so each case sees only its own, then waits until the new window
    // is exposed and settled, since the placement and layout checks read geometry that exists only
    // once it is on screen.
    void init() {
        Dialogs().clear();
        window = std::make_unique<BareForm>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }

    void cleanup() {
        window.reset();
        // Hints are global state: turning them back on, with two throwaway actions owned by the
        // test object, keeps a case that hid them from affecting the next one.
        SetHints(new QAction(this), new QAction(this), true);
    }

    // The units chosen in one window are stored, and every window follows them at once.
    void theUnitsMenuOfOneWindowChangesEveryWindow() {
        // Starts in inches so the switch to millimetres is a real change; other is a second window
        // that must follow without being touched.
        SaveUnits(Units::Inches);
        BareForm other;
        auto* inches = Find<QAction>(window.get(), "miInches");
        auto* otherMillimetres = Find<QAction>(&other, "miMillimetres");
        QCOMPARE(Find<QAction>(window.get(), "miUnits")->text(), QString("Units"));
        QVERIFY(inches->isChecked());

        // One trigger in the first window must store "mm" under Application/Units and tick the
        // other window's item, with each window hearing the change exactly once.
        Trigger(window.get(), "miMillimetres");
        QCOMPARE(QString::fromStdString(GetRegS("Application", "Units", "")), QString("mm"));
        QVERIFY(otherMillimetres->isChecked());
        QCOMPARE(window->unitsChanges, 1);
        QCOMPARE(other.unitsChanges, 1);

        Trigger(&other, "miMillimetres"); // already chosen: nothing changes
        QCOMPARE(other.unitsChanges, 1);
        // Switching back from the second window reaches the first: its inches item is ticked again
        // and its count rises to 2.
        Trigger(&other, "miInches");
        QVERIFY(inches->isChecked());
        QCOMPARE(StoredUnits(), Units::Inches);
        QCOMPARE(window->unitsChanges, 2);
    }

    void statusBarFollowsTheWidth() {
        auto* copyright = Find<QLineEdit>(window.get(), "Status1");
        auto* version = Find<QLineEdit>(window.get(), "Status2");
        window->resize(200, 300);
        Settle();
        QCOMPARE(window->centralWidget()->width(), 240);
        QCOMPARE(copyright->geometry(), QRect(80, 0, 80, 23));
        QCOMPARE(version->x(), 160);

        window->resize(500, 300);
        Settle();
        QCOMPARE(Find<QLineEdit>(window.get(), "Status0")->geometry(), QRect(0, 0, 80, 23));
        QCOMPARE(copyright->geometry(), QRect(80, 0, 340, 23));
        QCOMPARE(version->geometry(), QRect(420, 0, 80, 23));
        // The status bar's bottom row is the client's last row of pixels.
        QCOMPARE(Find<QWidget>(window.get(), "myStatusBar")->geometry().bottom(),
                 window->centralWidget()->height() - 1);
    }

    void aClickInAStatusBoxLeavesNoCaret() {
        auto* version = Find<QLineEdit>(window.get(), "Status2");
        // Status boxes act as buttons: a click must neither take the focus nor select text, and
        // the text shown is unchanged afterwards.
        QTest::mouseClick(version, Qt::LeftButton);
        Settle();
        QVERIFY(!version->hasFocus());
        QVERIFY(QApplication::focusWidget() != version);
        QVERIFY(!version->hasSelectedText());
        QCOMPARE(version->text(), QString("Version"));
    }

    void licenceOpensTheApplicationsPage() {
        // A click on the licence box opens exactly one address, LicenceAddress(), ending in "/<app
        // name>-eula", and shows no message.
        QTest::mouseClick(Find<QLineEdit>(window.get(), "Status0"), Qt::LeftButton);
        QCOMPARE(Dialogs().opened, QStringList{ToQt(LicenceAddress())});
        QVERIFY(Dialogs().opened[0].endsWith("/" + ToQt(AppName()) + "-eula"));
        QVERIFY(Dialogs().messages.isEmpty());
    }

    void licenceWithoutABrowserIsTold() {
        // With browserStarts false the same click must end in the single message that the website
        // is not available.
        Dialogs().browserStarts = false;
        QTest::mouseClick(Find<QLineEdit>(window.get(), "Status0"), Qt::LeftButton);
        QCOMPARE(Dialogs().messages, QStringList{"Website not available"});
    }

    void theMainWindowSaysNothingWithoutABrowser() {
        // The data path is emptied before TfmMain is built; with browserStarts false its licence
        // click must leave messages empty, where BareForm's click is told.
        SetRegS("Data", "Path", "");
        TfmMain main;
        main.show();
        Settle();
        Dialogs().browserStarts = false;
        QTest::mouseClick(Find<QLineEdit>(&main, "Status0"), Qt::LeftButton);
        QVERIFY(Dialogs().messages.isEmpty());
    }

    void windowsAreKeptOnTheScreen() {
        // A window moved 50 pixels off the left edge is brought back to it, with its top left
        // alone. One moved into the bottom-right corner is brought back until its right edge meets
        // the screen's, and its bottom is expected 30 pixels above the screen's. QTRY_COMPARE
        // waits because the move may be applied later.
        window->move(Screen().left() - 50, Screen().top() + 40);
        QTRY_COMPARE(window->frameGeometry().left(), Screen().left());
        QCOMPARE(window->frameGeometry().top(), Screen().top() + 40);

        window->move(Screen().right() - 20, Screen().bottom() - 20);
        QTRY_COMPARE(window->frameGeometry().right(), Screen().right());
        QCOMPARE(window->frameGeometry().bottom(), Screen().bottom() - 30);
    }

    // A window whose client cannot be laid out as small as the screen opens cut down to
    // the screen, the client at its full size inside a scroll area.
    void aClientLargerThanTheScreenScrolls() {
        // availableGeometry leaves out the desktop's panels, so the large window must fit inside
        // this smaller rectangle.
        QRect room = window->screen()->availableGeometry();
        BareForm large;
        QWidget* client = Find<QWidget>(&large, "client");
        // 200 pixels more than the room each way, so no layout can squeeze the client to fit.
        QSize least(room.width() + 200, room.height() + 200);
        client->setMinimumSize(least);
        large.show();
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        Settle();
        QVERIFY(room.contains(large.frameGeometry()));
        auto* scroller = Find<QScrollArea>(&large, "scClient");
        QCOMPARE(scroller->widget(), client);
        QCOMPARE(client->size(), least);
        // The status bar stays at the foot of the full-size client inside the scroll area, not at
        // the foot of the visible part.
        QCOMPARE(Find<QWidget>(client, "myStatusBar")->geometry().bottom(), least.height() - 1);
        QCOMPARE(window->findChild<QScrollArea*>("scClient"), nullptr); // one that fits does not
    }

    void theDisclaimerKeepsItsSizeAndStaysOnTheScreen() {
        QString caption;
        QSize designed, afterResize;
        QPoint afterDrag;
        bool memoFocused = true;
        // Checks made inside the callback would only return from the lambda, so the values are
        // carried out in locals and compared after WhileModal returns.
        WhileModal(
            [this] { QTest::mouseClick(Find<QLineEdit>(window.get(), "Status1"), Qt::LeftButton); },
            [&](QWidget* modal) {
                caption = modal->windowTitle();
                designed = modal->size();
                modal->resize(300, 900);
                Settle();
                afterResize = modal->size();
                modal->move(Screen().left() - 100, Screen().top() - 100);
                QTest::qWait(20);
                afterDrag = modal->frameGeometry().topLeft();
                auto* memo = Find<QPlainTextEdit>(modal, "Memo1");
                memo->setFocus();
                QTest::qWait(20);
                // Also counts as focused when the memo is disabled, so the final check needs the
                // memo both enabled and unfocused.
                memoFocused = memo->hasFocus() || !memo->isEnabled();
                modal->close();
            });
        // Once closed, no Disclaimer may still be the active modal widget.
        QVERIFY(dynamic_cast<Tfm_Disclaimer*>(QApplication::activeModalWidget()) == nullptr);
        QCOMPARE(caption, QString("Disclaimer"));
        // The design size 510 x 535 survives a resize to 300 x 900 and equals DEFAULTWIDE by
        // DEFAULTHIGH.
        QCOMPARE(designed, QSize(510, 535));
        QCOMPARE(afterResize, QSize(510, 535));
        QCOMPARE(DEFAULTWIDE, 510);
        QCOMPARE(DEFAULTHIGH, 535);
        // A move 100 pixels past the screen's top-left corner is brought back to that corner.
        QCOMPARE(afterDrag, Screen().topLeft());
        QVERIFY2(!memoFocused, "the memo kept the focus");
    }

    void theDisclaimerHasItsFifteenLines() {
        Tfm_Disclaimer disclaimer;
        QStringList lines = Find<QPlainTextEdit>(&disclaimer, "Memo1")->toPlainText().split('\n');
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.first(), QString("Please Note: This information is Summary Data only. It is "
                                        "not part of and does not replace the full and current "
                                        "License Agreement."));
        QCOMPARE(lines.last(), QString("View the current License Acreement by clicking License "
                                       "at the bottom-left of most Forms."));
        // Odd indexes are the 2nd, 4th and so on up to the 14th line, so the 8 text lines are kept
        // apart by 7 blank ones, 15 in all.
        for (int i = 1; i < lines.size(); i += 2)
            QVERIFY2(lines[i].isEmpty(), qPrintable(QString("line %1 is not empty").arg(i + 1)));
    }

    void aboutShowsTheDescriptionAndResizesByItsRules() {
        QString caption, status;
        QStringList lines;
        QSize memoAt800, shrunk;
        int panelAt800 = 0;
        WhileModal([this] { Trigger(window.get(), "miAbout"); },
                   [&](QWidget* modal) {
                       caption = modal->windowTitle();
                       auto* memo = Find<QPlainTextEdit>(modal, "Memo1");
                       lines = memo->toPlainText().split('\n');
                       status = Find<QLabel>(modal, "Panel1")->text();
                       modal->resize(800, 600);
                       Settle();
                       memoAt800 = memo->size();
                       panelAt800 = Find<QLabel>(modal, "Panel1")->width();
                       modal->resize(500, 400);
                       Settle();
                       shrunk = modal->size();
                       modal->close();
                   });
        QCOMPARE(caption, ToQt(AppName()) + " - About");
        QCOMPARE(lines.mid(3, 4), (QStringList{"", ToQt(AppName()) + ":", ToQt(COM_APP_DESC), ""}));
        QCOMPARE(lines[7], QString("About Me:"));
        QCOMPARE(lines.last(), QString("Tallowmere"));
        // Whatever text stands for the description before it is filled in must not remain in the
        // memo.
        QVERIFY(!lines.join('\n').contains(Tfm_About::kPlaceholder));
        QCOMPARE(status, ToQt(COM_COPYRIGHT));
        // At 800 x 600 the memo is 785 x 505 and Panel1 is 640 wide; asking for 500 x 400 leaves
        // 600 x 450, so the window does not shrink below that.
        QCOMPARE(memoAt800, QSize(785, 505));
        QCOMPARE(panelAt800, 640);
        QCOMPARE(shrunk, QSize(600, 450));
    }

    // Opens the About window (miAbout) or the Disclaimer (a click on Status1).
    void OpenChild(const QString& opener) {
        if (opener == "miAbout")
            Trigger(window.get(), "miAbout");
        else
            QTest::mouseClick(Find<QLineEdit>(window.get(), "Status1"), Qt::LeftButton);
    }

    // Both cases that use this run twice: once for About and once for the Disclaimer.
    void theChildren_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("About") << "miAbout";
        QTest::newRow("Disclaimer") << "Status1";
    }

    void aMemoRefusesTheMouse_data() { theChildren_data(); }

    void aMemoRefusesTheMouse() {
        // A drag and a double-click over the memo's viewport must select nothing and leave it
        // unfocused; a press disables the memo, and a Leave event sent afterwards enables it
        // again.
        QFETCH(QString, opener);
        bool disabledByPress = false, selected = true, enabledAfterLeave = false;
        WhileModal([&] { OpenChild(opener); },
                   [&](QWidget* modal) {
                       auto* memo = Find<QPlainTextEdit>(modal, "Memo1");
                       QWidget* area = memo->viewport();
                       QTest::mousePress(area, Qt::LeftButton, {}, QPoint(20, 10));
                       QTest::mouseMove(area, QPoint(200, 40));
                       QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(200, 40));
                       QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(30, 10));
                       // Read after the release and the double-click, so the memo must still be
                       // disabled from the press with nothing in between re-enabling it.
                       disabledByPress = !memo->isEnabled();
                       selected = memo->textCursor().hasSelection() || memo->hasFocus();
                       QEvent leave(QEvent::Leave);
                       QApplication::sendEvent(memo, &leave);
                       enabledAfterLeave = memo->isEnabled();
                       modal->close();
                   });
        QVERIFY(disabledByPress);
        QVERIFY(!selected);
        QVERIFY(enabledAfterLeave);
    }

    void theOpenerIsActivatedAgain_data() { theChildren_data(); }

    void theOpenerIsActivatedAgain() {
        QFETCH(QString, opener);
        // Closing either child must run FormActivate on the opener exactly once more.
        int before = window->activations;
        WhileModal([&] { OpenChild(opener); }, [](QWidget* modal) { modal->close(); });
        QCOMPARE(window->activations, before + 1);
    }

    void aboutLinksToTheMaker() {
        WhileModal([this] { Trigger(window.get(), "miAbout"); },
                   [&](QWidget* modal) {
                       // The link label and the logo each open MakerWebAddress(), one entry per
                       // click.
                       QTest::mouseClick(Find<QLabel>(modal, "lbLink"), Qt::LeftButton);
                       QTest::mouseClick(Find<QLabel>(modal, "Logo"), Qt::LeftButton);
                       modal->close();
                   });
        QString maker = ToQt(MakerWebAddress());
        QCOMPARE(Dialogs().opened, (QStringList{maker, maker}));
    }

    void aboutRefreshesTheHintMarks() {
        QAction* hide = Find<QAction>(window.get(), "miHide");
        QVERIFY(!hide->isChecked());
        // Hints are turned off through throwaway actions, as another window would turn them off;
        // opening and closing About must then re-mark this window's items from that state.
        SetHints(new QAction(this), new QAction(this), false); // changed elsewhere
        WhileModal([this] { Trigger(window.get(), "miAbout"); },
                   [](QWidget* modal) { modal->close(); });
        QVERIFY(hide->isChecked());
        QVERIFY(!Find<QAction>(window.get(), "miShow")->isChecked());
    }

    void noTooltipWhileHintsAreOff() {
        auto* licence = Find<QLineEdit>(window.get(), "Status0");
        // The hint of the licence box, or nothing when none shows.
        auto showHint = [licence] {
            // Hides any tooltip and waits for it to go, so a hint still on screen is not read as
            // the new one.
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QString("(the last hint stayed)");
            // A ToolTip help event at (5, 5) is the event Qt sends when the mouse rests there; the
            // hint is read only if a tooltip appears.
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), licence->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(licence, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(showHint(), ToQt(COM_HINT_EULA));
        Trigger(window.get(), "miHide");
        QCOMPARE(showHint(), QString());
        Trigger(window.get(), "miShow");
        QCOMPARE(showHint(), ToQt(COM_HINT_EULA));
    }

    void hideInAnUpperWindowReachesTheMainWindowAndIsStored() {
        // Hints start on and stored as on, with a project file in a fresh folder set as the data
        // path. The layout window opened by btnOpen turns hints off from its own menu; the main
        // window's items must follow at once, while the stored value changes only when the main
        // window closes.
        std::string folder = FreshFolder("hints");
        CurrentProject().CreateProjectFile(ProjectFilePath(folder, "shelf"));
        SetRegS("Data", "Path", folder);
        SetRegB("Application", "Hints", true);
        window.reset();
        auto main = std::make_unique<TfmMain>();
        main->show();
        Settle();
        QVERIFY(Find<QAction>(main.get(), "miShow")->isChecked());

        WhileModal(
            [&] { QTest::mouseClick(Find<QPushButton>(main.get(), "btnOpen"), Qt::LeftButton); },
            [this](QWidget* layout) {
                QVERIFY(dynamic_cast<Tfm_Layout*>(layout) != nullptr);
                Trigger(layout, "miHide");
                QVERIFY(!Find<QAction>(layout, "miShow")->isChecked());
                layout->close();
            });
        QVERIFY(Find<QAction>(main.get(), "miHide")->isChecked());
        QVERIFY(!Find<QAction>(main.get(), "miShow")->isChecked());
        QVERIFY(GetRegB("Application", "Hints", true)); // not stored before the end

        main->close();
        QVERIFY(!GetRegB("Application", "Hints", true));
    }

    void theGuideIsFoundFromAnotherWorkingFolder() {
        // With no guide in the working folder the first trigger opens the one beside the program;
        // once UserGuide.pdf exists in the working folder, the second opens that one instead. Both
        // are opened as fully encoded file URLs.
        QString before = QDir::currentPath();
        QString working = ToQt(FreshFolder("elsewhere"));
        // The previous working folder is put back before any check can fail and leave the process
        // in the new one.
        QDir::setCurrent(working);
        Trigger(window.get(), "miGuide");
        std::ofstream(FromQt(working) + "/UserGuide.pdf") << "%PDF-1.4\n";
        Trigger(window.get(), "miGuide");
        QDir::setCurrent(before);

        QString besideProgram = QCoreApplication::applicationDirPath() + "/UserGuide.pdf";
        QCOMPARE(
            Dialogs().opened,
            (QStringList{
                QUrl::fromLocalFile(besideProgram).toString(QUrl::FullyEncoded),
                QUrl::fromLocalFile(working + "/UserGuide.pdf").toString(QUrl::FullyEncoded)}));
        QVERIFY(Dialogs().messages.isEmpty());
    }

    // A guide that is there but that no program opens is named, so that the user can open
    // it; only a guide that is missing asks for the software to be installed again.
    void aGuideThatCannotBeOpenedIsNamed() {
        // With browserStarts false the guide beside the program exists but cannot be opened, so
        // the message names its native path.
        Dialogs().browserStarts = false;
        Trigger(window.get(), "miGuide");
        QString besideProgram = QCoreApplication::applicationDirPath() + "/UserGuide.pdf";
        QCOMPARE(Dialogs().messages,
                 QStringList{"No program to open \"" + QDir::toNativeSeparators(besideProgram) +
                             "\" was found. Install a PDF viewer, or open the file yourself."});
    }

    void aGuideThatIsMissingIsTold() {
        // Neither empty folder holds the guide, so the reinstall message shows and nothing is
        // opened.
        ShowUserGuide({FreshFolder("no-guide"), FreshFolder("no-guide-either")});
        QCOMPARE(Dialogs().messages, QStringList{"Document not found - reinstall software"});
        QVERIFY(Dialogs().opened.isEmpty());
    }

    void theGuideRenders() {
        QString folder = ToQt(FreshFolder("pages"));
        QProcess render;
        // pdftoppm renders each page as a PNG at 40 dpi; the case is skipped rather than failed
        // when the tool cannot start.
        render.start("pdftoppm", {"-png", "-r", "40", TRAYLOFT_USER_GUIDE, folder + "/page"});
        if (!render.waitForStarted())
            QSKIP("pdftoppm is not installed (scripts/install-deps.sh test installs it)");
        QVERIFY(render.waitForFinished());
        QCOMPARE(render.exitCode(), 0);
        QStringList pages = QDir(folder).entryList({"page*.png"}, QDir::Files, QDir::Name);
        QVERIFY2(pages.size() >= 3, qPrintable(pages.join(", ")));
        QImage first(folder + "/" + pages.first());
        QVERIFY(!first.isNull());
        int inked = 0;
        // Every second pixel of every second row is sampled; more than 100 samples darker than
        // mid-grey, 128, mean the first page carries ink.
        for (int y = 0; y < first.height(); y += 2)
            for (int x = 0; x < first.width(); x += 2)
                inked += qGray(first.pixel(x, y)) < 128;
        QVERIFY2(inked > 100, "the first page is blank");
    }

    // A table that goes on over a page brings its row of column titles to the top of the
    // next: every page from a table's first row to its last holds the titles.
    void theGuidesTablesKeepTheirTitlesOnEveryPage() {
        QProcess read;
        read.start("pdftotext", {"-layout", TRAYLOFT_USER_GUIDE, "-"});
        if (!read.waitForStarted())
            QSKIP("pdftotext is not installed (scripts/install-deps.sh test installs it)");
        QVERIFY(read.waitForFinished());
        QCOMPARE(read.exitCode(), 0);
        // Pages without their blanks, the cells of a table line side by side.
        QStringList pages = QString::fromUtf8(read.readAllStandardOutput()).split('\f');
        // pdftotext ends each page with a form feed, so the split gives one string per page;
        // removing whitespace turns a row such as "Allowance Inches Millimetres" into one word
        // however the layout spaced its cells.
        for (QString& page : pages)
            page.remove(QRegularExpression("\\s+"));
        struct Table {
            QString titles, firstRow, lastRow;
        };
        const Table tables[] = {
            {"AllowanceInchesMillimetres", "Thesaw'scut", "Thelengthofabattenboard"},
            {"FieldWhattoenter", "BinDimensions:Height", "BattenConstruction(optional)"},
            {"ListWhatitholds", "BinsRequired(Qty,Width)", "Batten(Bin)"},
            {"SettingWhatitdoes", "Sheetwidth,Sheetlength", "Alinethatcannotberead"},
        };
        for (const Table& table : tables) {
            // first is the earliest page holding the table's first row and last the latest holding
            // its last row; a missing first row or a last page before the first fails the table.
            qsizetype first = -1, last = -1;
            for (qsizetype p = 0; p < pages.size(); ++p) {
                if (first < 0 && pages[p].contains(table.firstRow))
                    first = p;
                if (pages[p].contains(table.lastRow))
                    last = p;
            }
            QVERIFY2(first >= 0 && last >= first, qPrintable(table.titles));
            for (qsizetype p = first; p <= last; ++p)
                QVERIFY2(pages[p].contains(table.titles),
                         qPrintable(table.titles + " on page " + QString::number(p + 1)));
        }
    }
};

TRAYLOFT_GUI_TEST_MAIN(CommonWindowTest)
#include "test_common_window.moc"
