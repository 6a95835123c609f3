/*
 * Tests the support request window and what start-up does with errors the log holds but never
 * reported. Each test drives the window through its named child widgets, then checks the report
 * text, the page opened through the recorded Dialogs(), the clipboard and the error log in memory
 * and on disk. init clears the recorded dialogs and the log before each test, so counts such as
 * opened.size() start from zero. StartWithAnUnreportedError logs one error in a fresh data folder
 * and shows the main window, with the start-up question answered by button index.
 */
#include "gui_test_support.h"
#include "isolated_env.h"
#include "tal_error.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_os.h"
#include "tal_reg.h"
#include "tal_support.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_main.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <filesystem>
#include <stdexcept>

class SupportWindowTest : public QObject {
    Q_OBJECT

    // Fills in the support request and clicks through its three pages.
    static void FillAndSend(QWidget* window, bool send) {
        // The first click leaves the opening page; the error text keeps leading and trailing
        // spaces plus & and #, which the report must keep as typed and the ticket address must
        // percent-encode.
        QTest::mouseClick(window->findChild<QPushButton*>("btnContinue"), Qt::LeftButton);
        window->findChild<QLineEdit*>("edError")->setText("  Disk & #2 full  ");
        window->findChild<QCheckBox*>("cbDuplicate")->setChecked(true);
        window->findChild<QPlainTextEdit*>("meError")->setPlainText("Clicked Calculate\n50% done");
        // btnDetail builds the report on the last page; btnTicket then sends it, only when `send`
        // is set.
        QTest::mouseClick(window->findChild<QPushButton*>("btnDetail"), Qt::LeftButton);
        if (send)
            QTest::mouseClick(window->findChild<QPushButton*>("btnTicket"), Qt::LeftButton);
    }

    // The report has one Key=Value entry per line; line index 1 is the application name and
    // version.
    static QStringList ReportLines(QWidget* window) {
        return window->findChild<QPlainTextEdit*>("mePlatform")->toPlainText().split('\n');
    }

private slots:
    // Runs before each test slot, so the dialog records and log checks see only that test's
    // activity.
    void init() {
        Dialogs().clear();
        ErrLog.clear();
        ErrFileName.clear();
    }

