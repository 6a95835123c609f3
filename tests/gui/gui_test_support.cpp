/*
 * Supplies the dialog seam that GUI tests answer with, and helpers that open a Cut List window on
 * a fresh project, pump the event loop, act on modal windows and run one Qt Test object in an
 * isolated offscreen application. Dialogs() returns a single shared DialogScript, which RunGuiTest
 * installs as the seam. Tests fill its queues before an action, read its recorded lists
 * afterwards, and call clear() between tests.
 */
#include "gui_test_support.h"

#include "isolated_env.h"
#include "tal_ctrls.h"
#include "tal_files.h"
#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_cutlist.h"

#include <QLocale>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>

void DialogScript::message(tal_dialogs::Kind kind, const QString& caption, const QString& text) {
    // Plain boxes keep only their text; every other kind is kept as "caption: text".
    if (kind == tal_dialogs::Kind::Plain)
        messages.append(text);
    else
        warnings.append(caption + ": " + text);
}

bool DialogScript::openUrl(const QString& address) {
    opened.append(address);
    return browserStarts;
}

int DialogScript::question(const QString&, const QString& text, const QStringList& offered, int) {
    questions.append(text);
    buttons.append(offered);
    // With nothing queued the question returns -1 rather than any button index.
    if (answers.empty())
        return -1;
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

QString DialogScript::folder(const QString&) {
    // An empty queue gives an empty string, which the dialog's callers take as a cancel.
    if (folders.empty())
        return {};
    QString chosen = folders.front();
    folders.pop_front();
    return chosen;
}

QString DialogScript::saveFile(const QString&, const QString& start, const QString&) {
    // The start folder is recorded even when the dialog is then cancelled.
    saveStarts.append(start);
    if (saveAs.empty())
        return {};
    QString chosen = saveAs.front();
    saveAs.pop_front();
    return chosen;
}

void DialogScript::printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    ++previews;
    // With no printTo file the preview paints nothing. Otherwise the pages go into that PDF, so a
    // test can read what would have been printed.
    if (printTo.isEmpty())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    paint(printer);
}

void DialogScript::clear() {
    messages.clear();
    warnings.clear();
    opened.clear();
    browserStarts = true;
    questions.clear();
    buttons.clear();
    beeps = 0;
    saveStarts.clear();
    saveAs.clear();
    previews = 0;
    printTo.clear();
}

DialogScript& Dialogs() {
    // A function-local static: one script for the whole test process, created on first use.
    static DialogScript script;
    return script;
}

std::string RecordText(const COM_BINREC& record) {
    RecordBytes bytes = EncodeRecord(record);
    return {bytes.begin(), bytes.end()};
}

void OpenNewProject(CurrentProject& project, const std::string& name, const BinRows& rows) {
    // Order matters: the folder is set before Pick names the file inside it, and the file is
    // created before COM_BINFILE is opened.
    project.COM_PATH = FreshFolder(name);
    project.Pick(name, ProjectFilePath(project.COM_PATH, name));
    project.CreateProjectFile(project.COM_PRJFILE);
    project.COM_BINDATA.COM_BINVALS = rows;
    project.COM_BINFILE.open();
}

void CutListFixture::Open(const std::string& name, const BinRows& rows,
                          const std::function<void(COM_BINREC&)>& prepare) {
    OpenNewProject(project, name, rows);
    // prepare runs before the window is constructed, so the window opens on the edited record.
    if (prepare)
        prepare(project.COM_BINDATA);
    window = new Tfm_CutList(project);
    window->show();
    // QVERIFY returns from this function on failure, so Settle is then skipped.
    QVERIFY(QTest::qWaitForWindowActive(window));
    Settle();
}

void CutListFixture::CloseWindow() {
    window->close();
    // The QPointer turns null only once the widget is destroyed; QTRY_VERIFY polls until then.
    QTRY_VERIFY(window.isNull());
}

void CutListFixture::Cleanup() {
    if (window)
        CloseWindow();
    if (project.FILEISOPEN())
        project.COM_BINFILE.close();
}

std::string CutListFixture::FileRecord() const {
    // Only the first COM_RECSIZE bytes, record 0; a missing file gives an empty string.
    return FileBytes(project.COM_PRJFILE).substr(0, COM_RECSIZE);
}

void RecordTrappedErrors(QStringList& trapped) {
    // The lambda holds a reference to trapped, so that list must outlive every error the trap can
    // receive.
    static_cast<TApplication*>(QApplication::instance())
        ->SetErrorTrap([&trapped](QObject*, const std::exception& error) {
            trapped.append(QString("CE-Trap: ") + error.what());
        });
}

std::string FileBytes(const std::string& path) {
    return ReadWholeFile(path).value_or("");
}

void Settle() {
    // Three passes also deliver events that were posted while earlier events were being handled.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void WhileModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& action) {
    // The poll starts before trigger because trigger blocks inside the modal's own event loop,
    // where the timer still fires. On the first visible modal the timer stops and deletes itself,
    // so action runs once.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
    trigger();
}

int RunGuiTest(int argc, char** argv, QObject& test) {
    std::string root = IsolateEnvironment();
    // The offscreen platform is used only when no platform is already set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The C locale for both the process and Qt keeps number and text formats independent of the
    // machine.
    qputenv("LC_ALL", "C.UTF-8");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    InstallHintFilter(app);
    tal_dialogs::SetSeam(&Dialogs());
    // No test reaches the maker's update server: this address refuses at once.
    URL_PFX = "https://127.0.0.1:1/";
    int result = QTest::qExec(&test, argc, argv);
    std::error_code ignored;
    // Removal errors go into ignored instead of throwing, so the test result is returned either
    // way.
    std::filesystem::remove_all(root, ignored);
    return result;
}
