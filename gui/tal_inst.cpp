#include "tal_inst.h"

#include "tal_ctrls.h"
#include "tal_error.h"
#include "tal_privs.h"
#include "tal_sys_qt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace {

const QColor kSkyBlue(166, 202, 240);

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

TfmUpdate::TfmUpdate() {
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

    btnUpdate = BoldButton("btnUpdate", "Update Now", {16, 225, 130, 25}, this);
    btnUpdate->setFocusPolicy(Qt::ClickFocus);
    btnCancel = BoldButton("btnCancel", "No, Do not Update", {286, 225, 130, 25}, this);
    btnCancel->setDefault(true);
    connect(btnUpdate, &QPushButton::clicked, this, &TfmUpdate::btnUpdateClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmUpdate::btnCancelClick);
}

void TfmUpdate::SetEndApplication(std::function<void()> end) {
    EndApplication() = std::move(end);
}

void TfmUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TfmUpdate::FormActivate() {
    pnMessage->move(16, 120);
    pnMessage->lower();
}

void TfmUpdate::btnCancelClick() {
    reject();
}

void TfmUpdate::btnUpdateClick() {
    UpdateNow();
    setResult(QDialog::Accepted);
}

void TfmUpdate::UpdateNow() {
    pnMessage->move(16, 220);
    pnMessage->raise();
    pnMessage->setText("Downloading ... Please wait");
    repaint();
    if (!ExecUpdate()) {
        LogError("tal_inst", "UpdateNow", "Update failed to download", true);
        EndApplication()();
        return;
    }
    if (!QProcess::startDetached(ToQt(TempIns), {"/SILENT"}))
        throw std::runtime_error("Unable to start the installer " + TempIns);
    EndApplication()();
}
