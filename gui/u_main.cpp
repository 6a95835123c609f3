/*
 * The Project Identification window, built from a menu bar and a stack of two panels: one asks for
 * a data folder and one lists, creates, deletes and opens projects. FormActivate reads the folder
 * path from the registry and picks the panel. It may also offer to handle the error log and start
 * an update check. Every handler works through the member `project`, whose COM_PATH is the folder
 * in use; opening a project hands that same object to a modal Layout window. The update check runs
 * as a BackgroundJob whose finishing step sets the caption of the menu bar item miUpdate. Closing
 * stops the check, closes the error log and saves two settings.
 */
#include "u_main.h"

#include "_common.h"
#include "tal_ctrls.h"
#include "tal_dialogs.h"
#include "tal_error.h"
#include "tal_files.h"
#include "tal_inst.h"
#include "tal_msgbox.h"
#include "tal_privs.h"
#include "tal_reg.h"
#include "tal_support.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_layout.h"
#include "u_main_projects.h"
#include "u_packet_source.h"

#include "u_units_menu.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr QSize kClientSize(500, 255);
const QColor kSilver(192, 192, 192);
const QColor kLightRed(255, 208, 206);
const QColor kLightGreen(177, 222, 187);

// Centres a label across its parent's width, at the height `y`.
void CentreAcross(QLabel* label, int width, int y) {
    // The label spans the full width, so AlignHCenter centres its text; its height comes from its
    // size hint.
    label->setGeometry(0, y, width, label->sizeHint().height());
    label->setAlignment(Qt::AlignHCenter);
}

// Any kind other than Warning is shown as a plain message.
void ShowCoreMessageBox(BoxKind kind, const std::string& caption, const std::string& text) {
    tal_dialogs::Message(kind == BoxKind::Warning ? tal_dialogs::Kind::Warning
                                                  : tal_dialogs::Kind::Plain,
                         ToQt(caption), ToQt(text));
}

} // namespace

// FormCreate runs last because it checks miAutoUpdate, which BuildMenu creates, and selects
// pnFolder, which BuildFolderPanel creates.
TfmMain::TfmMain()
    : TCommonForm("fmMain", "myStatusBar", kClientSize), panels(new QStackedWidget(client)) {
    setWindowTitle(ToQt(AppName() + " - Project Identification"));
    BuildMenu();
    BuildFolderPanel();
    BuildReadyPanel();
    // The stack fills the client area except its bottom 23 pixels.
    panels->setGeometry(0, 0, kClientSize.width(), kClientSize.height() - 23);
    FormCreate();
}

void TfmMain::FormCreate() {
    // The trap is set only when the running application is a TApplication; otherwise nothing is
    // installed.
    if (auto* app = dynamic_cast<TApplication*>(QApplication::instance()))
        app->SetErrorTrap(
            [this](QObject* sender, const std::exception& error) { CatchError(sender, error); });
    SetMessageBoxHandler(ShowCoreMessageBox);
    // A setting that cannot be saved is kept for this run; the trap says why, once.
    SetSettingsFailureHandler(
        [](const std::exception& error) { TApplication::ReportError(nullptr, error); });
    COM_APPVERSION = GetAppVersion();
    Status2->setToolTip(ToQt(COM_APPVERSION));
    panels->setCurrentWidget(pnFolder);
    SetHints(miShow, miHide, GetRegB("Application", "Hints", true));
    miAutoUpdate->setChecked(GetRegB("Application", "AutoUpdate", true));

    // The window keeps its designed size.
    client->setFixedSize(kClientSize);
    // The window's height adds the menu bar's hinted height, so the client area keeps its full 255
    // pixels.
    setFixedSize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
    AdjustStatusBar();
}

