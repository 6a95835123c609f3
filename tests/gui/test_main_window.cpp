/*
 * Qt Test GUI tests drive the program's first window, TfmMain. They cover choosing a data folder,
 * creating, refusing, picking and deleting projects, remembering the folder, opening a project
 * named at start, and carrying on when settings cannot be written. init stores an empty data path
 * and starts a new window, so every test begins at the folder panel. Helpers act for the user:
 * ChooseFolder queues a folder in Dialogs() and triggers miFolder, TypeName fills the name edit,
 * and Projects reads the combo box. Dialogs() records messages, questions and beeps and hands out
 * queued answers.
 */
#include "_common.h"
#include "gui_test_support.h"
#include "isolated_env.h"
#include "scoped_env.h"
#include "small_disk.h"
#include "tal_error.h"
#include "tal_files.h"
#include "tal_os.h"
#include "tal_reg.h"
#include "tal_sys_qt.h"
#include "u_main.h"
#include "u_main_projects.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfmMain> window;

    // Looks up a child control of the window by its object name.
    template <typename T> T* Find(const QString& name) {
        return FindControl<T>(window.get(), name);
    }

    // Gives the object name of the panel the stacked widget is showing.
    QString FrontPanel() { return Find<QStackedWidget>("")->currentWidget()->objectName(); }

    // Starts the program's first window; with `project`, as "Trayloft PROJECT" does.
    void Start(const std::optional<std::string>& project = std::nullopt) {
        // The new window replaces any earlier one, which the unique_ptr destroys.
        window = std::make_unique<TfmMain>();
        // Called before show, as when the program is given a project at start.
        if (project)
            window->OpenAtStart(*project);
        window->show();
        // Waits until the window is on screen before pending events are settled.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }

    // Chooses a fresh data folder through the folder dialog.
    std::string ChooseFolder(const std::string& name) {
        std::string folder = FreshFolder(name);
        // The queued folder is the answer to the folder dialog that miFolder opens.
        Dialogs().folders.push_back(ToQt(folder));
        window->findChild<QAction*>("miFolder")->trigger();
        return folder;
    }

    void TypeName(const QString& name) {
        auto* edit = Find<QLineEdit>("edNewProj");
        // Sets the whole name at once, with no key presses.
        edit->setText(name);
    }

    QStringList Projects() {
        QStringList names;
        auto* list = Find<QComboBox>("ddProjects");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->itemText(i));
        return names;
    }

    // A project file at `path` whose first row holds 12 and 10 1/2; returns its bytes.
    std::string WriteProject(const std::string& path) {
        // Starts from a blank record, so only row 0 gets values.
        COM_BINREC record;
        BlankRecord(record);
        // Row 0 holds 12 and 10.5, which the Layout shows as "12, 10 1/2  (22 1/2)".
        record.COM_BINVALS[0] = {12, 10.5f};
        RecordBytes bytes = EncodeRecord(record);
        std::string content(bytes.begin(), bytes.end());
        WriteFileAtomically(path, content);
        return content;
    }

    // Puts `content` in the error log file, with no log in memory.
    void WriteLog(const std::string& content) {
        // With no log held in memory, the next start reads the log from its file.
        ErrLog.clear();
        ErrFileName.clear();
        // The log's folder may not exist yet, so it is made first.
        MakeFolders(fs::path(ErrLogPath()).parent_path().string());
        WriteFileAtomically(ErrLogPath(), content);
    }

