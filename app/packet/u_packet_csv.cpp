#include "u_packet_csv.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_length_text.h"
#include "u_sheet_cuts.h"
#include "u_sheet_names.h"
#include "u_stock_layout.h"
#include "u_stock_on_sale.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Columns added later come last, so that the columns before them stay where they were:
// the millimetre sizes, then the number of the sheet or board that a cut row is of, and
// the operation of a step at the saw.
const std::vector<std::string> HEADER{"List",
                                      "Count",
                                      "First size",
                                      "Second size",
                                      "First size (in)",
                                      "Second size (in)",
                                      "Material",
                                      "Thickness",
                                      "Thickness (in)",
                                      "Note",
                                      "Price",
                                      "Cost",
                                      "First size (mm)",
                                      "Second size (mm)",
                                      "Thickness (mm)",
                                      "Sheet",
                                      "Board",
                                      "Operation"};

// The columns of a cut row: its sheet's or its board's number, and its operation.
struct CutColumns {
    std::string sheet, board, operation;
};

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (const std::string& field : fields)
        row += (row.empty() ? "" : ",") + CsvField(field);
    return row + "\r\n";
}

// Cents as a plain number, "" for none.
std::string PlainMoney(const std::optional<int64_t>& cents) {
    return cents ? PriceText(*cents) : "";
}

// A size on the grid of `units` as decimal inches, "" for none.
std::string DecimalInchesOf(const std::optional<Length>& size, Units units) {
    return size ? DecimalInches(size->OnGrid(units)) : "";
}

std::string DecimalMillimetresOf(const std::optional<Length>& size, Units units) {
    return size ? DecimalMillimetres(size->OnGrid(units)) : "";
}

// The sizes' texts in `units`, then as decimal inches, the material and the rest, and last
// the sizes as decimal millimetres.
std::string CsvRow(const PacketLine& line, const std::string& material,
                   const ThicknessShown& thickness, const std::string& note, Units units,
                   const CutColumns& cut = {}) {
    return CsvRow(
        {line.list, line.count ? std::to_string(*line.count) : "", LengthText(line.first, units),
         LengthText(line.second, units), DecimalInchesOf(line.first, units),
         DecimalInchesOf(line.second, units), material, thickness.text,
         DecimalInchesOf(thickness.length, units), note, PlainMoney(line.priceCents),
         PlainMoney(line.costCents), DecimalMillimetresOf(line.first, units),
         DecimalMillimetresOf(line.second, units), DecimalMillimetresOf(thickness.length, units),
         cut.sheet, cut.board, cut.operation});
}

std::string CsvRow(const PacketLine& line, const std::string& material,
                   const ThicknessShown& thickness, Units units) {
    return CsvRow(line, material, thickness, line.note, units);
}

// The batten stock's note: whether fewer boards (or cheaper ones) are ruled out, then the
// battens too long for any board.
std::string StockNote(const ShopPacket& packet) {
    std::string note = PlainProofNote(packet.buying.battenCost, FewestBoardsNote(packet.stockPlan));
    for (const std::string& tooLong : packet.tooLongBattens)
        note += (note.empty() ? "" : "; ") + tooLong;
    return note;
}

// A row for each kind of piece that nothing on sale holds, with its count and sizes; its
// note names it.
std::string OversizeRows(const std::vector<OversizePieces>& oversize, const std::string& material,
                         const ThicknessShown& thickness, Units units) {
    std::string rows;
    for (const OversizePieces& pieces : oversize) {
        PacketLine line{"Oversize", pieces.count, pieces.first, pieces.second, pieces.text, {}, {}};
        rows += CsvRow(line, material, thickness, units);
    }
    return rows;
}

// The cuts of each batten board in order, a row for each board with the count of its
// pieces, and a row for its offcut when it is worth keeping.
std::string BoardCutRows(const ShopPacket& packet) {
    std::string rows;
    std::vector<BoardCut> cuts =
        BoardCuts(packet.stockPlan, packet.units, packet.sheetCutting.keepBoard);
    for (size_t b = 0; b < cuts.size(); ++b) {
        const CutColumns columns{"", std::to_string(b + 1), ""};
        PacketLine board{"Board Cut",
                         static_cast<int64_t>(cuts[b].pieces.size()),
                         packet.buying.battenBoardWidth,
                         Length::OfSteps(cuts[b].boardSteps, packet.units),
                         BoardCutText(cuts[b]),
                         {},
                         {}};
        rows += CsvRow(board, packet.stockMaterial, packet.stockThickness, board.note, packet.units,
                       columns);
        if (cuts[b].offcutKept) {
            PacketLine offcut{"Board Offcut",
                              std::nullopt,
                              packet.buying.battenBoardWidth,
                              Length::OfSteps(cuts[b].offcut, packet.units),
                              "keep",
                              {},
                              {}};
            rows += CsvRow(offcut, packet.stockMaterial, packet.stockThickness, offcut.note,
                           packet.units, columns);
        }
    }
    return rows;
}

