#pragma once

// The window that offers a newer release and installs it.

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Asks before updating; on "Update Now" downloads the published installer, starts it
// with "/SILENT" and ends the program so the installer can replace its files.
class TfmUpdate : public QDialog {
    Q_OBJECT
public:
    TfmUpdate();

    // How the program is ended once the current event has finished (tests replace it).
    static void SetEndApplication(std::function<void()> end);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void btnUpdateClick();
    void btnCancelClick();
    void UpdateNow();

    QPlainTextEdit* Memo1;
    QLabel* pnMessage;
    QPushButton* btnUpdate;
    QPushButton* btnCancel;
};
