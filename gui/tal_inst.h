#pragma once

// The update window: it offers a newer release and installs it.

#include "tal_background.h"
#include "tal_ctrls.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Asks before updating; on "Update Now" downloads the published installer, starts it
// with "/SILENT" and ends the program so the installer can replace its files. The
// download runs on a thread of its own and shows its progress; Cancel (or closing the
// window) stops it and deletes what had arrived.
class TfmUpdate : public QDialog {
    Q_OBJECT
public:
    // Offers the installer that `installer` fetches.
    explicit TfmUpdate(InstallerQuery installer);

    // How the program is ended once the current event has finished (tests replace it).
    static void SetEndApplication(std::function<void()> end);

    // Closing the window while the download runs stops it first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void btnUpdateClick();
    void btnCancelClick();
    void btnStopClick();
    void UpdateNow();
    void ShowProgress(std::uint64_t received, std::uint64_t total);
    void FinishUpdate(const InstallerOutcome& outcome);

    const InstallerQuery installer;
    QPlainTextEdit* Memo1;
    QLabel* pnMessage;
    QPushButton* btnUpdate;
    QPushButton* btnCancel;
    QProgressBar* pbDownload;
    QPushButton* btnStop;
    BackgroundJob download;
};
