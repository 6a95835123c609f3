/*
 * Tests the update check, the offer in the menu bar, and the download, signature check and start
 * of the installer, all against a local HTTPS server. initTestCase points URL_PFX and
 * UPDATE_PUBLIC_KEY at that server and at the test signer, and replaces the program's end with a
 * counter. init resets the dialogs, that counter, the arguments file and the server's pacing
 * before each case. A case publishes a release, starts TfmMain, waits for the offer and drives the
 * modal update window through OnUpdateWindow. The installer writes its arguments to argsFile, so a
 * started install shows up as that file's content.
 */
#include "gui_test_support.h"
#include "isolated_env.h"
#include "local_https_server.h"
#include "tal_ctrls.h"
#include "tal_error.h"
#include "tal_files.h"
#include "tal_http.h"
#include "tal_inst.h"
#include "tal_privs.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "test_signing.h"
#include "u_main.h"

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <memory>

// The update check and install against a local HTTPS server that stands in for the
// maker's host.
class UpdateWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpsServer> server;
    // Its public key becomes UPDATE_PUBLIC_KEY in initTestCase, so only releases it signs can pass
    // the program's signature check.
    TestSigner signer;
    // Counts calls to the end hook set in initTestCase: a finished install must reach exactly 1,
    // and a cancel or failure must leave it at 0.
    int endRequests = 0;
    // init deletes this file, so if it exists the installer really ran during the current case.
    std::string argsFile;

    // Server path of a published file: the application's name, then URL_SFX, then the file name.
    std::string Published(const std::string& file) { return AppName() + URL_SFX + file; }
    std::string InfoFile() { return Published(AppName() + ".txt"); }

    // Where the update window downloads the installer: setup.sh in the check's work folder.
    static std::string InstallerPath() {
        // InitAll requires a caption argument, which is discarded here; value() assumes the
        // initialisation succeeds.
        std::string caption;
        return InitAll(&caption).value().workFolder + "setup.sh";
    }

    // An installer that writes its arguments into argsFile, padded to `size` bytes.
    std::string Installer(size_t size = 0) {
        // printf '%s|' writes each argument followed by a bar, so a single /SILENT argument
        // produces "/SILENT|". The quotes keep a TestRoot path with spaces intact.
        std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > '" + argsFile + "'\nexit 0\n";
        // The padding comes after exit 0, so the shell never reads it. With size 400000 and a
        // script of about 70 bytes, about 399930 '#' bytes are added; a size no larger than the
        // script adds none.
        return script + std::string(size > script.size() ? size - script.size() : 0, '#');
    }

    // Publishes `installer` as setup.sh of the release `version`, signed for the release
    // `signedVersion`.
    void PublishRelease(const std::string& version, const std::string& installer,
                        const std::string& signedVersion) {
        server->Publish(Published("setup.sh"), installer);
        // The info file holds three CRLF-ended lines: the version, the installer's name and a
        // signature. The signature covers signedVersion rather than version, so a case can make
        // them disagree and the check fails.
        server->Publish(InfoFile(),
                        version + "\r\nsetup.sh\r\n" +
                            signer.SignRelease(AppName(), signedVersion, "setup.sh", installer) +
                            "\r\n");
    }
    // The usual release: the default installer, signed for the same version it is published as.
    void PublishRelease(const std::string& version) {
        PublishRelease(version, Installer(), version);
    }

    static QAction* Action(TfmMain& main, const QString& name) {
        return FindControl<QAction>(&main, name);
    }
    // Empty whenever no update is offered.
    static QString UpdateCaption(TfmMain& main) { return Action(main, "miUpdate")->text(); }

    static void StartMain(TfmMain& main) {
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Settle();
    }

    // Starts the main window and waits until its check at activation offers the update.
    static void StartWithOffer(TfmMain& main) {
        StartMain(main);
        // The offer comes from the check made when the window activates; the 10 s limit allows for
        // a slow server.
        QTRY_COMPARE_WITH_TIMEOUT(UpdateCaption(main),
                                  QString("Update available - click to download"), 10000);
    }

    // The main window activates again when the update window closes without ending the
    // program, and its check offers the update once more.
    static void ExpectTheOfferAgain(TfmMain& main) {
        QTRY_COMPARE_WITH_TIMEOUT(UpdateCaption(main),
                                  QString("Update available - click to download"), 10000);
    }

    // Opens the update window from the offer and runs `action` on it.
    static void OnUpdateWindow(TfmMain& main, const std::function<void(QWidget*)>& action) {
        // The trigger opens the modal update window, and `action` then runs with that window.
        WhileModal([&] { Action(main, "miUpdate")->trigger(); }, action);
    }

    // Waits until the program is asked to end; the window then closes as the program's
    // end would close it.
    void WaitForTheEnd(QWidget* window) {
        // Twenty seconds covers the paced downloads of the larger installers.
        QTRY_COMPARE_WITH_TIMEOUT(endRequests, 1, 20000);
        auto* dialog = qobject_cast<QDialog*>(window);
        // Closes the modal dialog and keeps whatever result it already has, so the open WhileModal
        // call can return.
        dialog->done(dialog->result());
    }

