#include "u_packet_command.h"

#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_packet_export.h"
#include "u_packet_source.h"

#include <QDate>
#include <QGuiApplication>

#include <cstring>
#include <exception>
#include <iostream>

namespace {

// Only the export's own line goes to stderr, not Qt's notes about a missing desktop
// session; Qt's errors still do.
void KeepNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

} // namespace

bool IsExportCommand(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], "--export") == 0;
}

int RunExportCommand(int argc, char** argv) {
    const std::string format = argc > 2 ? argv[2] : "";
    if (argc != 5 || (format != "pdf" && format != "csv")) {
        std::cerr << AppName() << ": usage: " << AppName() << " --export pdf|csv PROJECT OUTPUT\n";
        return 2;
    }
    // Fonts and PDF pages need a GUI application, but not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepNotesQuiet);
    QGuiApplication app(argc, argv);
    try {
        std::string path = ProjectPathOf(argv[3], GetRegS("Data", "Path", ""));
        COM_BINREC record = ReadProjectRecord(path);
        std::string today = FromQt(QDate::currentDate().toString("yyyy-MM-dd"));
        ShopPacket packet = MakeShopPacketOfStoredStock(
            ProjectNameOf(path), today, RecordSpecTexts(record), record.COM_BINVALS);
        WritePacket(packet, format == "pdf" ? PacketFormat::Pdf : PacketFormat::Csv,
                    QString::fromLocal8Bit(argv[4]));
    } catch (const std::exception& error) {
        std::cerr << AppName() << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
