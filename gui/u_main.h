#pragma once

// The Project Identification window, the first window of the program.

#include "tal_background.h"
#include "tal_ctrls.h"
#include "u_commonform.h"
#include "u_current_project.h"

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The Project Identification window: picks the data folder, lists, creates and
// deletes projects, and opens one in the Layout window. Closing it ends the program.
class TfmMain : public TCommonForm {
    Q_OBJECT
public:
    TfmMain();

    // The error trap: shows and logs every error that no handler caught.
    void CatchError(QObject* sender, const std::exception& error);

    // Opens `project` in the Layout window once this window has first become active, as
    // its Open button would: a project of the data folder, or the path of a project file
    // (a path when it ends in .dat or holds a folder separator).
    void OpenAtStart(const std::string& project);

    // The project that this window picks and hands to the Layout window.
    const CurrentProject& Project() const { return project; }

protected:
    void FormActivate() override;
    void FormResize() override;
    bool FormCloseQuery() override;
    void Status0Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildMenu();
    void BuildFolderPanel();
    void BuildReadyPanel();
    QPushButton* MakeClickablePanel(const QString& name, const QString& caption,
                                    const QString& hint, const QColor& colour, QRect place);

    void LoadProjects();
    void InformUser();
    void RunSupportRequest();
    std::optional<UpdateQuery> InitUpdateCheck();
    void StartUpdateCheck(const UpdateQuery& query, bool userAsked);
    void FinishUpdateCheck(const UpdateQuery& query, const UpdateFindings& findings);
    void SetUpdateCaption(const QString& caption);
    void SetOpenCaption(const QString& name);

    void ddProjectsSelect(int index);
    void btnOpenClick();
    void OpenProject(const std::string& name, const std::string& file);
    void OpenProjectAtStart();
    bool edNewProjKeyPress(const QString& typed);
    // Says how much of its length limit the new project's name uses.
    void ShowNameRoom();
    void btnNewProjectClick();
    void btnDeleteProjClick();
    void btnRefreshClick();
    void miFolderClick();
    void miAskUpdateClick();
    void miUpdateClick();
    void miSupportClick();

    QStackedWidget* panels;
    QWidget* pnFolder;
    QWidget* pnReady;
    QLineEdit* edPath;
    QComboBox* ddProjects;
    QPushButton* btnOpen;
    QPushButton* btnRefresh;
    QPushButton* btnDeleteProj;
    QLineEdit* edNewProj;
    QLabel* lbNameRoom;
    QPushButton* btnNewProject;
    QAction* miAutoUpdate;
    QAction* miUpdate;

    CurrentProject project;

    // The update check runs on a thread of its own; one at a time.
    BackgroundJob updateCheck;
    // Whether the user asked for the running check (Help, "Check for Updates").
    bool updateAsked = false;
    // The installer of the newer release that the update item offers, if any.
    std::optional<InstallerQuery> offeredUpdate;
    // The project to open once the window is first active.
    std::optional<std::string> projectAtStart;
};