void TfmMain::BuildMenu() {
    QMenu* file = menuBar()->addMenu("File");
    file->menuAction()->setObjectName("File1");
    QAction* miFolder = file->addAction("Data Folder Location", this, &TfmMain::miFolderClick);
    miFolder->setObjectName("miFolder");
    file->addAction("Exit", this, &TfmMain::close)->setObjectName("miExit");

    AddUnitsMenu(menuBar());
    QMenu* help = menuBar()->addMenu("Help");
    help->menuAction()->setObjectName("Help1");
    AddHintsMenu(help);
    help->addAction("Check for Updates", this, &TfmMain::miAskUpdateClick)
        ->setObjectName("miAskUpdate");
    miAutoUpdate = help->addAction("Check for Updates Automatically");
    miAutoUpdate->setObjectName("miAutoUpdate");
    miAutoUpdate->setCheckable(true);
    help->addAction("About", this, &TfmMain::miAboutClick)->setObjectName("miAbout");
    help->addAction("Support", this, &TfmMain::miSupportClick)->setObjectName("miSupport");

    // The update state is an item of the menu bar itself, after Help, so that it is laid
    // out in full, reached with the keyboard and read by screen readers like File and
    // Help. It is shown while it has a caption.
    miUpdate = menuBar()->addAction(QString(), this, &TfmMain::miUpdateClick);
    miUpdate->setObjectName("miUpdate");
    miUpdate->setVisible(false);
}

void TfmMain::BuildFolderPanel() {
    pnFolder = new QWidget;
    pnFolder->setObjectName("pnFolder");
    pnFolder->setAutoFillBackground(true);
    QPalette palette = pnFolder->palette();
    palette.setColor(QPalette::Window, kSilver);
    pnFolder->setPalette(palette);

    QLabel* lbHead = MakeBoldLabel(pnFolder, "lbHead", "Please Provide Data Folder Location", 19);
    QPalette red = lbHead->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbHead->setPalette(red);
    CentreAcross(lbHead, kClientSize.width(), 110);
    QLabel* lbSee = MakeBoldLabel(pnFolder, "lbSee", "See: File -> Data Folder Location", 16);
    CentreAcross(lbSee, kClientSize.width(), 145);
    panels->addWidget(pnFolder);
}

// Builds a push button styled as a flat coloured panel. The colour goes into the style sheet by
// its name, focus draws a 2-pixel highlight border, and pressing turns it to the palette's mid
// colour. Its parent is pnReady, so this works only after BuildReadyPanel has created that panel.
QPushButton* TfmMain::MakeClickablePanel(const QString& name, const QString& caption,
                                         const QString& hint, const QColor& colour, QRect place) {
    auto* button = new QPushButton(caption, pnReady);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setGeometry(place);
    button->setStyleSheet(QString("QPushButton { background: %1; border: 1px solid palette(dark);"
                                  " font: bold 13px; }"
                                  "QPushButton:focus { border: 2px solid palette(highlight); }"
                                  "QPushButton:pressed { background: palette(mid); }")
                              .arg(colour.name()));
    return button;
}

