#include "gui_test_support.h"
#include "isolated_env.h"
#include "local_https_server.h"
#include "tal_ctrls.h"
#include "tal_error.h"
#include "tal_files.h"
#include "tal_http.h"
#include "tal_inst.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "test_signing.h"
#include "u_main.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// The update check and install against a local HTTPS server that stands in for the
// maker's host.
class UpdateWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpsServer> server;
    TestSigner signer;
    int endRequests = 0;
    std::string argsFile;

    std::string Published(const std::string& file) { return AppName() + URL_SFX + file; }

    // Publishes an installer that writes its arguments into argsFile.
    void PublishRelease(const std::string& version, bool signedRight) {
        std::string installer = "#!/bin/sh\nprintf '%s|' \"$@\" > '" + argsFile + "'\n";
        std::string signature = signer.Sign(signedRight ? installer : installer + "tampered");
        server->Publish(Published("setup.sh"), installer);
        server->Publish(Published(AppName() + ".txt"),
                        version + "\r\nsetup.sh\r\n" + signature + "\r\n");
    }

    // Clicks "Update Now"; the window then ends as the program's end would end it.
    static void ClickUpdateNow(QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("btnUpdate"), Qt::LeftButton);
        auto* dialog = qobject_cast<QDialog*>(window);
        dialog->done(dialog->result());
    }

    QString UpdateCaption(TfmMain& main) { return main.findChild<QAction*>("miUpdate")->text(); }

    void StartMain(TfmMain& main) {
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Settle();
    }

private slots:
    void initTestCase() {
        server = std::make_unique<LocalHttpsServer>(FreshFolder("update-server"));
        SetExtraTrustedCaFile(server->CertificateFile());
        URL_PFX = server->Address();
        UPDATE_PUBLIC_KEY = signer.PublicKeyBase64();
        argsFile = TestRoot() + "/installer-args.txt";
        TfmUpdate::SetEndApplication([this] { ++endRequests; });
        SetRegS("Data", "Path", FreshFolder("projects"));
    }

    void init() {
        Dialogs().clear();
        endRequests = 0;
        std::remove(argsFile.c_str());
    }

    void aCurrentProgramSaysSo() {
        PublishRelease(GetAppVersion(), true);
        TfmMain main;
        StartMain(main);
        QCOMPARE(UpdateCaption(main), QString());
        main.findChild<QAction*>("miAskUpdate")->trigger();
        QCOMPARE(Dialogs().messages.last(), QString("Application is current"));
    }

    void aNewerReleaseIsDownloadedVerifiedAndStarted() {
        PublishRelease("99.0.0.0", true);
        TfmMain main;
        StartMain(main);
        QCOMPARE(UpdateCaption(main), QString("Update available - click to download"));
        WhileModal([&] { main.findChild<QAction*>("miUpdate")->trigger(); },
                   [](QWidget* window) { ClickUpdateNow(window); });
        QCOMPARE(endRequests, 1);
        QTRY_VERIFY(ReadWholeFile(argsFile).has_value());
        QTRY_COMPARE(ReadWholeFile(argsFile).value_or(""), std::string("/SILENT|"));
        QCOMPARE(UpdateCaption(main), QString());
    }

    void aTamperedInstallerIsRefused() {
        PublishRelease("99.0.0.0", false);
        TfmMain main;
        StartMain(main);
        WhileModal([&] { main.findChild<QAction*>("miUpdate")->trigger(); },
                   [](QWidget* window) { ClickUpdateNow(window); });
        QCOMPARE(Dialogs().messages.last(), QString("Update failed to download"));
        QCOMPARE(endRequests, 1);
        QTest::qWait(200);
        QVERIFY(!ReadWholeFile(argsFile).has_value());
        QVERIFY(ErrLog.back().find("tal_inst UpdateNow Update failed to download") !=
                std::string::npos);
    }

    void declinedUpdatesChangeNothing() {
        PublishRelease("99.0.0.0", true);
        TfmMain main;
        StartMain(main);
        WhileModal(
            [&] { main.findChild<QAction*>("miUpdate")->trigger(); },
            [](QWidget* window) {
                QVERIFY(window->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith(
                    "WARNING:\n    Updating requires"));
                QTest::mouseClick(window->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
            });
        QCOMPARE(endRequests, 0);
        QCOMPARE(UpdateCaption(main), QString("Update available - click to download"));
    }
};

TRAYLOFT_GUI_TEST_MAIN(UpdateWindowTest)
#include "test_update_window.moc"
