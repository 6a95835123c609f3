#include "tal_dialogs.h"

#include "tal_sys.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include <optional>

namespace tal_dialogs {

namespace {

Seam* installed = nullptr;

QMessageBox::Icon IconOf(Kind kind) {
    switch (kind) {
    case Kind::Warning:
        return QMessageBox::Warning;
    case Kind::Error:
        return QMessageBox::Critical;
    case Kind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// Runs a dialog that its owner window may close or destroy while it is open: from code, or
// through an accessibility action while the user looks at the box. The dialog lives on the
// heap as the owner's child, so that a destroyed owner takes it along and nothing deletes it
// twice. A closed owner dismisses it, and the owner's deferred deletion waits until the
// dialog has returned, so that the code which opened it does not go on in a deleted window.
class OwnedDialog : public QObject {
public:
    explicit OwnedDialog(QDialog* dialog) : dialog_(dialog) {
        if (QWidget* parent = dialog->parentWidget())
            owner_ = parent->window();
        if (owner_)
            owner_->installEventFilter(this);
    }

    ~OwnedDialog() override {
        delete dialog_.data();
        if (!owner_)
            return;
        owner_->removeEventFilter(this);
        if (deleteAsked_)
            owner_->deleteLater();
    }

    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;

    // Runs the dialog; its result, or nothing when its owner closed or destroyed it.
    std::optional<int> Exec() {
        int result = dialog_->exec();
        if (!dialog_ || dismissed_)
            return std::nullopt;
        return result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != owner_)
            return false;
        bool deletion = event->type() == QEvent::DeferredDelete;
        bool closed = event->type() == QEvent::Hide && !event->spontaneous();
        if ((deletion || closed) && dialog_ && dialog_->isVisible()) {
            dismissed_ = true;
            dialog_->reject();
        }
        if (deletion)
            deleteAsked_ = true;
        return deletion;
    }

private:
    QPointer<QDialog> dialog_;
    QPointer<QWidget> owner_;
    bool dismissed_ = false;
    bool deleteAsked_ = false;
};

// A box with the buttons given, in order: the index of the one chosen, or -1.
int Ask(const QString& caption, const QString& text, const QStringList& buttons,
        int defaultButton) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton,
                                QApplication::activeWindow());
    QList<QAbstractButton*> made;
    for (const QString& label : buttons)
        made.append(box->addButton(label, QMessageBox::AcceptRole));
    if (defaultButton >= 0 && defaultButton < made.size())
        box->setDefaultButton(static_cast<QPushButton*>(made[defaultButton]));
    OwnedDialog owned(box);
    if (!owned.Exec())
        return -1;
    return static_cast<int>(made.indexOf(box->clickedButton()));
}

// The file or folder chosen in `dialog`, or an empty text.
QString ChosenFile(QFileDialog* dialog) {
    OwnedDialog owned(dialog);
    if (owned.Exec() != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}

} // namespace

void SetSeam(Seam* seam) {
    installed = seam;
}

void Message(const QString& text) {
    Message(Kind::Plain, QString::fromStdString(AppName()), text);
}

void Message(Kind kind, const QString& caption, const QString& text) {
    if (installed) {
        installed->message(kind, caption, text);
        return;
    }
    QString shown = text;
    shown.replace("\r\n", "\n");
    OwnedDialog(new QMessageBox(IconOf(kind), caption, shown, QMessageBox::Ok,
                                QApplication::activeWindow()))
        .Exec();
}

int Question(const QString& caption, const QString& text, const QStringList& buttons,
             int defaultButton) {
    if (installed)
        return installed->question(caption, text, buttons, defaultButton);
    return Ask(caption, text, buttons, defaultButton);
}

bool Confirm(const QString& text) {
    if (installed)
        return installed->question(QString::fromStdString(AppName()), text, {"Yes", "No"}, 0) == 0;
    return OwnedDialog(new QMessageBox(QMessageBox::Question, QString::fromStdString(AppName()),
                                       text, QMessageBox::Yes | QMessageBox::No,
                                       QApplication::activeWindow()))
               .Exec() == QMessageBox::Yes;
}

QString SelectFolder(QWidget* parent, const QString& start) {
    if (installed)
        return installed->folder(start);
    auto* dialog = new QFileDialog(parent, QString(), start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return ChosenFile(dialog);
}

void Beep() {
    if (installed)
        installed->beep();
    else
        QApplication::beep();
}

bool OpenUrl(const QString& address) {
    if (installed)
        return installed->openUrl(address);
    return QDesktopServices::openUrl(QUrl::fromEncoded(address.toUtf8()));
}

QString SaveFile(QWidget* parent, const QString& caption, const QString& start,
                 const QString& filter) {
    if (installed)
        return installed->saveFile(caption, start, filter);
    auto* dialog = new QFileDialog(parent, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return ChosenFile(dialog);
}

void PrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    if (installed) {
        installed->printPreview(printer, paint);
        return;
    }
    auto* preview = new QPrintPreviewDialog(&printer, parent);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    OwnedDialog(preview).Exec();
}

} // namespace tal_dialogs
