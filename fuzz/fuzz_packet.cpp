// A project file turned into a shop packet, as the export command does it: any file
// either makes a packet or raises one of the program's own errors. A packet's sheet and
// board layouts pass the layout check, its counts are the layouts' counts, and its CSV
// reads back as one row for each line, as many cells as the header names, each text cell
// the line's text and each size in decimal inches where the size is tape text.
//
// The input is the project file; its bytes after the first record, when there are any,
// hold the Stock settings: sheet width, sheet length, kerf and "1" when pieces may turn,
// parted by zero bytes. The record's padding, which carries no information, chooses the
// units: an odd first byte of it gives millimetres.

#include "_common.h"
#include "fuzz_input.h"
#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_allowances.h"
#include "u_length_text.h"
#include "u_packet.h"
#include "u_packet_csv.h"
#include "u_packet_source.h"
#include "u_stock_check.h"
#include "u_stock_layout.h"
#include "u_stock_settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The project file the input is written to, removed when the run ends.
class ProjectFile {
public:
    ProjectFile()
        : path_(fs::temp_directory_path() /
                ("fuzz_packet_" + std::to_string(std::random_device()()) + ".dat")) {}
    ~ProjectFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }

    std::string Write(const uint8_t* data, size_t size) {
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_.string();
    }

private:
    fs::path path_;
};

std::optional<SheetCutting> StockCutting(const uint8_t* data, size_t size, Units units) {
    if (size <= COM_RECSIZE)
        return CuttingOf(DefaultStockSettings(units), units);
    std::vector<std::string> fields = InputFields(data + COM_RECSIZE, size - COM_RECSIZE);
    try {
        return CuttingOf({FieldOrEmpty(fields, 0), FieldOrEmpty(fields, 1), FieldOrEmpty(fields, 2),
                          FieldOrEmpty(fields, 3) == "1"},
                         units);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

// The rows of RFC 4180 text whose rows end in CR LF, each split into its fields.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row(1);
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            if (c != '"')
                row.back() += c;
            else if (i + 1 < csv.size() && csv[i + 1] == '"')
                row.back() += csv[++i];
            else
                quoted = false;
        } else if (c == '"') {
            FUZZ_CHECK(row.back().empty());
            quoted = true;
        } else if (c == ',') {
            row.emplace_back();
        } else if (c == '\r') {
            FUZZ_CHECK(i + 1 < csv.size() && csv[i + 1] == '\n');
            ++i;
            rows.push_back(std::move(row));
            row.assign(1, "");
        } else {
            FUZZ_CHECK(c != '\n');
            row.back() += c;
        }
    }
    FUZZ_CHECK(!quoted);
    FUZZ_CHECK(row.size() == 1 && row.front().empty()); // the last row ended
    return rows;
}

// A size written in `units` and its decimal cells: the size as written, in inches to six
// decimals and in millimetres to one.
void CheckDecimals(Length size, const std::string& inches, const std::string& millimetres,
                   Units units) {
    FUZZ_CHECK(!inches.empty() && !millimetres.empty());
    double sizeInches = size.OnGrid(units).InInches();
    double value = std::strtod(inches.c_str(), nullptr);
    FUZZ_CHECK(std::fabs(value - sizeInches) <= 5e-7 * std::max(1.0, std::fabs(sizeInches)));
    double mm = std::strtod(millimetres.c_str(), nullptr);
    FUZZ_CHECK(std::fabs(mm - sizeInches * 25.4) <= 0.05 + 1e-9 * std::fabs(mm));
}

// Whether a CSV cell reads back as `text`: as it is, or after the apostrophe that keeps
// text beginning as a formula does from being taken for one.
bool ReadsBackAs(const std::string& cell, const std::string& text) {
    bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    return cell == text || (formula && cell == "'" + text);
}

// A row of the CSV with its cells found by the header's names.
class CsvRow {
public:
    CsvRow(const std::vector<std::string>& header, const std::vector<std::string>& cells)
        : header_(header), cells_(cells) {
        FUZZ_CHECK(cells.size() == header.size());
    }

    const std::string& operator[](std::string_view name) const {
        auto column = std::find(header_.begin(), header_.end(), name);
        FUZZ_CHECK(column != header_.end());
        return cells_[static_cast<size_t>(column - header_.begin())];
    }

private:
    const std::vector<std::string>& header_;
    const std::vector<std::string>& cells_;
};

