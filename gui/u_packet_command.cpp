#include "u_packet_command.h"

#include "tal_except.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_length_text.h"
#include "u_packet_export.h"
#include "u_packet_source.h"
#include "u_units_setting.h"

#include <QDate>
#include <QGuiApplication>

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Only the export's own line goes to stderr, not Qt's notes about a missing desktop
// session; Qt's errors still do.
void KeepNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

const char* const USAGE = " --export pdf|csv [--units in|mm] PROJECT OUTPUT";

// The words of an export's command line after "--export": its format, the units asked
// for, and the project and the output.
struct ExportArguments {
    std::string format;
    std::optional<std::string> units;
    std::vector<std::string> files;
};

// Nullopt when the command line is malformed: no format after "--export", "--units"
// without its value or given twice, or not exactly two files.
std::optional<ExportArguments> ReadExportArguments(int argc, char** argv) {
    if (argc < 3)
        return std::nullopt;
    ExportArguments arguments{argv[2], std::nullopt, {}};
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--units") != 0)
            arguments.files.emplace_back(argv[i]);
        else if (i + 1 < argc && !arguments.units)
            arguments.units = argv[++i];
        else
            return std::nullopt;
    }
    if ((arguments.format != "pdf" && arguments.format != "csv") || arguments.files.size() != 2)
        return std::nullopt;
    return arguments;
}

} // namespace

bool IsExportCommand(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], "--export") == 0;
}

int RunExportCommand(int argc, char** argv) {
    std::optional<ExportArguments> arguments = ReadExportArguments(argc, argv);
    if (!arguments) {
        std::cerr << AppName() << ": usage: " << AppName() << USAGE << '\n';
        return 2;
    }
    Units units = Units::Inches;
    try {
        units = arguments->units ? UnitsNamed(*arguments->units) : StoredUnits();
    } catch (const ConvertError& error) {
        std::cerr << AppName() << ": --units: " << error.what() << '\n';
        return 2;
    }
    // Fonts and PDF pages need a GUI application, but not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepNotesQuiet);
    QGuiApplication app(argc, argv);
    try {
        std::string path = ProjectPathOf(arguments->files[0], PeekRegS("Data", "Path"));
        COM_BINREC record = ReadProjectRecord(path);
        std::string today = FromQt(QDate::currentDate().toString("yyyy-MM-dd"));
        ShopPacket packet = MakeShopPacketOfStoredStock(
            ProjectNameOf(path), today, RecordSpecTexts(record, units), record.COM_BINVALS, {});
        WritePacket(packet, arguments->format == "pdf" ? PacketFormat::Pdf : PacketFormat::Csv,
                    QString::fromLocal8Bit(arguments->files[1].c_str()));
    } catch (const std::exception& error) {
        std::cerr << AppName() << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
