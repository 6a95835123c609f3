#include "tal_dialogs.h"

#include "tal_sys.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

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
    QMessageBox box(IconOf(kind), caption, shown, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int Question(const QString& caption, const QString& text, const QStringList& buttons,
             int defaultButton) {
    if (installed)
        return installed->question(caption, text, buttons, defaultButton);
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QAbstractButton*> made;
    for (const QString& label : buttons)
        made.append(box.addButton(label, QMessageBox::AcceptRole));
    if (defaultButton >= 0 && defaultButton < made.size())
        box.setDefaultButton(static_cast<QPushButton*>(made[defaultButton]));
    box.exec();
    return static_cast<int>(made.indexOf(box.clickedButton()));
}

bool Confirm(const QString& text) {
    if (installed)
        return installed->question(QString::fromStdString(AppName()), text, {"Yes", "No"}, 0) == 0;
    return QMessageBox::question(QApplication::activeWindow(), QString::fromStdString(AppName()),
                                 text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString SelectFolder(QWidget* parent, const QString& start) {
    if (installed)
        return installed->folder(start);
    return QFileDialog::getExistingDirectory(parent, QString(), start);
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
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

void PrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    if (installed) {
        installed->printPreview(printer, paint);
        return;
    }
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

} // namespace tal_dialogs