void TfmMain::BuildReadyPanel() {
    pnReady = new QWidget;
    pnReady->setObjectName("pnReady");

    QLabel* lbFolder = MakeBoldLabel(pnReady, "lbFolder", "Data Folder Location");
    lbFolder->move(18, 15);
    edPath = new QLineEdit(pnReady);
    edPath->setObjectName("edPath");
    edPath->setGeometry(18, 32, 460, 23);
    edPath->setReadOnly(true);
    // The path can be read but not edited or focused here; miFolderClick is what changes it.
    edPath->setFocusPolicy(Qt::NoFocus);
    edPath->setToolTip("Data Folder Location (information only)\r\n\r\n"
                       "To change, use File -> Data Folder Location");
    lbFolder->setBuddy(edPath);

    QLabel* lbProjects = MakeBoldLabel(pnReady, "lbProjects", "Projects Available");
    lbProjects->move(18, 70);
    ddProjects = new QComboBox(pnReady);
    ddProjects->setObjectName("ddProjects");
    // With editing on and NoInsert, the user can type a name that is not in the list. btnOpenClick
    // and btnDeleteProjClick check the typed text against the listed items before they act.
    ddProjects->setEditable(true);
    ddProjects->setInsertPolicy(QComboBox::NoInsert);
    ddProjects->setGeometry(18, 88, 460, 23);
    ddProjects->setToolTip("Current Project or click the Down-Arrow to select another");
    lbProjects->setBuddy(ddProjects);
    connect(ddProjects, &QComboBox::activated, this, &TfmMain::ddProjectsSelect);

    btnOpen = new QPushButton("Open () Project", pnReady);
    btnOpen->setObjectName("btnOpen");
    btnOpen->setGeometry(18, 125, 460, 25);
    btnOpen->setToolTip("Click to open this Project");
    connect(btnOpen, &QPushButton::clicked, this, &TfmMain::btnOpenClick);

    btnRefresh =
        MakeClickablePanel("btnRefresh", "Refresh", "Refresh the list of Available Projects",
                           palette().color(QPalette::Button), {403, 63, 75, 25});
    connect(btnRefresh, &QPushButton::clicked, this, &TfmMain::btnRefreshClick);
    btnDeleteProj = MakeClickablePanel("btnDeleteProj", "Delete", "Delete the (current) Project",
                                       kLightRed, {403, 125, 75, 25});
    connect(btnDeleteProj, &QPushButton::clicked, this, &TfmMain::btnDeleteProjClick);

    QLabel* lbNewProj = MakeBoldLabel(pnReady, "lbNewProj", "Create a New Project (name)");
    lbNewProj->move(18, 168);
    edNewProj = new QLineEdit(pnReady);
    edNewProj->setObjectName("edNewProj");
    edNewProj->setGeometry(18, 186, 460, 23);
    edNewProj->setToolTip("Enter a Project Name and then click CREATE");
    // eventFilter passes this field's key presses to edNewProjKeyPress, which can refuse them.
    edNewProj->installEventFilter(this);
    lbNewProj->setBuddy(edNewProj);
    edNewProj->setMaxLength(static_cast<int>(kProjectNameLimit));
    lbNameRoom = new QLabel(pnReady);
    lbNameRoom->setObjectName("lbNameRoom");
    lbNameRoom->setGeometry(18, 211, 380, 18);
    connect(edNewProj, &QLineEdit::textChanged, this, &TfmMain::ShowNameRoom);
    // Called once here so that the line under the field has text before anything is typed.
    ShowNameRoom();
    btnNewProject = MakeClickablePanel("btnNewProject", "Create", "Create the New Project now.",
                                       kLightGreen, {403, 185, 75, 25});
    connect(btnNewProject, &QPushButton::clicked, this, &TfmMain::btnNewProjectClick);
    panels->addWidget(pnReady);
}

void TfmMain::FormActivate() {
    SetHints(miShow, miHide, HintsShown());
    // The path is read again on each activation and copied into the shared project before anything
    // uses it.
    project.COM_PATH = GetRegS("Data", "Path", "");
    edPath->setText(ToQt(project.COM_PATH));
    if (project.COM_PATH.empty()) {
        panels->setCurrentWidget(pnFolder);
    } else {
        LoadProjects();
        panels->setCurrentWidget(pnReady);
        if (OpenErrLog())
            InformUser();
        // An automatic check starts only when the menu option is checked and no check is running,
        // so a later activation does not start a second one.
        if (miAutoUpdate->isChecked() && !updateCheck.Running()) {
            if (std::optional<UpdateQuery> query = InitUpdateCheck())
                StartUpdateCheck(*query, false);
        }
    }
    OpenProjectAtStart();
}

void TfmMain::OpenAtStart(const std::string& project) {
    projectAtStart = project;
}

void TfmMain::OpenProjectAtStart() {
    if (!projectAtStart)
        return;
    std::string path = ProjectPathOf(*projectAtStart, project.COM_PATH);
    // Reset before opening, so this runs at most once. When the Layout window closes and this
    // window is activated again, the same project is not reopened.
    projectAtStart.reset();
    // The file stays the same one whatever folder the program works in later.
    QString file = QDir::toNativeSeparators(QFileInfo(ToQt(path)).absoluteFilePath());
    OpenProject(ProjectNameOf(path), FromQt(file));
}

