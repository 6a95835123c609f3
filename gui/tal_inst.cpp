/*
 * Builds the window that warns before an update and, once the user agrees, downloads the installer
 * on a background job. The job posts progress to ShowProgress at most once per interval. The
 * callable it returns calls FinishUpdate, which closes the window after a stop, logs a failed
 * download, or starts the installer, and then ends the program through a replaceable hook. Closing
 * the window during the download only asks the job to stop; the window closes once FinishUpdate
 * sees that request.
 */
#include "tal_inst.h"

#include "tal_ctrls.h"
#include "tal_error.h"
#include "tal_privs.h"
#include "tal_sys_qt.h"
#include "tal_textroom.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace {

const QColor kSkyBlue(166, 202, 240);
// The determinate bar runs from 0 to 1000, so it moves in tenths of a percent whatever the file
// size.
constexpr int kProgressSteps = 1000;
// The least time between two progress reports posted from the download callback, so that not every
// received chunk posts a call.
constexpr std::chrono::milliseconds kProgressInterval(100);

const char* const kWarning[] = {
    "WARNING:",
    "    Updating requires that this application be stopped until the update",
    "    has completed. When the update is done, it will attempt to restart.",
    "",
    "IF YOUR WORK IS NOT COMPLETED:",
    "    Please stop and finish that work first.",
    "    Click the NO, DO NOT UPDATE button below.",
    "",
    "WHEN READY TO UPDATE:",
    "    When you have completed your work and saved your data, you ",
    "    should then start this update again.",
};

// The hook is a function-local static, so SetEndApplication can replace it whether or not a window
// exists yet.
std::function<void()>& EndApplication() {
    // The current event finishes first; the main window's close query does not run.
    static std::function<void()> end = [] {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    };
    return end;
}

QPushButton* BoldButton(const QString& name, const QString& caption, QRect place, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

TfmUpdate::TfmUpdate(InstallerQuery installer) : installer(std::move(installer)) {
    setObjectName("fmUpdate");
    setWindowTitle("Please confirm...");
    setFixedSize(430, 260);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kSkyBlue);
    setPalette(palette);

    pnMessage = new QLabel("pnMessage", this);
    pnMessage->setObjectName("pnMessage");
    pnMessage->setGeometry(16, 120, 400, 34);
    pnMessage->setAlignment(Qt::AlignCenter);
    pnMessage->setAutoFillBackground(true);
    pnMessage->setFrameShape(QFrame::Panel);
    QFont font = pnMessage->font();
    font.setBold(true);
    font.setPixelSize(16);
    pnMessage->setFont(font);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(16, 16, 400, 200);
    Memo1->setReadOnly(true);
    for (const char* line : kWarning)
        Memo1->appendPlainText(line);

    // btnUpdate takes focus only by click, and btnCancel is the default button, so Enter declines
    // the update.
    btnUpdate = BoldButton("btnUpdate", "Update Now", {16, 225, 130, 25}, this);
    btnUpdate->setFocusPolicy(Qt::ClickFocus);
    btnCancel = BoldButton("btnCancel", "No, Do not Update", {286, 225, 130, 25}, this);
    btnCancel->setDefault(true);
    connect(btnUpdate, &QPushButton::clicked, this, &TfmUpdate::btnUpdateClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmUpdate::btnCancelClick);

    // Shown while the download runs, over the foot of the warning and beside the message.
    pbDownload = new QProgressBar(this);
    pbDownload->setObjectName("pbDownload");
    pbDownload->setGeometry(16, 186, 400, 26);
    pbDownload->setAccessibleName("Download progress");
    pbDownload->setTextVisible(true);
    pbDownload->hide();
    btnStop = BoldButton("btnStop", "Cancel", {296, 225, 120, 25}, this);
    btnStop->hide();
    connect(btnStop, &QPushButton::clicked, this, &TfmUpdate::btnStopClick);

    // The whole warning and the buttons' captions show in any face: the buttons grow
    // from their outer edges, and a taller face makes the window taller.
    for (QPushButton* button : {btnUpdate, btnCancel, btnStop}) {
        // The right edge is read before resizing. btnCancel and btnStop are then moved so that
        // edge stays put and they grow leftward, while btnUpdate keeps its left edge. Example:
        // btnCancel at x 286, width 130 has right 415, and a hint of 150 moves it to x 266.
        int right = button->geometry().right();
        button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
        if (button != btnUpdate)
            button->move(right + 1 - button->width(), button->y());
    }
    GiveTextHeight(Memo1);
    // GiveTextHeight may change the memo's height, so the bar is placed afterwards, its top 29
    // pixels above the memo's bottom edge.
    pbDownload->move(pbDownload->x(), Memo1->geometry().bottom() - 29);
}

