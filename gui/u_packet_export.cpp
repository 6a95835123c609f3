/*
 * Turns a shop packet into a PDF or CSV file, onto a printer, or into a print preview. WritePacket
 * builds the whole file in memory first, PDF by painting every page into a buffer with PaintPacket
 * and CSV from PacketCsv, then writes it through a QSaveFile. ExportPacketAs asks for the path,
 * calls WritePacket, shows an InOutError in a message box, and on success puts or updates a
 * TWrittenFileLine in the window's status bar.
 */
#include "u_packet_export.h"

#include "tal_dialogs.h"
#include "tal_elidelabel.h"
#include "tal_except.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_packet_csv.h"
#include "u_packet_pages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>

namespace {

// Dots per inch of the PDF; the packet's fonts and page sizes are measured on the writer, so every
// size follows it.
constexpr int kPdfResolution = 300;

[[noreturn]] void WriteFailed(const QString& path, const QString& reason) {
    throw InOutError(FromQt("Cannot write " + QDir::toNativeSeparators(path) + ": " + reason));
}

QByteArray PdfBytes(const ShopPacket& packet) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(ToQt(packet.project));
    writer.setCreator(ToQt(AppName()));
    SetUpPacketPages(writer);
    QPainter painter(&writer);
    PaintPacket(packet, writer, painter);
    // Ending the painter finishes the PDF; the buffer holds a whole document only after this.
    painter.end();
    return buffer.data();
}

QByteArray CsvBytes(const ShopPacket& packet) {
    return QByteArray::fromStdString(PacketCsv(packet));
}

} // namespace

// The file is written unbuffered, so that a write cut short (a full disk) is seen here:
// a buffered QSaveFile can commit a file that its last flush left short.
void WritePacket(const ShopPacket& packet, PacketFormat format, const QString& path) {
    // All the bytes exist before the file is opened, so the file is touched only once the packet
    // is complete.
    QByteArray bytes = format == PacketFormat::Pdf ? PdfBytes(packet) : CsvBytes(packet);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        WriteFailed(path, file.errorString());
    qint64 written = file.write(bytes);
    // A short count with no error is reported by its numbers, for example "only 4096 of 10000
    // bytes were written".
    if (written != bytes.size()) {
        QString reason =
            written < 0
                ? file.errorString()
                : QString("only %1 of %2 bytes were written").arg(written).arg(bytes.size());
        // Without a commit the temporary file is discarded, and any file already at the path keeps
        // its content.
        file.cancelWriting();
        WriteFailed(path, reason);
    }
    if (!file.commit())
        WriteFailed(path, file.errorString());
}

void PrintPacket(const ShopPacket& packet, QPrinter& printer) {
    QPainter painter(&printer);
    PaintPacket(packet, printer, painter);
}

// The buttons are found again by object name, here and in SetPath, so those names must stay in
// step; their handlers read path_ when clicked, so they open what SetPath set last.
TWrittenFileLine::TWrittenFileLine(QWidget* parent)
    : QWidget(parent), lbWritten(new TElideLabel(QString(), this)) {
    setObjectName("pnWritten");
    lbWritten->setObjectName("lbWritten");
    // The label takes what room the buttons leave, and shortens the path to it.
    lbWritten->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(lbWritten, 1);
    const std::pair<const char*, const char*> buttons[] = {{"btnOpenWritten", "Open"},
                                                           {"btnOpenWrittenFolder", "Open Folder"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        layout->addWidget(button);
    }
    connect(findChild<QPushButton*>("btnOpenWritten"), &QPushButton::clicked, this,
            [this] { Open(path_); });
    connect(findChild<QPushButton*>("btnOpenWrittenFolder"), &QPushButton::clicked, this,
            [this] { Open(QFileInfo(path_).absolutePath()); });
}

void TWrittenFileLine::SetPath(const QString& path) {
    path_ = path;
    QFileInfo file(path);
    lbWritten->SetCaption("Wrote " + file.fileName() + " in " +
                          QDir::toNativeSeparators(file.absolutePath()));
    findChild<QPushButton*>("btnOpenWritten")->setToolTip("Open " + QDir::toNativeSeparators(path));
    findChild<QPushButton*>("btnOpenWrittenFolder")
        ->setToolTip("Open " + QDir::toNativeSeparators(file.absolutePath()));
}

void TWrittenFileLine::Open(const QString& path) {
    if (!OpenLocalFile(path))
        tal_dialogs::Message("No program to open \"" + QDir::toNativeSeparators(path) +
                             "\" was found.");
}

void ExportPacketAs(QMainWindow* window, const ShopPacket& packet, PacketFormat format,
                    const std::string& folder) {
    bool pdf = format == PacketFormat::Pdf;
    // The dialog starts at the project's name in the data folder: project "Desk" as PDF gives
    // folder/Desk.pdf.
    QString start = QDir(ToQt(folder)).filePath(ToQt(packet.project) + (pdf ? ".pdf" : ".csv"));
    QString path = tal_dialogs::SaveFile(window, pdf ? "Export PDF" : "Export CSV", start,
                                         pdf ? "PDF files (*.pdf)" : "CSV files (*.csv)");
    if (path.isEmpty())
        return;
    try {
        WritePacket(packet, format, path);
    } catch (const InOutError& error) {
        tal_dialogs::Message(tal_dialogs::Kind::Error, ToQt(AppName()), ToQt(error.what()));
        return;
    }
    // One line per window: the first export creates it, later ones change only its path.
    auto* line = window->findChild<TWrittenFileLine*>();
    if (line == nullptr) {
        line = new TWrittenFileLine;
        // The window grows by the line, so that its designed client keeps its height.
        int height = window->height();
        QStatusBar* bar = window->statusBar();
        bar->addWidget(line, 1);
        bar->show();
        // Activating the layout gives the shown bar its height before the resize adds it: a window
        // 600 high with a 24 high bar becomes 624.
        window->layout()->activate();
        window->resize(window->width(), height + bar->height());
    }
    line->SetPath(path);
}

// The packet is captured by reference, so it must stay alive as long as the preview can call back
// to draw it.
void PreviewPacket(QWidget* parent, const ShopPacket& packet) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQt(packet.project));
    SetUpPacketPages(printer);
    tal_dialogs::PrintPreview(parent, printer,
                              [&packet](QPrinter& target) { PrintPacket(packet, target); });
}
