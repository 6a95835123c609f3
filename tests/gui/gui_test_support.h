#pragma once

#include "_common.h"
#include "tal_dialogs.h"
#include "u_current_project.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <string>

class QWidget;

// Answers the program's boxes and dialogs in place of a user, and remembers them.
class DialogScript : public tal_dialogs::Seam {
public:
    void message(tal_dialogs::Kind kind, const QString& caption, const QString& text) override;
    int question(const QString& caption, const QString& text, const QStringList& buttons,
                 int defaultButton) override;
    QString folder(const QString& start) override;
    void beep() override { ++beeps; }
    bool openUrl(const QString& address) override;
    QString saveFile(const QString& caption, const QString& start, const QString& filter) override;
    // Prints what the preview would show into the PDF file `printTo`, when one is set.
    void printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;

    // Forgets what was shown so far.
    void clear();

    QStringList messages;        // the texts of the plain message boxes, in order
    QStringList warnings;        // the captions and texts of the other boxes
    QStringList opened;          // the web addresses opened
    bool browserStarts = true;   // whether opening an address succeeds
    QStringList questions;       // the texts of the questions asked
    QList<QStringList> buttons;  // the buttons of each question, in order
    std::deque<int> answers;     // the buttons to choose, in order (default: none)
    std::deque<QString> folders; // the folders to choose (default: cancel)
    int beeps = 0;
    QStringList saveStarts;     // where each save dialog started
    std::deque<QString> saveAs; // the files to choose (default: cancel)
    int previews = 0;           // print previews shown
    QString printTo;            // the PDF file that a print preview prints to
};

// The script that the running GUI test answers with.
DialogScript& Dialogs();

// Runs `action` on the modal window that `trigger` opens, once it is shown; `trigger`
// returns when that window has closed. `action` is given the window.
void WhileModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& action);

// The control named `name` below `parent`; the test stops when there is none.
template <typename T> T* FindControl(const QObject* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (child == nullptr)
        qFatal("no control named %s", qPrintable(name));
    return child;
}

// The bytes of a file; empty when there is none.
std::string FileBytes(const std::string& path);

// The 520 bytes of `record` as the project file holds them.
std::string RecordText(const COM_BINREC& record);

// Makes `project` a new project `name` in a fresh data folder, holding `rows`, its file
// open as the Layout window leaves it for the Cut List window.
void OpenNewProject(CurrentProject& project, const std::string& name, const BinRows& rows);

// A Cut List window on a new project, as the tests of that window and of the windows it
// opens set it up and clear it away.
class CutListFixture {
public:
    // Opens the window on a new project `name` holding `rows`, with the record edited by
    // `prepare` first.
    void Open(const std::string& name, const BinRows& rows,
              const std::function<void(COM_BINREC&)>& prepare = {});

    // Closes the window and waits until it is gone.
    void CloseWindow();

    // Closes the window if it is still open, then the project file.
    void Cleanup();

    // Record 0 of the project file, as bytes.
    std::string FileRecord() const;

    CurrentProject project;
    QPointer<QWidget> window; // the Cut List window, while it is open
};

// Makes the error trap append "CE-Trap: " + each error's message to `trapped`.
void RecordTrappedErrors(QStringList& trapped);

// Lets the event loop deliver what is queued.
void Settle();

// Sets up an isolated, offscreen, C-locale application and runs one Qt Test object.
int RunGuiTest(int argc, char** argv, QObject& test);

#define TRAYLOFT_GUI_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv) {                                                              \
        TestClass test;                                                                            \
        return RunGuiTest(argc, argv, test);                                                       \
    }