void TfmMain::LoadProjects() {
    // Both the items and the typed text are cleared, so a failed load leaves nothing selected.
    ddProjects->clear();
    ddProjects->clearEditText();
    if (!FolderExists(project.COM_PATH)) {
        panels->setCurrentWidget(pnFolder);
        return;
    }
    for (const std::string& name : ListFolderFiles(project.COM_PATH, "*.dat", true))
        ddProjects->addItem(ToQt(name));
    // With no projects, the index is -1 and the button shows empty brackets, the same caption the
    // constructor gave it.
    if (ddProjects->count() == 0) {
        tal_dialogs::Message("Create your first Projet");
        ddProjects->setCurrentIndex(-1);
        btnOpen->setText("Open () Project");
        return;
    }
    // The new-name field is cleared only when at least one project is listed.
    edNewProj->clear();
    ddProjects->setCurrentIndex(0);
    SetOpenCaption(ddProjects->itemText(0));
}

void TfmMain::SetOpenCaption(const QString& name) {
    btnOpen->setText("Open Project (" + name + ")");
}

void TfmMain::ddProjectsSelect(int index) {
    std::string name = FromQt(ddProjects->itemText(index));
    project.Pick(name, ProjectFilePath(project.COM_PATH, name));
    SetOpenCaption(ddProjects->itemText(index));
    edNewProj->clear();
}

void TfmMain::btnOpenClick() {
    int index = ddProjects->currentIndex();
    // Opening is refused when nothing is selected or the typed text differs from the selected
    // item. For example, with "Shed" selected and "Shed2" typed, currentText is "Shed2" and
    // itemText is "Shed", so a message asks for a selection.
    if (index < 0 || ddProjects->currentText() != ddProjects->itemText(index)) {
        tal_dialogs::Message("Please select or create a Project first");
        ddProjects->setFocus();
        return;
    }
    std::string name = FromQt(ddProjects->currentText());
    OpenProject(name, ProjectFilePath(project.COM_PATH, name));
}

void TfmMain::OpenProject(const std::string& name, const std::string& file) {
    project.Pick(name, file);
    // The Layout window gets a reference to this window's project, so what it changes is seen here
    // afterwards.
    RunModalChild(new Tfm_Layout(project));
}

void TfmMain::ShowNameRoom() {
    // For example, with nothing typed it shows "Up to N characters", and with 5 typed it shows "5
    // of N characters". The same text goes to the accessible description.
    const qsizetype typed = edNewProj->text().size();
    QString room = typed == 0 ? QString("Up to %1 characters").arg(kProjectNameLimit)
                              : QString("%1 of %2 characters").arg(typed).arg(kProjectNameLimit);
    lbNameRoom->setText(room);
    edNewProj->setAccessibleDescription(room);
}

// eventFilter swallows the key when this returns false. Only single-character text passes, and it
// must be a project name character. Selected text is counted as free room because the key replaces
// it. For example, with a limit of 30 and 30 typed, 3 of them selected, 30 − 3 = 27 < 30, so the
// key is accepted.
bool TfmMain::edNewProjKeyPress(const QString& typed) {
    std::string text = FromQt(typed);
    // A name at its limit takes no more, as the line under it says.
    bool room =
        edNewProj->text().size() - edNewProj->selectedText().size() < edNewProj->maxLength();
    bool accepted = text.size() == 1 && IsProjectNameChar(text[0]) && room;
    if (!accepted)
        tal_dialogs::Beep();
    return accepted;
}