    void theReportCarriesTheUsersEntries() {
        TFmSupport window;
        window.show();
        FillAndSend(&window, false);
        QStringList lines = ReportLines(&window);
        QCOMPARE(lines[1], ToQt("Application=" + AppName() + " V" + GetAppVersion()));
        QVERIFY(lines.contains("Error Message=  Disk & #2 full  "));
        QVERIFY(lines.contains("CanDuplicateError=Yes"));
        QVERIFY(lines.contains("FormName=not provided"));
        // The user's notes come last, after a "UserNotes:" line, each note line prefixed with ".
        // ".
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{"UserNotes:", ". Clicked Calculate", ". 50% done"}));
    }

    void aTicketSavesTheLogAndOpensThePage() {
        TFmSupport window;
        window.show();
        FillAndSend(&window, true);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(Dialogs().opened.size(), 1);
        QUrl address(Dialogs().opened[0]);
        QUrlQuery query(address);
        // The ticket id is checked only for its length, 14 characters.
        QVERIFY(query.queryItemValue("ticket-id").size() == 14);
        QCOMPARE(query.queryItemValue("HasErr"), QString("yes"));
        QString report = query.queryItemValue("enviro", QUrl::FullyDecoded);
        QVERIFY(report.contains("Error Message=  Disk & #2 full  \n"));
        // In the raw address " & #2 " must appear encoded as %20%26%20%232%20, or & and # would
        // split the query.
        QVERIFY(Dialogs().opened[0].contains("%20%26%20%232%20"));
        // The log was empty, so it says so, and its path is on the clipboard to attach.
        QCOMPARE(QGuiApplication::clipboard()->text(), ToQt(ErrFileName));
        QVERIFY(ReadWholeFile(ErrFileName)
                    .value()
                    .find("tal_support btnTicketClick Log File is "
                          "empty") != std::string::npos);
    }

    void withoutABrowserTheWindowStaysOnTheReport() {
        // With the browser failing to start, the window stays open on the report and ends Rejected
        // when closed.
        Dialogs().browserStarts = false;
        TFmSupport window;
        window.show();
        FillAndSend(&window, true);
        QVERIFY(window.isVisible());
        QVERIFY(window.findChild<QPlainTextEdit*>("mePlatform")->isVisible());
        window.close();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    // Starts the main window over a data folder while the log holds one unreported error,
    // answers the question with `answer`, and runs `onSupport` on the support window.
    static void StartWithAnUnreportedError(TfmMain& main, int answer,
                                           const std::function<void(QWidget*)>& onSupport) {
        // A fresh data folder, then EraseErrLog after opening, leave exactly one logged entry for
        // the question to find.
        SetRegS("Data", "Path", FreshFolder("support"));
        OpenErrLog();
        EraseErrLog();
        LogError("u_main", "CatchError", "CE-Trap: earlier", false);
        // The answer indexes the buttons compared below: 0 requests support, 1 erases, 2 ignores.
        Dialogs().answers = {answer};
        WhileModal(
            [&] {
                main.show();
                // The wait lets start-up raise its question while the window is shown.
                QTest::qWait(50);
            },
            onSupport);
        QCOMPARE(Dialogs().questions, QStringList{"What should I do?"});
        QCOMPARE(Dialogs().buttons[0],
                 (QStringList{"Request Support", "Erase all logged errors!", "Ignore for now"}));
    }

    // Substring search over the entries; false on an empty list.
    static bool Holds(const std::vector<std::string>& entries, const std::string& text) {
        for (const std::string& entry : entries)
            if (entry.find(text) != std::string::npos)
                return true;
        return false;
    }

    void requestingSupportForUnreportedErrorsEmptiesTheLog() {
        TfmMain main;
        StartWithAnUnreportedError(main, 0, [](QWidget* support) { FillAndSend(support, true); });
        QCOMPARE(Dialogs().opened.size(), 1);
        // The update check that follows fails (no server), and logs that.
        QTRY_VERIFY_WITH_TIMEOUT(!Dialogs().warnings.isEmpty(), 10000);
        QVERIFY(Holds(ErrLog, "Unable to Fetch Version Control Info"));
        // The file named on the clipboard still holds what was reported, and what came after.
        std::string attached = FromQt(QGuiApplication::clipboard()->text());
        QCOMPARE(attached, ErrFileName);
        std::vector<std::string> inFile = SplitLogLines(FileBytes(attached));
        QVERIFY(Holds(inFile, "CE-Trap: earlier"));
        QVERIFY(Holds(inFile, "Unable to Fetch Version Control Info"));
        // What was reported does not come back when the log is loaded again, nor once the
        // program has closed.
        OpenErrLog();
        // Reloading from the file shows the reported entry was taken out, not just cleared in
        // memory.
        QVERIFY(!Holds(ErrLog, "CE-Trap: earlier"));
        main.close();
        QVERIFY(!Holds(SplitLogLines(FileBytes(attached)), "CE-Trap: earlier"));
    }

    void erasingEmptiesTheLog() {
        TfmMain main;
        StartWithAnUnreportedError(main, 1, [](QWidget*) {});
        QVERIFY(!Holds(ErrLog, "CE-Trap: earlier"));
        main.close();
        QVERIFY(!Holds(SplitLogLines(FileBytes(ErrLogPath())), "CE-Trap: earlier"));
        QVERIFY(Dialogs().opened.isEmpty());
    }

    void ignoringKeepsTheLog() {
        TfmMain main;
        StartWithAnUnreportedError(main, 2, [](QWidget*) {});
        QVERIFY(Holds(ErrLog, "CE-Trap: earlier"));
        main.close();
        QVERIFY(Holds(SplitLogLines(FileBytes(ErrLogPath())), "CE-Trap: earlier"));
        QVERIFY(Dialogs().opened.isEmpty());
    }

    void aTicketNeverReplacesALogThatCouldNotBeRead() {
        QStringList trapped;
        RecordTrappedErrors(trapped);
        ErrFileName.clear();
        // A folder where the log file should be cannot be read as a file, even by root.
        std::filesystem::remove(ErrLogPath());
        std::filesystem::create_directories(ErrLogPath());
        // The log stays unreadable, so the error logged next lives only in memory and sending must
        // go through the trap instead of writing a file.
        QVERIFY_EXCEPTION_THROWN(OpenErrLog(), InOutError);
        LogError("u_main", "CatchError", "CE-Trap: kept in memory", false);
        TFmSupport window;
        window.show();
        FillAndSend(&window, true);
        QCOMPARE(trapped.size(), 1);
        QVERIFY(trapped[0].contains("could not be read"));
        // The folder was not replaced by a log file and no page opened.
        QVERIFY(std::filesystem::is_directory(ErrLogPath()));
        QVERIFY(Dialogs().opened.isEmpty());
        // Removed so later tests can create the log file again.
        std::filesystem::remove_all(ErrLogPath());
    }

    void anUnhandledErrorIsShownAndLogged() {
        TfmMain main;
        OpenErrLog();
        size_t before = ErrLog.size();
        // The zero-delay timer throws inside the event loop; Settle runs it, and the handler shows
        // it as "CE-Trap: boom" and appends one log entry ending with the unit and routine names.
        QTimer::singleShot(0, &main, [] { throw std::runtime_error("boom"); });
        Settle();
        QCOMPARE(Dialogs().messages, QStringList{"CE-Trap: boom"});
        QCOMPARE(ErrLog.size(), before + 1);
        QVERIFY(QString::fromStdString(ErrLog.back()).endsWith(" u_main CatchError CE-Trap: boom"));
    }
};

TRAYLOFT_GUI_TEST_MAIN(SupportWindowTest)
#include "test_support_window.moc"