private slots:
    void init() {
        Dialogs().clear();
        // An empty data path makes each start look like a first run.
        SetRegS("Data", "Path", "");
        Start();
    }
    void cleanup() { window.reset(); }

    void firstStartAsksForAFolder() {
        QCOMPARE(FrontPanel(), QString("pnFolder"));
        QVERIFY(Dialogs().messages.isEmpty());
        QVERIFY(Dialogs().questions.isEmpty());
        // The title is the running program's name followed by the panel's title.
        QCOMPARE(window->windowTitle(), QString("gui_main_window_tests - Project Identification"));
    }

    void anEmptyFolderInvitesAFirstProject() {
        ChooseFolder("empty");
        QCOMPARE(Dialogs().messages, QStringList{"Create your first Projet"});
        // With no project picked, the open button's caption names none.
        QCOMPARE(Find<QPushButton>("btnOpen")->text(), QString("Open () Project"));
        QCOMPARE(FrontPanel(), QString("pnReady"));
    }

    void typingKeepsOnlyNameCharacters() {
        ChooseFolder("typing");
        auto* edit = Find<QLineEdit>("edNewProj");
        edit->setFocus();
        // The space and the dot are dropped with one beep each, so "my proj.1" becomes "myproj1"
        // after 2 beeps.
        QTest::keyClicks(edit, "my proj.1");
        QCOMPARE(edit->text(), QString("myproj1"));
        QCOMPARE(Dialogs().beeps, 2);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("myproj1"));
        QCOMPARE(Dialogs().beeps, 3);
    }

    // The name stops at its limit, with a beep, the line under it saying how much is used,
    // and a name of the full length makes its project.
    void aNameStopsAtItsLimitAndSaysSo() {
        std::string folder = ChooseFolder("limit");
        auto* edit = Find<QLineEdit>("edNewProj");
        auto* room = Find<QLabel>("lbNameRoom");
        // Before any typing, the line gives only the limit of 64.
        QCOMPARE(room->text(), QString("Up to 64 characters"));
        edit->setFocus();
        QTest::keyClicks(edit, "Shop");
        QCOMPARE(room->text(), QString("4 of 64 characters"));
        // The edit's accessible description repeats the count line.
        QCOMPARE(edit->accessibleDescription(), room->text());
        // After "Shop", only 60 of the 64 letters fit; each of the 4 refused keys beeps.
        QTest::keyClicks(edit, QString(kProjectNameLimit, 'W'));
        QString longest = "Shop" + QString(kProjectNameLimit - 4, 'W');
        QCOMPARE(edit->text(), longest);
        QCOMPARE(Dialogs().beeps, 4);
        QCOMPARE(room->text(), QString("64 of 64 characters"));
        // Typed over a selection, a character still goes in.
        edit->setSelection(0, 1);
        QTest::keyClick(edit, 'C');
        longest[0] = 'C';
        QCOMPARE(edit->text(), longest);
        QCOMPARE(Dialogs().beeps, 4);

        QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
        QCOMPARE(Projects(), QStringList{longest});
        // The project file is the name plus .dat in the chosen folder.
        QVERIFY(fs::is_regular_file(folder + "/" + FromQt(longest) + ".dat"));
    }

    void refusedNames() {
        std::string folder = ChooseFolder("refused");
        std::ofstream(folder + "/Shed.dat") << std::string(COM_RECSIZE, '\0');
        // An empty name, device names in any case, a name differing from Shed only by case, and a
        // path leaving the folder are each refused with the message beside it.
        const std::pair<QString, QString> cases[] = {
            {"", "Invalid Project Name"},
            {"lpt5", "Reserved Name!"},
            {"Con", "Reserved Name!"},
            {"COM9", "Reserved Name!"},
            {"shed", "This Project already exists"},
            {"SHED", "This Project already exists"},
            {"../up", "Invalid Project Name"},
        };
        for (const auto& [name, message] : cases) {
            Dialogs().clear();
            TypeName(name);
            QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
            QCOMPARE(Dialogs().messages, QStringList{message});
        }
        QCOMPARE(fs::directory_iterator(folder) == fs::directory_iterator(), false);
        // Only Shed.dat is in the folder afterwards, so no refused name created a file.
        QCOMPARE(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }

    void aRefusedNameLeavesThePickedProject() {
        std::string folder = ChooseFolder("picked");
        std::ofstream(folder + "/Shed.dat") << std::string(COM_RECSIZE, '\0');
        QTest::mouseClick(Find<QPushButton>("btnRefresh"), Qt::LeftButton);
        // Emitting activated stands for the user picking the first listed project.
        emit Find<QComboBox>("ddProjects")->activated(0);
        std::string picked = folder + tal_os::PathSeparator() + "Shed.dat";
        QCOMPARE(window->Project().COM_PRJFILE, picked);
        TypeName("shed");
        QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
        // The refused name leaves the earlier pick, its name and its file, in place.
        QCOMPARE(Dialogs().messages.last(), QString("This Project already exists"));
        QCOMPARE(window->Project().COM_PRJNAME, std::string("Shed"));
        QCOMPARE(window->Project().COM_PRJFILE, picked);
    }

    void createWritesABlankProjectAndSelectsIt() {
        std::string folder = ChooseFolder("create");
        TypeName("bench");
        Dialogs().clear();
        QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
        std::string path = folder + tal_os::PathSeparator() + "bench.dat";
        // The message puts CR LF between its text and the path.
        QCOMPARE(Dialogs().messages, QStringList{ToQt("Created the new project:\r\n" + path)});
        // A new project file is exactly one blank record.
        QCOMPARE(fs::file_size(path), COM_RECSIZE);
        QCOMPARE(Find<QComboBox>("ddProjects")->currentText(), QString("bench"));
        QCOMPARE(Find<QPushButton>("btnOpen")->text(), QString("Open Project (bench)"));
    }

    void deleteAsksFirst() {
        std::string folder = ChooseFolder("delete");
        for (const char* name : {"keep", "drop"}) {
            TypeName(name);
            QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
        }
        auto* list = Find<QComboBox>("ddProjects");
        list->setCurrentIndex(list->findText("drop"));

        Dialogs().clear();
        // The answer at index 1 is No, so the file stays.
        Dialogs().answers = {1}; // No
        QTest::mouseClick(Find<QPushButton>("btnDeleteProj"), Qt::LeftButton);
        QCOMPARE(Dialogs().questions, QStringList{"Really delete drop Project?"});
        QCOMPARE(Dialogs().messages, QStringList{"drop Project retained."});
        QVERIFY(fs::exists(folder + "/drop.dat"));

        list->setCurrentIndex(list->findText("drop"));
        Dialogs().clear();
        Dialogs().answers = {0}; // Yes
        QTest::mouseClick(Find<QPushButton>("btnDeleteProj"), Qt::LeftButton);
        // Yes deletes the file and drops the project from the list.
        QVERIFY(!fs::exists(folder + "/drop.dat"));
        QCOMPARE(Projects(), QStringList{"keep"});
    }

    void theWindowKeepsItsSize() {
        QWidget* client = window->centralWidget();
        window->resize(800, 600);
        Settle();
        // Asking for 800 by 600 leaves the client area at 500 by 255, so the window keeps its
        // size.
        QCOMPARE(client->size(), QSize(500, 255));
    }

    void theFolderIsRememberedAfterARestart() {
        std::string folder = ChooseFolder("remembered");
        TypeName("shelf");
        QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
        // Closed and destroyed, so the next start has only the stored settings to go on.
        window->close();
        window.reset();
        Dialogs().clear();
        Start();
        QCOMPARE(FrontPanel(), QString("pnReady"));
        QCOMPARE(Find<QLineEdit>("edPath")->text(), ToQt(folder));
        QCOMPARE(Projects(), QStringList{"shelf"});
    }

    void exitEndsTheProgramEvenWhenTheSettingsCannotBeWritten() {
        // The settings live on a small file system of their own, which turns read-only
        // while the program runs, as a full or removed disk would.
        std::string folder = FreshFolder("settings-disk");
        // SmallDisk mounts a small file system at folder; without it the test is skipped.
        SmallDisk disk(folder);
        if (!disk.Mounted())
            QSKIP("Mounting a small file system needs root on Linux; nothing else fails a write "
                  "by root.");
        // XDG_CONFIG_HOME points at the small disk, so the settings are kept there.
        ScopedEnv config("XDG_CONFIG_HOME", folder);
        // Drops the window init made before settings and log change.
        window.reset();
        SetRegS("Data", "Path", FreshFolder("settings-data"));
        WriteLog("2026-01-02 03:04 u_main CatchError an old entry\r\n");
        // The start reads the log and asks what to do about its entry.
        Start(); // reads the log and asks about its entry
        QCOMPARE(Dialogs().questions, QStringList{"What should I do?"});
        // Made read-only only after the start, so just the writes at exit fail.
        QVERIFY(disk.MakeReadOnly());
        Dialogs().clear();

        window->findChild<QAction*>("miExit")->trigger();
        // Exit still hides the window; the failed write is told once and added to the log.
        QVERIFY(!window->isVisible());
        QCOMPARE(Dialogs().messages.size(), 1);
        QVERIFY(Dialogs().messages[0].startsWith("CE-Trap: Unable to "));
        // Log lines are separated by CR LF.
        QStringList log = ToQt(FileBytes(ErrLogPath())).split("\r\n", Qt::SkipEmptyParts);
        // The old entry, what the update check logged at start, and the failure.
        QVERIFY2(log.size() >= 2, qPrintable(log.join("\n")));
        QVERIFY(log.first().endsWith("an old entry"));
        QVERIFY(log.last().contains(" u_main CatchError CE-Trap: Unable to "));
    }

    void theProgramStartsWhenTheSettingsCannotBeWritten() {
        // The settings file holds the hint switch but not the update switch, whose default
        // the start writes back; the disk it lives on is full, or read-only.
        for (bool full : {true, false}) {
            std::string folder = FreshFolder(full ? "full-settings-disk" : "read-only-settings");
            SmallDisk disk(folder);
            if (!disk.Mounted())
                QSKIP("Mounting a small file system needs root on Linux; nothing else fails a "
                      "write by root.");
            ScopedEnv config("XDG_CONFIG_HOME", folder);
            window.reset();
            // Settings held in memory are dropped, so the start reads the file on the small disk.
            ForgetUnsavedSettings();
            SetRegB("Application", "Hints", true);
            // The disk fails only after the hint switch is stored, so the start's write of the
            // update default is the write that fails.
            if (full)
                disk.Fill();
            else
                QVERIFY(disk.MakeReadOnly());
            Dialogs().clear();

            Start();
            QVERIFY(window->isVisible());
            QCOMPARE(Dialogs().messages.size(), 1);
            QVERIFY2(Dialogs().messages[0].startsWith("CE-Trap: Unable to "),
                     qPrintable(Dialogs().messages[0]));
            // The update switch still shows its default, on, though it could not be saved.
            QVERIFY(window->findChild<QAction*>("miAutoUpdate")->isChecked());

            window->findChild<QAction*>("miExit")->trigger();
            QVERIFY(!window->isVisible());
            window.reset();
            // Erasing the log keeps this round's failure out of the next round and of later tests.
            EraseErrLog();
        }
    }

    void aboutReloadsTheList() {
        std::string folder = ChooseFolder("about-reloads");
        WhileModal([this] { window->findChild<QAction*>("miAbout")->trigger(); },
                   [&](QWidget* about) {
                       // A project file appears while About is open; after About closes, the list
                       // shows it.
                       std::ofstream(folder + "/late.dat") << std::string(COM_RECSIZE, '\0');
                       about->close();
                   });
        QCOMPARE(Projects(), QStringList{"late"});
    }

    void aSupportRequestFromTheLogQuestionReturnsIntoTheActivation() {
        // Restarts with a log entry on disk, so the start asks about it.
        window.reset();
        SetRegS("Data", "Path", FreshFolder("support-question"));
        WriteLog("2026-01-02 03:04 u_main CatchError unreported\r\n");
        // Answer 0 requests support, which opens a modal window during the start.
        Dialogs().answers = {0}; // Request Support
        // Start runs inside WhileModal because the start itself blocks on that modal window.
        WhileModal([this] { Start(); }, [](QWidget* support) { support->close(); });
        QCOMPARE(Dialogs().questions, QStringList{"What should I do?"});
        EraseErrLog();
    }

    void deleteActsOnlyOnAListedProject() {
        std::string folder = ChooseFolder("delete-listed");
        TypeName("keep");
        QTest::mouseClick(Find<QPushButton>("btnNewProject"), Qt::LeftButton);
        // A file one folder up, outside the data folder.
        std::string victim = fs::path(folder).parent_path().string() + "/victim.dat";
        WriteFileAtomically(victim, "not a project of this folder");
        // A path out of the folder and a prefix of a listed name are both not listed projects, so
        // neither is deleted or even asked about.
        for (const QString& typed : {QString("../victim"), QString("kee")}) {
            Dialogs().clear();
            Dialogs().answers = {0}; // Yes, were it asked
            Find<QComboBox>("ddProjects")->setEditText(typed);
            QTest::mouseClick(Find<QPushButton>("btnDeleteProj"), Qt::LeftButton);
            QCOMPARE(Dialogs().messages, QStringList{"Please Select a Project"});
            QVERIFY(Dialogs().questions.isEmpty());
        }
        QVERIFY(fs::exists(victim));
        QVERIFY(fs::exists(folder + "/keep.dat"));
    }

    void aProjectOnTheCommandLineOpensInTheLayout_data() {
        QTest::addColumn<bool>("byPath");
        QTest::newRow("the path of a project file") << true;
        QTest::newRow("a project of the data folder") << false;
    }

    void aProjectOnTheCommandLineOpensInTheLayout() {
        QFETCH(bool, byPath);
        window.reset();
        std::string folder = FreshFolder(byPath ? "command-line-path" : "command-line-name");
        // The project is given at start either as this full path or as the name garage inside the
        // data folder.
        std::string path = folder + tal_os::PathSeparator() + "garage.dat";
        std::string content = WriteProject(path);
        if (!byPath)
            SetRegS("Data", "Path", folder);
        QString project, caption;
        // The Layout opens modally during the start, so Start runs inside WhileModal.
        WhileModal([&] { Start(byPath ? path : "garage"); },
                   [&](QWidget* layout) {
                       QTRY_COMPARE(layout->findChild<QLabel*>("lbProject")->text(),
                                    QString("garage"));
                       project = layout->objectName();
                       caption = layout->findChild<QPushButton*>("Bin0")->text();
                       layout->close();
                   });
        QCOMPARE(project, QString("fm_Layout"));
        QCOMPARE(caption, QString("12, 10 1/2  (22 1/2)"));
        // The picked project file is the absolute path with native separators.
        QCOMPARE(ToQt(window->Project().COM_PRJFILE),
                 QDir::toNativeSeparators(QFileInfo(ToQt(path)).absoluteFilePath()));
        QCOMPARE(FileBytes(path), content); // closing the Layout wrote the same record back
        QVERIFY(window->isVisible());
        // The whole run traps no error.
        QVERIFY(Dialogs().messages.filter("CE-Trap").isEmpty());
    }

    void aProjectOnTheCommandLineThatCannotBeReadIsToldAsOpeningItWouldBe() {
        window.reset();
        std::string folder = FreshFolder("command-line-unreadable");
        std::string missing = folder + tal_os::PathSeparator() + "gone.dat";
        std::string shortFile = folder + tal_os::PathSeparator() + "short.dat";
        WriteFileAtomically(shortFile, "not a whole record");
        for (const std::string& path : {missing, shortFile}) {
            Dialogs().clear();
            // Each unreadable path traps one error naming it; no modal window stays open and the
            // main window stays up.
            Start(path); // the Layout opens, cannot read the record, and closes
            QTRY_COMPARE(Dialogs().messages.size(), 1);
            QVERIFY2(Dialogs().messages[0].startsWith("CE-Trap: ") &&
                         Dialogs().messages[0].contains(ToQt(path)),
                     qPrintable(Dialogs().messages[0]));
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            QVERIFY(window->isVisible());
        }
        // The missing file is not created and the short file is not rewritten.
        QVERIFY(!fs::exists(missing));
        QCOMPARE(FileBytes(shortFile), std::string("not a whole record"));
        // Erasing the log keeps the trapped errors out of later tests.
        EraseErrLog();
    }
};

// Supplies main for this test class; the moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
TRAYLOFT_GUI_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