void TfmMain::btnNewProjectClick() {
    std::string name = FromQt(edNewProj->text());
    NameProblem problem = CheckNewProjectName(project.COM_PATH, name);
    if (problem != NameProblem::None) {
        tal_dialogs::Message(ToQt(NameProblemText(problem)));
        edNewProj->setFocus();
        return;
    }
    std::string file = ProjectFilePath(project.COM_PATH, name);
    // A false result is reported as an existing name.
    if (!project.CreateProjectFile(file)) {
        // It arrived after the check, or the folder could not be listed.
        tal_dialogs::Message(ToQt(NameProblemText(NameProblem::Exists)));
        edNewProj->setFocus();
        return;
    }
    // Only the file path is recorded here.
    project.COM_PRJFILE = file;
    tal_dialogs::Message(ToQt("Created the new project:\r\n" + file));

    QString created = ToQt(name);
    // LoadProjects selects the first item. The new name is then looked up case-insensitively and
    // selected; if it is not found, the first item stays selected.
    LoadProjects();
    int index = ddProjects->findText(created, Qt::MatchFixedString);
    if (index >= 0) {
        ddProjects->setCurrentIndex(index);
        SetOpenCaption(ddProjects->itemText(index));
    }
}

void TfmMain::btnDeleteProjClick() {
    QString name = ddProjects->currentText();
    // Only a listed project, so that no typed path reaches a file outside the folder.
    bool listed = ddProjects->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    if (!listed || !HasOnlyNameChars(FromQt(name))) {
        tal_dialogs::Message("Please Select a Project");
        ddProjects->setFocus();
        return;
    }
    // Declining reloads the list, which selects the first project again.
    if (!tal_dialogs::Confirm("Really delete " + name + " Project?")) {
        tal_dialogs::Message(name + " Project retained.");
        LoadProjects();
        return;
    }
    // On failure the list is left as it was.
    if (DeleteProjectFile(ProjectFilePath(project.COM_PATH, FromQt(name))))
        LoadProjects();
    else
        tal_dialogs::Message("Unable to delete " + name);
}

void TfmMain::btnRefreshClick() {
    LoadProjects();
    ddProjects->setFocus();
}

void TfmMain::miFolderClick() {
    // An empty result means the dialog was cancelled. When no folder has been set yet, the folder
    // panel stays in view.
    QString folder = tal_dialogs::SelectFolder(this, ToQt(project.COM_PATH));
    if (folder.isEmpty()) {
        if (project.COM_PATH.empty())
            panels->setCurrentWidget(pnFolder);
        return;
    }
    // The folder is stored with native separators and saved to the registry before the error log
    // is opened.
    project.COM_PATH = FromQt(QDir::toNativeSeparators(folder));
    edPath->setText(ToQt(project.COM_PATH));
    SetRegS("Data", "Path", project.COM_PATH);
    if (OpenErrLog())
        InformUser();
    // The ready panel is shown only when InitUpdateCheck returns a query; otherwise the new path
    // is kept but the panel does not change.
    if (InitUpdateCheck()) {
        LoadProjects();
        panels->setCurrentWidget(pnReady);
    }
}

void TfmMain::InformUser() {
    // The answer is the index of the chosen button: 0 runs support and 1 erases the log. Any other
    // answer, including "Ignore for now", does nothing.
    int answer =
        tal_dialogs::Question("Error Log has unreported errors!", "What should I do?",
                              {"Request Support", "Erase all logged errors!", "Ignore for now"}, 0);
    if (answer == 0)
        RunSupportRequest();
    else if (answer == 1)
        EraseErrLog();
}

void TfmMain::RunSupportRequest() {
    TFmSupport FmSupport;
    // The reported errors are cleared only when the support window is accepted.
    RunModalChild(FmSupport, [](int result) {
        if (result == QDialog::Accepted)
            ClearReportedErrLog();
        return true;
    });
}

// InitAll may rewrite the current caption; the result is shown, and an empty caption hides the
// item.
std::optional<UpdateQuery> TfmMain::InitUpdateCheck() {
    std::string caption = FromQt(miUpdate->text());
    std::optional<UpdateQuery> query = InitAll(&caption);
    SetUpdateCaption(ToQt(caption));
    return query;
}