void TfmUpdate::SetEndApplication(std::function<void()> end) {
    EndApplication() = std::move(end);
}

void TfmUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TfmUpdate::FormActivate() {
    // Runs on every show: the message panel returns to its first place and stays hidden until a
    // download starts.
    pnMessage->move(16, 120);
    pnMessage->hide();
}

void TfmUpdate::btnCancelClick() {
    reject();
}

void TfmUpdate::btnStopClick() {
    // This only asks the job to stop. The button is disabled so the request is not repeated, and
    // the window stays open until FinishUpdate runs.
    download.RequestStop();
    btnStop->setEnabled(false);
}

void TfmUpdate::reject() {
    if (download.Running())
        btnStopClick(); // the window closes once the download has stopped
    else
        QDialog::reject();
}

void TfmUpdate::btnUpdateClick() {
    UpdateNow();
}

void TfmUpdate::UpdateNow() {
    // The Update and No buttons are swapped for the message, the progress bar and Cancel before
    // the job starts. The bar begins indeterminate at 0 bytes.
    btnUpdate->hide(); // one download at a time
    btnCancel->hide();
    pnMessage->setGeometry(16, btnStop->y() - 5, 270, 34);
    pnMessage->show();
    pnMessage->raise();
    pnMessage->setText("Downloading ... Please wait");
    ShowProgress(0, 0);
    pbDownload->show();
    pbDownload->raise();
    btnStop->show();
    btnStop->raise();
    btnStop->setFocus();
    // The job captures its own copy of the query. Its progress callback answers whether to go on,
    // which turns false once a stop is requested.
    download.Start([this, query = installer](BackgroundJob& job) -> BackgroundJob::Finish {
        // lastShown starts at the clock's epoch, so the first report normally passes the interval
        // test.
        auto lastShown = std::chrono::steady_clock::time_point();
        InstallerOutcome outcome = FetchInstaller(
            query, [this, &job, &lastShown](std::uint64_t received, std::uint64_t total) {
                auto now = std::chrono::steady_clock::now();
                if (now - lastShown >= kProgressInterval) {
                    lastShown = now;
                    job.Post([this, received, total] { ShowProgress(received, total); });
                }
                return !job.StopRequested();
            });
        // The outcome is carried by value into the finishing callable.
        return [this, outcome] { FinishUpdate(outcome); };
    });
}

void TfmUpdate::ShowProgress(std::uint64_t received, std::uint64_t total) {
    // A zero total stands for an unknown size, so only the received count is shown.
    if (total == 0) {
        pbDownload->setRange(0, 0); // moves to and fro while the size is unknown
        pbDownload->setFormat(QString("%1 bytes").arg(received));
        return;
    }
    pbDownload->setRange(0, kProgressSteps);
    // received is capped at total so the bar never passes its end. Example: 2,500 of 10,000 bytes
    // gives 2,500 × 1000 / 10,000 = 250, a quarter of the bar.
    pbDownload->setValue(static_cast<int>(std::min(received, total) * kProgressSteps / total));
    pbDownload->setFormat(QString("%1 of %2 bytes").arg(received).arg(total));
}

void TfmUpdate::FinishUpdate(const InstallerOutcome& outcome) {
    // A stop requested through Cancel counts like a cancelled fetch even if the fetch finished, so
    // the window only closes.
    if (outcome.cancelled || download.StopRequested()) {
        QDialog::reject();
        return;
    }
    // A failed download is logged, and the program still ends with Accepted as the window's
    // result.
    if (!ApplyInstallerOutcome(outcome)) {
        LogError("tal_inst", "UpdateNow", "Update failed to download", true);
        setResult(QDialog::Accepted);
        EndApplication()();
        return;
    }
    // On success the installer at installer.path is started with /SILENT; if it cannot start, an
    // exception leaves this call and the program is not ended.
    if (!QProcess::startDetached(ToQt(installer.path), {"/SILENT"}))
        throw std::runtime_error("Unable to start the installer " + installer.path);
    setResult(QDialog::Accepted);
    EndApplication()();
}
