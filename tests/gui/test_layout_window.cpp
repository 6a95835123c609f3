/*
 * Qt Test GUI tests drive the Layout window (Tfm_Layout) on a new project for each test. Open sets
 * the shared CurrentProject's folder and file, optionally writes a blank project file, then
 * builds, shows and settles the window. Apply types widths into the entry and clicks a row's apply
 * button. The tests then check captions, accessible names, stored floats and file bytes. Dialogs()
 * and the trapped list record what the user would be told; init clears both, and cleanup closes
 * any open window and resets units to inches so each test starts alike.
 */
#include "_common.h"
#include "gui_test_support.h"
#include "isolated_env.h"
#include "tal_elidelabel.h"
#include "tal_files.h"
#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_current_project.h"
#include "u_layout.h"
#include "u_main_projects.h"
#include "u_units_setting.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Counts the events of one type that reach the objects it filters.
class EventCounter : public QObject {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the filter.
    EventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only counts: the event then goes to the base filter, which does not stop it, so the
        // watched object still gets it.
        if (event->type() == type_)
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    int& count_;
};

} // namespace

class LayoutWindowTest : public QObject {
    Q_OBJECT

    CurrentProject project;
    // A QPointer, so a window that deletes itself after closing leaves null here, which cleanup
    // and CloseWindow rely on.
    QPointer<Tfm_Layout> window;
    // Receives the errors recorded through RecordTrappedErrors from initTestCase on; init empties
    // it before each test.
    QStringList trapped;

    // Looks up a child control of the current window by its object name.
    template <typename T> T* Find(const QString& name) { return FindControl<T>(window, name); }

    // Opens the Layout window on a new project of that name.
    std::string Open(const std::string& name, bool create = true) {
        // A fresh folder per call keeps one test's files out of another's.
        project.COM_PATH = FreshFolder(name);
        project.Pick(name, ProjectFilePath(project.COM_PATH, name));
        // With create false no file is written, so the window finds nothing to read; the
        // vanished-project test uses this.
        if (create)
            project.CreateProjectFile(project.COM_PRJFILE);
        window = new Tfm_Layout(project);
        window->show();
        // Lets pending events run, so layout and reading are done before any check.
        Settle();
        return project.COM_PRJFILE;
    }

    void CloseWindow() {
        window->close();
        // Keeps processing events until the window has been deleted, so anything it writes on
        // close is on disk before the file is read.
        QTRY_VERIFY(window.isNull());
    }

    void Apply(const QString& entry, int row) {
        Find<QLineEdit>("edValues")->setText(entry);
        // Apply buttons are named edBtn0, edBtn1 and so on, with row counted from zero.
        QTest::mouseClick(Find<QPushButton>(QString("edBtn%1").arg(row)), Qt::LeftButton);
    }

    // A caption lists the row's widths, then their total in parentheses, e.g. "12, 10 1/2, 8  (30
    // 1/2)".
    QString Caption(int row) { return Find<QPushButton>(QString("Bin%1").arg(row))->text(); }

private slots:
    // Error recording is hooked once for the whole test case.
    void initTestCase() { RecordTrappedErrors(trapped); }

    void init() {
        Dialogs().clear();
        trapped.clear();
    }

    void cleanup() {
        if (window)
            CloseWindow();
        // Stores inches again so a millimetre test does not carry over into the next one.
        SaveUnits(Units::Inches);
    }

    // Triggers a units menu action by object name, such as miInches or miMillimetres.
    void ChooseUnits(const char* item) {
        FindControl<QAction>(window, item)->trigger();
        Settle();
    }

