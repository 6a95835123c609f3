#pragma once

// Writing and printing the shop packet.

#include "u_packet.h"

#include <QString>

class QPrinter;
class QWidget;

enum class PacketFormat { Pdf, Csv };

// Writes the packet to `path` in one step. A failure raises InOutError naming the path
// and leaves any file that was there as it was.
void WritePacket(const ShopPacket& packet, PacketFormat format, const QString& path);

// Draws the packet on a printer.
void PrintPacket(const ShopPacket& packet, QPrinter& printer);

// Asks where to write the packet, starting in the data folder `folder` with the project's
// name, and writes it there; a failure is shown in a box that names the path.
void ExportPacketAs(QWidget* parent, const ShopPacket& packet, PacketFormat format,
                    const std::string& folder);

// Shows the print preview of the packet, from which the user prints it.
void PreviewPacket(QWidget* parent, const ShopPacket& packet);
