#include "gui_test_support.h"
#include "isolated_env.h"
#include "tal_error.h"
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

#include <stdexcept>

class SupportWindowTest : public QObject {
    Q_OBJECT

    // Fills in the support request and clicks through its three pages.
    static void FillAndSend(QWidget* window, bool send) {
        QTest::mouseClick(window->findChild<QPushButton*>("btnContinue"), Qt::LeftButton);
        window->findChild<QLineEdit*>("edError")->setText("  Disk & #2 full  ");
        window->findChild<QCheckBox*>("cbDuplicate")->setChecked(true);
        window->findChild<QPlainTextEdit*>("meError")->setPlainText("Clicked Calculate\n50% done");
        QTest::mouseClick(window->findChild<QPushButton*>("btnDetail"), Qt::LeftButton);
        if (send)
            QTest::mouseClick(window->findChild<QPushButton*>("btnTicket"), Qt::LeftButton);
    }

    static QStringList ReportLines(QWidget* window) {
        return window->findChild<QPlainTextEdit*>("mePlatform")->toPlainText().split('\n');
    }

private slots:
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
        QVERIFY(query.queryItemValue("ticket-id").size() == 14);
        QCOMPARE(query.queryItemValue("HasErr"), QString("yes"));
        QString report = query.queryItemValue("enviro", QUrl::FullyDecoded);
        QVERIFY(report.contains("Error Message=  Disk & #2 full  \n"));
        QVERIFY(Dialogs().opened[0].contains("%20%26%20%232%20"));
        // The log was empty, so it says so, and its path is on the clipboard to attach.
        QCOMPARE(QGuiApplication::clipboard()->text(), ToQt(ErrFileName));
        QVERIFY(ReadWholeFile(ErrFileName)
                    .value()
                    .find("tal_support btnTicketClick Log File is "
                          "empty") != std::string::npos);
    }

    void withoutABrowserTheWindowStaysOnTheReport() {
        Dialogs().browserStarts = false;
        TFmSupport window;
        window.show();
        FillAndSend(&window, true);
        QVERIFY(window.isVisible());
        QVERIFY(window.findChild<QPlainTextEdit*>("mePlatform")->isVisible());
        window.close();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    void requestingSupportForUnreportedErrorsEmptiesTheLog() {
        SetRegS("Data", "Path", FreshFolder("support"));
        LogError("u_main", "CatchError", "CE-Trap: earlier", false);
        Dialogs().answers = {0}; // Request Support
        TfmMain main;
        WhileModal(
            [&] {
                main.show();
                QTest::qWait(50);
            },
            [](QWidget* support) { FillAndSend(support, true); });
        QCOMPARE(Dialogs().questions, QStringList{"What should I do?"});
        QCOMPARE(Dialogs().opened.size(), 1);
        // What was reported does not come back when the log is loaded again.
        OpenErrLog();
        for (const std::string& entry : ErrLog)
            QVERIFY(entry.find("CE-Trap: earlier") == std::string::npos);
    }

    void anUnhandledErrorIsShownAndLogged() {
        TfmMain main;
        OpenErrLog();
        size_t before = ErrLog.size();
        QTimer::singleShot(0, &main, [] { throw std::runtime_error("boom"); });
        Settle();
        QCOMPARE(Dialogs().messages, QStringList{"CE-Trap: boom"});
        QCOMPARE(ErrLog.size(), before + 1);
        QVERIFY(QString::fromStdString(ErrLog.back()).endsWith(" u_main CatchError CE-Trap: boom"));
    }
};

TRAYLOFT_GUI_TEST_MAIN(SupportWindowTest)
#include "test_support_window.moc"