    void applyingARowDrawsItsBar() {
        Open("apply");
        // Empty items between commas are dropped. The entry comes back as "12,10 1/2,8", and the
        // total 12 + 10.5 + 8 = 30.5 shows as 30 1/2.
        Apply("12, 10 1/2,,8,", 0);
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("12,10 1/2,8"));
        QCOMPARE(Caption(0), QString("12, 10 1/2, 8  (30 1/2)"));
        QCOMPARE(project.COM_BINDATA.COM_BINVALS[0][1], 10.5f);
        // A screen reader reads each bar's row and widths.
        QCOMPARE(Find<QPushButton>("Bin0")->accessibleName(),
                 QString("Row 1: 12, 10 1/2, 8  (30 1/2)"));
        // A row with no widths is announced by its 1-based number alone.
        QCOMPARE(Find<QPushButton>("Bin1")->accessibleName(), QString("Row 2"));
    }

    // The project's name keeps inside the window: a long one ends in an ellipsis, the whole
    // name its hint and what a screen reader reads.
    void theProjectsNameKeepsInsideTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short") << "Garage" << false;
        // A name of the full length limit, in a wide letter, is expected to be elided.
        QTest::newRow("longest") << QString(kProjectNameLimit, 'W') << true;
    }

    void theProjectsNameKeepsInsideTheWindow() {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        Open(FromQt(name));
        auto* label = Find<TElideLabel>("lbProject");
        // The label's right edge must stay inside its parent's width.
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
        // U+2026 is the horizontal ellipsis character.
        QCOMPARE(label->text().endsWith(QChar(0x2026)), shortened);
        QCOMPARE(label->text() == name, !shortened);
        QCOMPARE(label->toolTip(), shortened ? name : QString());
        QCOMPARE(label->accessibleName(), name);
    }

    void aRefusedWidthIsToldOnceAndStoredAsNothing() {
        Open("refused");
        // 1/128 is refused with one message, and the two sixes are kept, totalling 12.
        Apply("6, 1/128, 6", 3);
        QCOMPARE(Dialogs().messages, QStringList{"Invalid Tape Measurement!"});
        QCOMPARE(Caption(3), QString("6, 6  (12)"));
        // Focus is back in the entry after the message, ready for a correction.
        QVERIFY(Find<QLineEdit>("edValues")->hasFocus());
    }

    void tapeTextAsCommonlyWrittenStoresWhatTheTapeFormStores() {
        std::string typedWithMarks = Open("marks");
        // Inch marks, hyphenated fractions and "in" are accepted and normalised: 6.5 + 1.5 + 3 =
        // 11.
        Apply("6 1/2\", 1-1/2, 3 in", 0);
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Caption(0), QString("6 1/2, 1 1/2, 3  (11)"));
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("6 1/2,1 1/2,3"));
        CloseWindow();
        std::string typedAsTape = Open("tape");
        Apply("6 1/2, 1 1/2, 3", 0);
        CloseWindow();
        // Both project files match byte for byte, so the marks change nothing that is stored.
        QCOMPARE(FileBytes(typedWithMarks), FileBytes(typedAsTape));
        QCOMPARE(trapped, QStringList());
    }

    void widthsBeyondTheTenthAreNamedAsLeftOut() {
        Open("eleven");
        // Only the first 10 widths fit a row; the rest are named as typed, and 1 through 10 total
        // 55.
        Apply("1,2,3,4,5,6,7,8,9,10,11, 12 1/2\"", 0);
        QCOMPARE(
            Dialogs().messages,
            QStringList{"A row holds at most 10 bins. These widths were left out: 11, 12 1/2\""});
        QCOMPARE(Caption(0), QString("1, 2, 3, 4, 5, 6, 7, 8, 9, 10  (55)"));
    }

    void aTypoLeavesTheRowAsItWas() {
        Open("typo");
        Apply("5, 5", 1);
        Apply("6, abc, 7", 1);
        // A bad number traps one error, and the row keeps its earlier widths in full.
        QCOMPARE(trapped, QStringList{"CE-Trap: \"abc\" is an invalid float"});
        QCOMPARE(Caption(1), QString("5, 5  (10)"));
        QCOMPARE(project.COM_BINDATA.COM_BINVALS[1][0], 5.0f);
    }

    void barsAreToScale() {
        Open("scale");
        // With a 460-pixel client, the row totalling 100 gets 420 pixels and the row totalling 50
        // gets 200. A row totalling 4 is too narrow to show, yet it keeps its caption.
        window->resize(460, window->height());
        Settle();
        QCOMPARE(window->centralWidget()->width(), 460);
        Apply("100", 0);
        Apply("25, 25", 1);
        Apply("4", 2);
        QCOMPARE(Find<QPushButton>("Bin0")->width(), 420);
        QCOMPARE(Find<QPushButton>("Bin1")->width(), 200);
        QVERIFY(!Find<QPushButton>("Bin2")->isVisible());
        QCOMPARE(Caption(2), QString("4  (4)"));
    }

    void clickingABarFillsTheEntry() {
        Open("click");
        Apply("6,6", 4);
        // Emptied first, so the text can only come from the click; a click fills in ", "
        // separators, unlike the entry after Apply.
        Find<QLineEdit>("edValues")->clear();
        QTest::mouseClick(Find<QPushButton>("Bin4"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("6, 6"));
    }

    void anEmptyPlanHasNoCutList() {
        Open("empty");
        // With no widths in any row, the cut list does not open and a message is shown instead.
        QTest::mouseClick(Find<QPushButton>("btnCutList"), Qt::LeftButton);
        QCOMPARE(Dialogs().messages, QStringList{"No bins in the Plan!"});
    }

    void closingWritesThePlanAndReopeningShowsIt() {
        std::string path = Open("reopen");
        std::string before = FileBytes(path);
        CloseWindow();
        // Closing with no change leaves the freshly created file byte for byte the same.
        QCOMPARE(FileBytes(path), before);

        Open("reopen2");
        Apply("12, 8 1/2, 3 1/4", 2);
        // A second record of filler bytes, to show that the window rewrites only the first record.
        std::string second(COM_RECSIZE, '\x5A');
        CloseWindow();
        // Appended after the window closed, so the reopened window meets a two-record file.
        std::ofstream(project.COM_PRJFILE, std::ios::binary | std::ios::app) << second;

        window = new Tfm_Layout(project);
        window->show();
        Settle();
        QCOMPARE(Caption(2), QString("12, 8 1/2, 3 1/4  (23 3/4)"));
        Apply("7", 0);
        CloseWindow();
        std::string bytes = FileBytes(project.COM_PRJFILE);
        // The file stays two records long and the second is untouched, so writing touches only the
        // first COM_RECSIZE bytes.
        QCOMPARE(bytes.size(), 2 * COM_RECSIZE);
        QCOMPARE(bytes.substr(COM_RECSIZE), second);
    }

    void aVanishedProjectIsReportedAndNothingIsWritten() {
        // No file is created, so opening traps one error naming the path and the window closes
        // itself.
        std::string path = Open("vanished", false);
        QVERIFY(trapped.size() == 1 && trapped[0].contains(ToQt(path)));
        QTRY_VERIFY(window.isNull());
        // The window does not create the missing file.
        QVERIFY(!fs::exists(path));
    }

    void aFailedCloseIsToldAndRetriedOnceTheCauseHasGone() {
        // The project file is a device that takes every write but cannot be flushed to a
        // disk (fsync gives EINVAL), as a removed drive would.
        if (!fs::exists("/dev/zero"))
            QSKIP("No /dev/zero here to stand for a drive that cannot flush.");
        const std::string name = "flush";
        project.COM_PATH = FreshFolder(name);
        project.Pick(name, ProjectFilePath(project.COM_PATH, name));
        // A link to /dev/zero, so writes succeed but the flush when closing fails.
        fs::create_symlink("/dev/zero", project.COM_PRJFILE);
        window = new Tfm_Layout(project);
        window->show();
        Settle();
        Apply("12", 0);
        // Two close attempts, each expected to fail and trap one error.
        for (int attempt = 0; attempt < 2; ++attempt)
            window->close();
        Settle();
        // A failed close keeps the window open, with the plan still in it.
        QVERIFY(!window.isNull() && window->isVisible());
        QCOMPARE(trapped.size(), 2);
        for (const QString& error : trapped)
            QVERIFY2(error.startsWith("CE-Trap: Unable to close") &&
                         !error.contains("Bad file descriptor"),
                     qPrintable(error));

        // A real file in place of the link removes the cause, so the next close succeeds and traps
        // nothing new.
        fs::remove(project.COM_PRJFILE);
        WriteFileAtomically(project.COM_PRJFILE, std::string(COM_RECSIZE, '\0'));
        CloseWindow();
        QCOMPARE(trapped.size(), 2);
        float first = 0;
        std::string bytes = FileBytes(project.COM_PRJFILE);
        // The record's first four bytes hold the width applied to row 0.
        std::memcpy(&first, bytes.data(), sizeof first);
        QCOMPARE(first, 12.0f);
    }

    void theBarsAnnounceTheirCaptions() {
        Open("announced");
        Apply("12, 12, 12", 0);
        QCOMPARE(Find<QPushButton>("Bin0")->accessibleName(), QString("Row 1: 12, 12, 12  (36)"));
        QCOMPARE(Find<QPushButton>("Bin1")->accessibleName(), QString("Row 2"));
    }

    void resizingRestylesNoBar() {
        Open("restyle");
        Apply("12", 0);
        int restyled = 0;
        // Declared after restyled, so the filter is destroyed before the count it refers to.
        auto counter = std::make_unique<EventCounter>(QEvent::StyleChange, restyled);
        for (int r : {0, 1})
            Find<QPushButton>(QString("Bin%1").arg(r))->installEventFilter(counter.get());
        for (int width : {520, 600, 480}) {
            window->resize(width, window->height());
            Settle();
        }
        // Resizing alone must send no style change to any bar.
        QCOMPARE(restyled, 0);
        // Emptying row 0 changes its look, so at least one style change must follow.
        Apply("", 0); // the bar turns silver
        QVERIFY(restyled > 0);
    }

    void rowsTypedInMillimetresFollowEachChangeOfUnits() {
        SaveUnits(Units::Millimetres);
        Open("metric");
        Apply("300, 300, 450", 0);
        QCOMPARE(Caption(0), QString("300, 300, 450  (1050)"));
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("300,300,450"));
        // Units can be mixed in one entry, and all convert to the current units: 11 3/4 in is
        // 298.45 mm, shown to a tenth as 298.5.
        Apply("250 mm, 11 3/4\"", 1);
        QCOMPARE(Caption(1), QString("250, 298.5  (548.5)"));

        ChooseUnits("miInches");
        // Captions are redrawn in inches to 32nds: 300 mm is 11.81 in, or 11 13/16, and 450 mm is
        // 17.72 in, or 17 23/32.
        QCOMPARE(Caption(0), QString("11 13/16, 11 13/16, 17 23/32  (41 11/32)"));
        QCOMPARE(Find<QPushButton>("Bin0")->accessibleName(),
                 QString("Row 1: 11 13/16, 11 13/16, 17 23/32  (41 11/32)"));
        // The last applied entry follows the units too: 250 mm is 9.84 in, shown as 9 27/32.
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("9 27/32,11 3/4"));

        ChooseUnits("miMillimetres");
        QCOMPARE(Caption(0), QString("300, 300, 450  (1050)"));
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("250,298.5"));
        // A click on a bar puts its widths back; they too follow the units.
        QTest::mouseClick(Find<QPushButton>("Bin0"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("300, 300, 450"));
        ChooseUnits("miInches");
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("11 13/16, 11 13/16, 17 23/32"));
        // What the user types is left as typed.
        Find<QLineEdit>("edValues")->setText("5, 6");
        ChooseUnits("miMillimetres");
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString("5, 6"));
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(trapped, QStringList());
    }

    void aRefusalInMillimetresNamesTheText() {
        SaveUnits(Units::Millimetres);
        Open("tenths");
        // 12.55 has hundredths, so it is refused and only 300 is kept.
        Apply("300, 12.55", 2);
        QCOMPARE(Dialogs().messages,
                 QStringList{"Invalid Tape Measurement!\n\n"
                             "\"12.55\" is not a whole number of tenths of a millimetre."});
        QCOMPARE(Caption(2), QString("300  (300)"));
    }

    // The window below a modal one takes the keys back when it closes, on the control that
    // had them, with no click needed first.
    void closingTheCutListHandsBackTheFocus() {
        Open("focus");
        Apply("10, 12", 0);
        auto* entry = Find<QLineEdit>("edValues");
        // The window must be active, with the entry focused, before the modal window opens.
        window->activateWindow();
        entry->setFocus();
        QTRY_VERIFY(window->isActiveWindow());
        QString opened;
        // The first lambda opens the modal window, and the second receives that window, works in
        // it and closes it.
        WhileModal([this] { Find<QPushButton>("btnCutList")->click(); },
                   [&opened](QWidget* cutList) {
                       opened = cutList->objectName();
                       QTRY_VERIFY(cutList->isActiveWindow());
                       cutList->close();
                   });
        QCOMPARE(opened, QString("fm_CutList"));
        // Activation and focus come back to the entry without a click.
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), entry);
    }

    // The Layout and the Cut List work on one project: what the Cut List saves is the plan
    // as the Layout left it, and a row applied afterwards is unsaved until the Layout closes.
    void bothWindowsSeeOneSavedRecord() {
        std::string path = Open("shared");
        Apply("10, 12", 0);
        // Applying a row leaves the project unsaved.
        QVERIFY(!project.Saved());
        QString state;
        WhileModal([this] { Find<QPushButton>("btnCutList")->click(); },
                   [&state](QWidget* cutList) {
                       // Running the calculations in the cut list saves the record.
                       FindControl<QPushButton>(cutList, "btnDoCalcs")->click();
                       state = FindControl<QWidget>(cutList, "pnWarn")->accessibleDescription();
                       cutList->close();
                   });
        QCOMPARE(state, QString("Lists are up to date"));
        QVERIFY(project.Saved());
        // The first record on disk equals the plan encoded from memory.
        QCOMPARE(FileBytes(path).substr(0, COM_RECSIZE), RecordText(project.COM_BINDATA));

        Apply("7", 1);
        QVERIFY(!project.Saved());
        std::string before = FileBytes(path);
        CloseWindow();
        QVERIFY(project.Saved());
        // After closing, the record state is also Unread.
        QCOMPARE(project.Record(), RecordState::Unread);
        QVERIFY(FileBytes(path) != before);
        QCOMPARE(FileBytes(path).substr(0, COM_RECSIZE), RecordText(project.COM_BINDATA));
    }

    void closingTheAboutWindowEmptiesTheEntry() {
        Open("about");
        Find<QLineEdit>("edValues")->setText("7, 8");
        WhileModal([this] { window->findChild<QAction*>("miAbout")->trigger(); },
                   [](QWidget* about) { about->close(); });
        // Closing About empties text that was typed but never applied.
        QCOMPARE(Find<QLineEdit>("edValues")->text(), QString());
    }
};

// Supplies main for this test class; the moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
TRAYLOFT_GUI_TEST_MAIN(LayoutWindowTest)
#include "test_layout_window.moc"