// The cut sequence of each sheet of one material: a row for each line under the sheet (a
// step, with the count of the pieces it frees and its operation, or the heading of steps
// at one setting), one for the sheet's totals, and one for each offcut worth keeping;
// each with the sheet's number and size.
std::string SheetCutRows(const PacketSheets& sheets, const SheetCutting& cutting, Units units) {
    const MaterialSheets& layout = sheets.layout;
    std::string rows;
    for (size_t s = 0; s < layout.packing.sheets.size(); ++s) {
        const SheetSize& size = layout.sheetSizes.at(s);
        const std::string number = std::to_string(s + 1);
        PacketLine sheet{"Sheet Cut",
                         std::nullopt,
                         Length::OfSteps(size.width, units),
                         Length::OfSteps(size.length, units),
                         "",
                         {},
                         {}};
        SheetCuts cuts = SheetCutSequence(size, layout.packing.sheets[s], cutting);
        for (const SheetCutLine& line : SheetCutLines(cuts, layout.pieces, {}, units)) {
            PacketLine step = sheet;
            if (line.number > 0)
                step.count = static_cast<int64_t>(cuts.steps[line.number - 1].frees.size());
            rows += CsvRow(step, sheets.material, sheets.thickness, line.text, units,
                           {number, "", SawOperationName(line.operation)});
        }
        rows += CsvRow(sheet, sheets.material, sheets.thickness,
                       SheetCutTotalsText(cuts.cuts, cuts.length, units, cuts.settings), units,
                       {number, "", ""});
        for (const SheetOffcut& offcut : OffcutsKept(cuts, cutting.keepSheet)) {
            PacketLine kept{"Sheet Offcut",
                            std::nullopt,
                            Length::OfSteps(offcut.width, units),
                            Length::OfSteps(offcut.length, units),
                            "keep",
                            {},
                            {}};
            rows +=
                CsvRow(kept, sheets.material, sheets.thickness, kept.note, units, {number, "", ""});
        }
    }
    return rows;
}

// The last row: the cost of all the stock with a price.
std::string TotalCostRow(const TotalCost& total) {
    std::vector<std::string> fields(HEADER.size());
    fields.front() = "Total Cost";
    fields[9] = total.any && !total.complete ? "stock without a price not counted" : "";
    fields[11] = total.any ? PriceText(total.cents) : "";
    return CsvRow(fields);
}

// Text that a spreadsheet would take for a formula gets an apostrophe before it.
std::string AsText(const std::string& text) {
    bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    return formula && !IsDecimalText(text) ? "'" + text : text;
}

} // namespace

std::string CsvField(const std::string& cell) {
    std::string text = AsText(cell);
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string DecimalInches(Length size) {
    std::array<char, 64> buffer{};
    auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), size.InInches(),
                                 std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return "";
    std::string decimal(buffer.data(), written.ptr);
    decimal.erase(decimal.find_last_not_of('0') + 1);
    if (decimal.back() == '.')
        decimal.pop_back();
    return decimal == "-0" ? "0" : decimal;
}

std::string DecimalMillimetres(Length size) {
    return LengthText(size, Units::Millimetres);
}

std::string PacketCsv(const ShopPacket& packet) {
    const Units units = packet.units;
    std::string csv = CsvRow(HEADER);
    for (const MaterialGroup& group : packet.groups)
        for (const PacketLine& line : group.lines)
            csv += CsvRow(line, group.material, group.thickness, units);
    for (const PacketLine& line : packet.stockLines)
        csv += CsvRow(line, packet.stockMaterial, packet.stockThickness,
                      line.fromStock ? line.note : StockNote(packet), units);
    csv += OversizeRows(packet.buying.oversizeBattens, packet.stockMaterial, packet.stockThickness,
                        units);
    for (const PacketSheets& sheets : packet.sheetGoods) {
        for (const PacketLine& line : sheets.lines)
            csv += CsvRow(line, sheets.material, sheets.thickness, units);
        csv +=
            OversizeRows(TooLargePieces(sheets.layout), sheets.material, sheets.thickness, units);
    }
    csv += BoardCutRows(packet);
    for (const PacketSheets& sheets : packet.sheetGoods)
        csv += SheetCutRows(sheets, packet.sheetCutting, units);
    return csv + TotalCostRow(ListCost(packet.buying));
}
