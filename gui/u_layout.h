#pragma once

// The Layout window.

#include "u_commonform.h"
#include "u_current_project.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class TElideLabel;
class QPlainTextEdit;
class QPushButton;

// The Layout window: the rows of bins, typed as tape widths and drawn to scale. It
// holds the project file open while it is shown and writes the plan back on closing.
class Tfm_Layout : public TCommonForm {
    Q_OBJECT
public:
    explicit Tfm_Layout(CurrentProject& project);

protected:
    void FormActivate() override;
    void FormResize() override;
    bool FormCloseQuery() override;
    void UnitsChanged() override;

private:
    void FormCreate();
    void BuildMenu();
    void BuildControls();
    void BuildRows();
    void AdjustPanels();
    void ShowBarCaption(QPushButton* bar, const QString& caption);
    void SetBarColour(QPushButton* bar, bool drawn);

    void ApplyClick(int row);
    void PanelClick(int row);

    // The widths of a row that the entry shows, as an apply rewrote them or as a click on
    // the row's bar put them back for editing.
    struct ShownEntry {
        int row = 0;
        bool fromCaption = false;
        QString text; // the entry as shown
    };
    // Shows the widths of the row in the entry, in the current units.
    void ShowEntry(ShownEntry entry);

    void btnCutListClick();

    TElideLabel* lbProject;
    QPlainTextEdit* Memo1;
    QLineEdit* edValues;
    QWidget* pWarn;
    QPushButton* btnCutList;
    std::array<QPushButton*, 10> P{};
    std::array<QPushButton*, 10> B{};
    float MAXBAR = 0;
    std::optional<ShownEntry> shownEntry_; // while the entry shows a row's widths

    CurrentProject& project; // owned by the main window
};