void TfmMain::StartUpdateCheck(const UpdateQuery& query, bool userAsked) {
    // updateAsked is set before the job starts, so the finishing step knows whether to report
    // "current". The job keeps its own copy of the query. The progress callback returns false once
    // a stop is requested, which lets the fetch end early. The job's result is a closure, holding
    // its own copies of the query and findings, that calls FinishUpdateCheck.
    updateAsked = userAsked;
    updateCheck.Start([this, query](BackgroundJob& job) -> BackgroundJob::Finish {
        UpdateFindings findings =
            FetchUpdateInfo(query, [&job](auto, auto) { return !job.StopRequested(); });
        return [this, query, findings] { FinishUpdateCheck(query, findings); };
    });
}

void TfmMain::FinishUpdateCheck(const UpdateQuery& query, const UpdateFindings& findings) {
    if (updateCheck.StopRequested())
        return; // the window has closed, and with it the log
    std::string caption = FromQt(miUpdate->text());
    // The findings set both the offered installer and the caption. "Application is current"
    // appears only when the user asked and nothing is offered.
    offeredUpdate = ApplyUpdateFindings(query, findings, &caption, false);
    SetUpdateCaption(ToQt(caption));
    if (updateAsked && !offeredUpdate)
        tal_dialogs::Message("Application is current");
}

void TfmMain::SetUpdateCaption(const QString& caption) {
    miUpdate->setText(caption);
    // The item is shown exactly while it has a caption.
    miUpdate->setVisible(!caption.isEmpty());
}

void TfmMain::miAskUpdateClick() {
    // A second request does not start another job; it only marks the running check as asked for.
    if (updateCheck.Running())
        updateAsked = true; // the running check answers
    else if (std::optional<UpdateQuery> query = InitUpdateCheck())
        StartUpdateCheck(*query, true);
}

void TfmMain::miUpdateClick() {
    std::string caption = FromQt(miUpdate->text());
    // Only two captions act. The "current" caption hides the item. The "update" caption opens the
    // update window, but only when an installer is offered. Any other caption, or the update
    // caption with no offer, shows "Unknown Menu State".
    if (caption == MENU_CURRENT) {
        SetUpdateCaption(QString());
    } else if (caption == MENU_UPDATE && offeredUpdate) {
        TfmUpdate fmUpdate(*offeredUpdate);
        // Closed with OK, the update window has asked the program to end.
        RunModalChild(fmUpdate, [this](int result) {
            if (result != QDialog::Accepted)
                return true;
            SetUpdateCaption(QString());
            return false;
        });
    } else {
        tal_dialogs::Message("Unknown Menu State");
    }
}

void TfmMain::miSupportClick() {
    RunSupportRequest();
}

void TfmMain::Status0Click() {
    // This window says nothing when the browser could not show the page.
    ShowEULA();
}

void TfmMain::FormResize() {
    AdjustStatusBar();
}

bool TfmMain::FormCloseQuery() {
    // Stopping comes first, so a check that finishes afterwards returns early instead of using the
    // closed log.
    updateCheck.RequestStop();
    CloseErrLog();
    // The program ends all the same when these cannot be saved; the trap says so.
    SetRegB("Application", "Hints", HintsShown());
    SetRegB("Application", "AutoUpdate", miAutoUpdate->isChecked());
    // Closing is never refused.
    return true;
}

void TfmMain::CatchError(QObject*, const std::exception& error) {
    // Every error logged here is marked with the "CE-Trap: " prefix.
    LogError("u_main", "CatchError", std::string("CE-Trap: ") + error.what(), true);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    // Keys with text, other than Delete, Tab and Backtab, go to edNewProjKeyPress; returning true
    // swallows the key. Keys with no text, such as the arrows, pass through unchanged.
    if (watched == edNewProj && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool movesFocus = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!key->text().isEmpty() && key->key() != Qt::Key_Delete && !movesFocus)
            return !edNewProjKeyPress(key->text());
    }
    return TCommonForm::eventFilter(watched, event);
}
