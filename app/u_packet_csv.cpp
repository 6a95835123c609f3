/*
 * Writes the shop packet as CSV rows under a twelve-column header. The rows come in this order:
 * the cut pieces by material group, the batten stock lines with a shared note, the sheet stock
 * lines, a row for each batten board's cuts, each sheet's cut steps and totals, and a final total
 * cost row. Every field passes through CsvField, so text that looks like a formula gets an
 * apostrophe, and fields holding separators are quoted.
 */
#include "u_packet_csv.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_sheet_cuts.h"
#include "u_stock_layout.h"
#include "u_stock_on_sale.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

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

std::string CsvRow(const PacketLine& line, const std::string& material,
                   const std::string& thickness, const std::string& note) {
    // The fields follow the header's order. Each size appears twice, as typed and through
    // DecimalInches, which leaves the cell empty when the text cannot be read as tape text.
    return CsvRow({line.list, line.count, line.first, line.second, DecimalInches(line.first),
                   DecimalInches(line.second), material, thickness, DecimalInches(thickness), note,
                   PlainMoney(line.priceCents), PlainMoney(line.costCents)});
}

std::string CsvRow(const PacketLine& line, const std::string& material,
                   const std::string& thickness) {
    // The four-argument form exists so that the stock lines can replace their own note with
    // StockNote.
    return CsvRow(line, material, thickness, line.note);
}

// The batten stock's note: whether fewer boards (or cheaper ones) are ruled out, then the
// battens too long for any board.
std::string StockNote(const ShopPacket& packet) {
    // The too-long battens are joined after the proof note with "; ", with no separator in front
    // when the proof note is empty.
    std::string note = PlainProofNote(packet.buying.battenCost, FewestBoardsNote(packet.stockPlan));
    for (const std::string& tooLong : packet.tooLongBattens)
        note += (note.empty() ? "" : "; ") + tooLong;
    return note;
}

// The cuts of each batten board in order, a row for each board.
std::string BoardCutRows(const ShopPacket& packet) {
    std::string rows;
    std::vector<BoardCut> cuts = BoardCuts(packet.stockPlan);
    for (size_t b = 0; b < cuts.size(); ++b) {
        // Boards are numbered from 1. The first size is the board width as the Buying List gives
        // it, and the second is the board's own length as tape text.
        PacketLine board{"Board Cut", std::to_string(b + 1), packet.buying.battenBoardWidth,
                         LengthText(cuts[b].board64ths), BoardCutText(cuts[b])};
        rows += CsvRow(board, packet.stockMaterial, packet.stockThickness);
    }
    return rows;
}

// The cut sequence of each sheet of one material: a row for each step and one for the
// sheet's totals, each with the sheet's number and size.
std::string SheetCutRows(const PacketSheets& sheets, const SheetCutting& cutting) {
    const MaterialSheets& layout = sheets.layout;
    std::string rows;
    for (size_t s = 0; s < layout.packing.sheets.size(); ++s) {
        // The size of each packed sheet sits at the same index. at() throws std::out_of_range if
        // there are fewer sizes than packed sheets.
        const SheetSize& size = layout.sheetSizes.at(s);
        PacketLine sheet{"Sheet Cut", std::to_string(s + 1), LengthText(size.width),
                         LengthText(size.length), ""};
        SheetCuts cuts =
            SheetCutSequence(size, layout.packing.sheets[s], cutting.kerf, cutting.edgeTrim);
        for (size_t i = 0; i < cuts.steps.size(); ++i)
            rows += CsvRow(sheet, sheets.material, sheets.thickness,
                           SheetCutStepText(i + 1, cuts.steps[i], layout.pieces, {}));
        rows += CsvRow(sheet, sheets.material, sheets.thickness,
                       SheetCutTotalsText(cuts.cuts, cuts.length));
    }
    return rows;
}

// The last row: the cost of all the stock with a price.
std::string TotalCostRow(const TotalCost& total) {
    // Twelve fields keep the row aligned with the header: index 9 is Note and the last field is
    // Cost. When nothing has a price, both cells stay empty.
    std::vector<std::string> fields(12);
    fields.front() = "Total Cost";
    fields[9] = total.any && !total.complete ? "stock without a price not counted" : "";
    fields.back() = total.any ? PriceText(total.cents) : "";
    return CsvRow(fields);
}

// Text that a spreadsheet would take for a formula gets an apostrophe before it.
std::string AsText(const std::string& text) {
    // For example, "=SUM(A1)" becomes "'=SUM(A1)", while "-0.5" is kept as it is because
    // IsDecimalText accepts it.
    bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    return formula && !IsDecimalText(text) ? "'" + text : text;
}

} // namespace

std::string CsvField(const std::string& cell) {
    // The apostrophe is added before quoting, so the quote check sees the final text.
    std::string text = AsText(cell);
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // Each quote is doubled, so a"b is written as "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string DecimalInches(const std::string& tape) {
    std::string_view text = TrimBlanks(tape);
    // The sign is removed before FullFractionToFloat and put back afterwards. For example, "-1/2"
    // is read as 1/2 = 0.5 and printed as "-0.500000".
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    double value = 0;
    try {
        value = FullFractionToFloat(text);
    } catch (const ConvertError&) {
        return "";
    } catch (const MathError&) {
        return "";
    }
    // 64 chars hold any fixed value with six decimals that tape text could reasonably give. If
    // to_chars still runs out of room, it reports an error and the cell is left empty.
    std::array<char, 64> buffer{};
    auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                 negative ? -value : value, std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return "";
    std::string decimal(buffer.data(), written.ptr);
    // Trailing zeros and then a bare point are stripped, so "-0.500000" becomes "-0.5" and
    // "6.000000" becomes "6".
    decimal.erase(decimal.find_last_not_of('0') + 1);
    if (decimal.back() == '.')
        decimal.pop_back();
    // A negative value that prints as zero, such as "-0", ends up as "-0" after the stripping and
    // is written as "0".
    return decimal == "-0" ? "0" : decimal;
}

std::string PacketCsv(const ShopPacket& packet) {
    std::string csv =
        CsvRow({"List", "Count", "First size", "Second size", "First size (in)", "Second size (in)",
                "Material", "Thickness", "Thickness (in)", "Note", "Price", "Cost"});
    for (const MaterialGroup& group : packet.groups)
        for (const PacketLine& line : group.lines)
            csv += CsvRow(line, group.material, group.thickness);
    // Every stock line carries the same StockNote in place of its own note.
    for (const PacketLine& line : packet.stockLines)
        csv += CsvRow(line, packet.stockMaterial, packet.stockThickness, StockNote(packet));
    for (const PacketSheets& sheets : packet.sheetGoods)
        for (const PacketLine& line : sheets.lines)
            csv += CsvRow(line, sheets.material, sheets.thickness);
    // The cut rows follow all the list rows, so the lists stay together at the top.
    csv += BoardCutRows(packet);
    for (const PacketSheets& sheets : packet.sheetGoods)
        csv += SheetCutRows(sheets, packet.sheetCutting);
    return csv + TotalCostRow(ListCost(packet.buying));
}