void CheckCsv(const ShopPacket& packet) {
    std::vector<const PacketLine*> lines;
    for (const MaterialGroup& group : packet.groups)
        for (const PacketLine& line : group.lines)
            lines.push_back(&line);
    for (const PacketLine& line : packet.stockLines)
        lines.push_back(&line);
    for (const PacketSheets& sheets : packet.sheetGoods)
        for (const PacketLine& line : sheets.lines)
            lines.push_back(&line);

    // The header, a row for each line, the cuts and offcuts of the boards and sheets, each
    // with its board's or sheet's number in a column of its own and nothing but a count of
    // pieces in Count, and the total cost.
    std::vector<std::vector<std::string>> rows = CsvRows(PacketCsv(packet));
    FUZZ_CHECK(rows.size() >= lines.size() + 2);
    for (size_t i = lines.size() + 1; i + 1 < rows.size(); ++i) {
        CsvRow row(rows.front(), rows[i]);
        const std::string& list = row["List"];
        bool board = list == "Board Cut" || list == "Board Offcut";
        FUZZ_CHECK(board || list == "Sheet Cut" || list == "Sheet Offcut");
        FUZZ_CHECK(!row[board ? "Board" : "Sheet"].empty() &&
                   row[board ? "Sheet" : "Board"].empty());
        FUZZ_CHECK(std::all_of(row["Count"].begin(), row["Count"].end(),
                               [](char c) { return c >= '0' && c <= '9'; }));
    }
    FUZZ_CHECK(CsvRow(rows.front(), rows.back())["List"] == "Total Cost");
    for (size_t i = 0; i < lines.size(); ++i) {
        CsvRow row(rows.front(), rows[i + 1]);
        FUZZ_CHECK(ReadsBackAs(row["List"], lines[i]->list));
        const std::optional<int64_t>& count = lines[i]->count;
        FUZZ_CHECK(ReadsBackAs(row["Count"], count ? std::to_string(*count) : ""));
        FUZZ_CHECK(ReadsBackAs(row["First size"], LengthText(lines[i]->first, packet.units)));
        FUZZ_CHECK(ReadsBackAs(row["Second size"], LengthText(lines[i]->second, packet.units)));
        CheckDecimals(lines[i]->first, row["First size (in)"], row["First size (mm)"],
                      packet.units);
        CheckDecimals(lines[i]->second, row["Second size (in)"], row["Second size (mm)"],
                      packet.units);
    }
}

void CheckLayouts(const ShopPacket& packet) {
    for (const PacketSheets& sheets : packet.sheetGoods) {
        const SheetPacking& packing = sheets.layout.packing;
        std::vector<SheetSize> pieces;
        for (const SheetPiece& piece : sheets.layout.pieces)
            pieces.push_back(piece.size);
        FUZZ_CHECK(
            LayoutFaults(pieces, packing.sheets, packet.sheetCutting, packing.tooLarge).empty());
        int64_t bought = 0;
        for (const PacketLine& line : sheets.lines)
            bought += line.count.value_or(0);
        FUZZ_CHECK(bought == static_cast<int64_t>(packing.sheets.size()));
    }

    const BattenStockPlan& plan = packet.stockPlan;
    std::vector<int64_t> lengths;
    std::vector<SheetSize> boardPieces;
    for (const BattenPiece& piece : plan.pieces) {
        lengths.push_back(piece.steps);
        boardPieces.push_back({1, piece.steps});
    }
    const Units units = packet.units;
    SheetCutting boards{{1, AllowancesOf(units).board.InSteps(units)}, 0, false};
    FUZZ_CHECK(LayoutFaults(boardPieces, BoardLayout(plan.boards, lengths, 1), boards, plan.tooLong)
                   .empty());
    FUZZ_CHECK(plan.boardsBound <= static_cast<int64_t>(plan.boards.size()));
    for (const BoardCut& cut : BoardCuts(plan, units)) {
        // Each piece at its own length with a kerf after it, then the offcut.
        int64_t used = 0;
        for (const BoardPiece& piece : cut.pieces)
            used += piece.length + cut.kerf;
        FUZZ_CHECK(cut.offcut >= 0 && used + cut.offcut == cut.boardSteps);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ProjectFile file;
    std::string path = file.Write(data, size);
    COM_BINREC record;
    try {
        record = ReadProjectRecord(path);
    } catch (const InOutError&) {
        FUZZ_CHECK(size < COM_RECSIZE);
        return 0;
    }
    constexpr size_t kPadding = 518;
    Units units = data[kPadding] % 2 == 1 ? Units::Millimetres : Units::Inches;
    std::optional<SheetCutting> cutting = StockCutting(data, size, units);
    if (!cutting)
        return 0;

    ShopPacket packet;
    try {
        packet = MakeShopPacket("Fuzz", "2026-03-01", RecordSpecTexts(record, units),
                                record.COM_BINVALS, *cutting);
    } catch (const ConvertError&) {
        return 0;
    } catch (const MathError&) {
        return 0;
    }
    CheckLayouts(packet);
    CheckCsv(packet);
    return 0;
}
