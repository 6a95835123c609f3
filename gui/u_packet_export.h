#pragma once

// Writing and printing the shop packet.

#include "u_packet.h"

#include <QString>
#include <QWidget>

class QMainWindow;
class QPrinter;
class TElideLabel;

enum class PacketFormat { Pdf, Csv };

// Writes the packet to `path` in one step. A failure raises InOutError naming the path
// and leaves any file that was there as it was.
void WritePacket(const ShopPacket& packet, PacketFormat format, const QString& path);

// Draws the packet on a printer.
void PrintPacket(const ShopPacket& packet, QPrinter& printer);

// The status line of a window that has written a file: where it went, with buttons that
// open the file and the folder that holds it.
class TWrittenFileLine : public QWidget {
    Q_OBJECT
public:
    explicit TWrittenFileLine(QWidget* parent = nullptr);

    // Says that `path` was written.
    void SetPath(const QString& path);

private:
    // Opens `path`; says so when no program could.
    static void Open(const QString& path);

    TElideLabel* lbWritten;
    QString path_;
};

// Asks where to write the packet, starting in the data folder `folder` with the project's
// name, and writes it there. The window's status line then says where, the line showing
// under the window from its first export on; a failure is shown in a box that names the
// path.
void ExportPacketAs(QMainWindow* window, const ShopPacket& packet, PacketFormat format,
                    const std::string& folder);

// Shows the print preview of the packet, from which the user prints it.
void PreviewPacket(QWidget* parent, const ShopPacket& packet);
