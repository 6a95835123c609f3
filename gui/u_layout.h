#pragma once

// The Layout window.

#include "u_commonform.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The Layout window: the rows of bins, typed as tape widths and drawn to scale. It
// holds the project file open while it is shown and writes the plan back on closing.
class Tfm_Layout : public TCommonForm {
    Q_OBJECT
public:
    Tfm_Layout();

protected:
    void FormActivate() override;
    void FormResize() override;
    bool FormCloseQuery() override;

private:
    void FormCreate();
    void BuildMenu();
    void BuildControls();
    void BuildRows();
    void OpenProjectRecord();
    void WriteProjectRecord();
    // Whether the project file is open: the shared handle alone knows.
    bool FILEISOPEN() const;
    void AdjustPanels();
    void SetBarColour(QPushButton* bar, bool drawn);

    void ApplyClick(int row);
    void PanelClick(int row);
    void btnCutListClick();

    QLabel* lbProject;
    QPlainTextEdit* Memo1;
    QLineEdit* edValues;
    QWidget* pWarn;
    QPushButton* btnCutList;
    std::array<QPushButton*, 10> P{};
    std::array<QPushButton*, 10> B{};
    float MAXBAR = 0;

    // Where the project's record stands: not read yet, read into COM_BINDATA (so that
    // closing writes it back), or unreadable (so that nothing is written over the file).
    enum class Record { Unread, Held, Unreadable };
    Record record_ = Record::Unread;
};