private slots:
    void initTestCase() {
        server = std::make_unique<LocalHttpsServer>(FreshFolder("update-server"));
        // The local server's certificate is self-signed, so its CA must be trusted explicitly for
        // HTTPS to succeed.
        SetExtraTrustedCaFile(server->CertificateFile());
        URL_PFX = server->Address();
        UPDATE_PUBLIC_KEY = signer.PublicKeyBase64();
        argsFile = TestRoot() + "/installer-args.txt";
        TfmUpdate::SetEndApplication([this] { ++endRequests; });
        // A fresh, empty data folder; the activation then reports "Create your first Projet",
        // which cancelStopsTheDownloadAndLeavesNoFile expects.
        SetRegS("Data", "Path", FreshFolder("projects"));
    }

    void init() {
        Dialogs().clear();
        endRequests = 0;
        std::remove(argsFile.c_str());
        // The server lives for the whole run, so delays and pacing set by one case must be cleared
        // before the next.
        server->DelayAnswer(InfoFile(), 0);
        server->PaceBody(Published("setup.sh"), 0);
        // With AutoUpdate on, each activation runs a check; cases that need otherwise turn it off
        // themselves.
        SetRegB("Application", "AutoUpdate", true);
    }

    void aCurrentProgramSaysSo() {
        // Publishing the running version means the check must find nothing newer.
        PublishRelease(GetAppVersion());
        TfmMain main;
        StartMain(main);
        Action(main, "miAskUpdate")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Dialogs().messages.contains("Application is current"), 10000);
        QCOMPARE(UpdateCaption(main), QString());
        QVERIFY(!Action(main, "miUpdate")->isVisible());
    }

    void theOfferIsShownInFullInTheMenuBar() {
        PublishRelease("99.0.0.0");
        TfmMain main;
        StartWithOffer(main);
        Settle();
        QMenuBar* bar = main.menuBar();
        QAction* miUpdate = Action(main, "miUpdate");
        QRect place = bar->actionGeometry(miUpdate);
        QVERIFY(miUpdate->isVisible());
        // The full caption's width must fit its place; otherwise the bar would cut it or move it
        // into the overflow button checked below.
        QVERIFY2(place.width() >= bar->fontMetrics().horizontalAdvance(miUpdate->text()),
                 qPrintable(QString::number(place.width())));
        QVERIFY(bar->rect().contains(place));
        auto* extension = bar->findChild<QToolButton*>("qt_menubar_ext_button");
        QVERIFY(extension == nullptr || !extension->isVisible());

        // Screen readers find it among the menu bar's items.
        QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(bar);
        QStringList names;
        // Gathers the accessible name of every menu bar child, as a screen reader would see them.
        for (int i = 0; i < barInterface->childCount(); ++i)
            names.append(barInterface->child(i)->text(QAccessible::Name));
        QVERIFY2(names.contains(miUpdate->text()), qPrintable(names.join('|')));
    }

    void theOfferIsReachedWithTheKeyboard() {
        PublishRelease("99.0.0.0");
        TfmMain main;
        StartWithOffer(main);
        main.activateWindow();
        QMenuBar* bar = main.menuBar();
        // From the open Help menu, the right arrow key moves on to the offer.
        bar->setActiveAction(Action(main, "Help1"));
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        // Checked after a single key press, so the update item must come directly after Help.
        bool reached = bar->activeAction() == Action(main, "miUpdate");
        QVERIFY(reached);
        bool opened = false;
        WhileModal([&] { QTest::keyClick(bar, Qt::Key_Return); },
                   [&](QWidget* window) {
                       opened = window->objectName() == "fmUpdate";
                       window->close();
                   });
        QVERIFY(opened);
    }

    void aSlowCheckLeavesTheWindowResponsive() {
        PublishRelease("99.0.0.0");
        // The info file is answered two seconds late.
        server->DelayAnswer(InfoFile(), 2);
        TfmMain main;
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        // Fires about every 10 ms while the event loop runs. If the check blocked the loop, the
        // gap would reach about 2000 ms and fail the 250 ms limit.
        connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });
        ticker.start(10);
        StartWithOffer(main);
        // Makes sure the delay really applied; otherwise a short gap would prove nothing.
        QVERIFY2(clock.elapsed() >= 2000, "the check was not slow");
        QVERIFY2(longestGap < 250, qPrintable(QString::number(longestGap)));
    }

    void closingTheWindowDuringACheckStopsIt() {
        PublishRelease("99.0.0.0");
        // Five seconds is longer than the 2.5 s allowed for closing, so the close must stop the
        // check rather than wait for it.
        server->DelayAnswer(InfoFile(), 5);
        auto main = std::make_unique<TfmMain>();
        StartMain(*main);
        QTest::qWait(300); // the check is waiting for the server
        // Reloads the error log so the count taken before closing can be compared afterwards.
        OpenErrLog();
        size_t logged = ErrLog.size();
        QElapsedTimer clock;
        clock.start();
        main->close();
        main.reset();
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        // Gives a stopped check time to report late, should it try.
        QTest::qWait(200);
        QVERIFY(Dialogs().warnings.isEmpty());
        OpenErrLog();
        QCOMPARE(ErrLog.size(), logged);
    }

    void withoutTheAutomaticCheckOnlyTheUserAsks() {
        SetRegB("Application", "AutoUpdate", false);
        PublishRelease("99.0.0.0");
        {
            TfmMain main;
            StartMain(main);
            // The menu's check mark follows the AutoUpdate setting.
            QVERIFY(!Action(main, "miAutoUpdate")->isChecked());
            // Half a second in which an automatic check would have had time to offer the update.
            QTest::qWait(500);
            QCOMPARE(UpdateCaption(main), QString());
            Action(main, "miAskUpdate")->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(UpdateCaption(main),
                                      QString("Update available - click to download"), 10000);
            Action(main, "miAutoUpdate")->trigger(); // on again
            main.close();
        }
        // Switching the item back on must be saved to the registry.
        QVERIFY(GetRegB("Application", "AutoUpdate", false));
    }

    void aNewerReleaseIsDownloadedWithProgressVerifiedAndStarted() {
        const size_t size = 400'000;
        PublishRelease("99.0.0.0", Installer(size), "99.0.0.0");
        // Paces the body so the download lasts long enough for the 20 ms sampling to catch
        // intermediate progress.
        server->PaceBody(Published("setup.sh"), 200'000);
        TfmMain main;
        StartWithOffer(main);
        QSet<int> values;
        QString text;
        OnUpdateWindow(main, [&](QWidget* window) {
            auto* progress = FindControl<QProgressBar>(window, "pbDownload");
            QTimer watch;
            connect(&watch, &QTimer::timeout, [&] {
                values.insert(progress->value());
                // Keeps the last text shown once the bar has a range and some progress.
                if (progress->maximum() > 0 && progress->value() > 0)
                    text = progress->text();
            });
            watch.start(20);
            QTest::mouseClick(FindControl<QPushButton>(window, "btnUpdate"), Qt::LeftButton);
            QVERIFY(progress->isVisible());
            QCOMPARE(FindControl<QLabel>(window, "pnMessage")->text(),
                     QString("Downloading ... Please wait"));
            WaitForTheEnd(window);
        });
        QSet<int> between;
        // Only values strictly between 0 and 1000 count as intermediate; at least three distinct
        // ones show the bar moved during the download.
        for (int value : values)
            if (value > 0 && value < 1000)
                between.insert(value);
        QVERIFY2(between.size() >= 3, qPrintable(QString::number(between.size())));
        QVERIFY2(text.endsWith(QString(" of %1 bytes").arg(size)), qPrintable(text));
        // The installer must have been started with exactly the /SILENT argument.
        QTRY_COMPARE(ReadWholeFile(argsFile).value_or(""), std::string("/SILENT|"));
        QCOMPARE(UpdateCaption(main), QString());
    }

    void cancelStopsTheDownloadAndLeavesNoFile() {
        // Two million bytes, paced at 100000, leave time to press Stop in the middle of the
        // download.
        PublishRelease("99.0.0.0", Installer(2'000'000), "99.0.0.0");
        server->PaceBody(Published("setup.sh"), 100'000);
        TfmMain main;
        StartWithOffer(main);
        QElapsedTimer clock;
        OnUpdateWindow(main, [&](QWidget* window) {
            auto* progress = FindControl<QProgressBar>(window, "pbDownload");
            QTest::mouseClick(FindControl<QPushButton>(window, "btnUpdate"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 10000);
            // The partial file exists before the stop, so its absence afterwards shows it was
            // deleted.
            QVERIFY(std::filesystem::exists(InstallerPath()));
            Dialogs().clear();
            clock.start();
            QTest::mouseClick(FindControl<QPushButton>(window, "btnStop"), Qt::LeftButton);
        });
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!std::filesystem::exists(InstallerPath()));
        QCOMPARE(endRequests, 0);
        ExpectTheOfferAgain(main);
        // Only the note of the empty data folder, from the activation: no failure is told.
        QCOMPARE(Dialogs().messages, QStringList{"Create your first Projet"});
    }

    void aTamperedOrOlderSignedInstallerIsRefused() {
        const std::pair<const char*, std::string> cases[] = {
            {"tampered", "99.0.0.0 tampered"},
            {"older release", "1.0.0.0"},
        };
        for (const auto& [why, signedVersion] : cases) {
            qDebug() << why;
            Dialogs().clear();
            endRequests = 0;
            PublishRelease("99.0.0.0", Installer(), signedVersion);
            TfmMain main;
            StartWithOffer(main);
            OnUpdateWindow(main, [this](QWidget* window) {
                QTest::mouseClick(FindControl<QPushButton>(window, "btnUpdate"), Qt::LeftButton);
                WaitForTheEnd(window);
            });
            QCOMPARE(Dialogs().messages.last(), QString("Update failed to download"));
            // Gives an installer that wrongly started time to write argsFile before it is checked.
            QTest::qWait(200);
            QVERIFY(!ReadWholeFile(argsFile).has_value());
            QVERIFY(!std::filesystem::exists(InstallerPath()));
            // The last two log entries must be the signature failure followed by the failed
            // download.
            QVERIFY(ErrLog.back().find("tal_inst UpdateNow Update failed to download") !=
                    std::string::npos);
            QVERIFY(ErrLog[ErrLog.size() - 2].find("Installer signature check failed") !=
                    std::string::npos);
        }
    }

    void anInstallerThatCannotStartIsTrapped() {
        // The file downloads and verifies, but the system cannot run it.
        std::string broken = "#!/no/such/interpreter\n";
        PublishRelease("99.0.0.0", broken, "99.0.0.0");
        TfmMain main;
        QStringList trapped;
        RecordTrappedErrors(trapped);
        StartWithOffer(main);
        OnUpdateWindow(main, [&](QWidget* window) {
            QTest::mouseClick(FindControl<QPushButton>(window, "btnUpdate"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(trapped.size(), 1, 10000);
            // After the trap the window stays open on its download message, and it does not end
            // the program.
            QVERIFY(window->isVisible());
            QCOMPARE(FindControl<QLabel>(window, "pnMessage")->text(),
                     QString("Downloading ... Please wait"));
            window->close(); // from its title bar
        });
        QVERIFY2(trapped[0].startsWith("CE-Trap: Unable to start the installer "),
                 qPrintable(trapped[0]));
        QCOMPARE(endRequests, 0);
        QVERIFY(main.isVisible());
        ExpectTheOfferAgain(main);
    }

    void declinedUpdatesChangeNothing() {
        PublishRelease("99.0.0.0");
        TfmMain main;
        StartWithOffer(main);
        OnUpdateWindow(main, [](QWidget* window) {
            // The window opens on its warning text before anything is downloaded.
            QVERIFY(FindControl<QPlainTextEdit>(window, "Memo1")
                        ->toPlainText()
                        .startsWith("WARNING:\n    Updating requires"));
            QTest::mouseClick(FindControl<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        });
        QCOMPARE(endRequests, 0);
        ExpectTheOfferAgain(main);
    }

    void theUpdateItemActsOnItsCaption() {
        // Turns the automatic check off so that no check changes the caption during the case.
        SetRegB("Application", "AutoUpdate", false);
        TfmMain main;
        StartMain(main);
        Dialogs().clear();
        QAction* miUpdate = Action(main, "miUpdate");
        // The item acts on its current caption: this caption hides the offer and shows no message.
        miUpdate->setText("Application is current");
        miUpdate->trigger();
        QCOMPARE(miUpdate->text(), QString());
        QVERIFY(Dialogs().messages.isEmpty());
        // An empty caption and any caption it does not know both give the same message.
        for (const char* caption : {"", "Something else"}) {
            Dialogs().clear();
            miUpdate->setText(caption);
            miUpdate->trigger();
            QCOMPARE(Dialogs().messages, QStringList{"Unknown Menu State"});
        }
    }
};

TRAYLOFT_GUI_TEST_MAIN(UpdateWindowTest)
#include "test_update_window.moc"
