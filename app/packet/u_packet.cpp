#include "u_packet.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_length_text.h"
#include "u_sheet_names.h"
#include "u_stock_layout.h"
#include "u_stock_on_hand.h"
#include "u_stock_settings.h"

#include <algorithm>

namespace {

std::string Trimmed(const std::string& text) {
    return std::string(TrimBlanks(text));
}

// A thickness as the plan's measurement fields write it in `units` (MeasurementText), so
// that 0.5 and 1/2 are one thickness; a text that cannot be read stays as typed.
std::string ThicknessText(const std::string& typed, Units units) {
    try {
        return MeasurementText(ReadLength(typed, units), units);
    } catch (const ConvertError&) {
    } catch (const MathError&) {
    }
    return Trimmed(typed);
}

std::string Between(const std::string& text, size_t from, size_t to) {
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

MaterialGroup& GroupOf(std::vector<MaterialGroup>& groups, const std::string& material,
                       const std::string& thickness, Units units) {
    std::string trimmed = Trimmed(material);
    std::string shown = ThicknessText(thickness, units);
    auto same = std::find_if(groups.begin(), groups.end(), [&](const MaterialGroup& group) {
        return group.material == trimmed && group.thickness == shown;
    });
    if (same != groups.end())
        return *same;
    groups.push_back({trimmed, shown, {}, 0});
    return groups.back();
}

void AddLines(MaterialGroup& group, const CutListing& listing) {
    for (const std::string& line : listing.lines) {
        PacketLine split = SplitCutLine(listing.title, line);
        group.pieces += static_cast<int64_t>(ReadDecimal(split.count));
        group.lines.push_back(std::move(split));
    }
}

// A line of stock to buy for each size bought, each with `note`, then one of the stock on
// hand used for each size.
std::vector<PacketLine> StockLines(const std::string& list, const std::string& onHandList,
                                   const MaterialCost& cost, const std::string& note) {
    std::vector<PacketLine> lines;
    for (const StockToBuy& stock : cost.stock) {
        PacketLine line = SplitCutLine(list, std::to_string(stock.count) + " @ " + stock.size);
        line.note = note;
        line.priceCents = stock.priceCents;
        line.costCents = stock.costCents();
        lines.push_back(std::move(line));
    }
    for (const StockToBuy& stock : cost.fromStock) {
        PacketLine line =
            SplitCutLine(onHandList, std::to_string(stock.count) + " @ " + stock.size);
        line.note = "from your stock";
        line.fromStock = true;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The sheets to buy of each material of the buying list, named as the groups name it.
void AddSheetGoods(ShopPacket& packet, const SpecTexts& spec, const BuyingList& buying) {
    packet.sheetCutting = buying.cutting;
    for (const MaterialSheets& layout : buying.sheetGoods) {
        bool ofBins =
            layout.material == StockMaterialOf(spec.binThk, spec.binMat, spec.units).shown;
        const SheetPacking& packing = layout.packing;
        std::string note = "yield " + YieldText(layout.yield) + "; " +
                           PlainProofNote(layout.cost, SheetsProofText(packing));
        for (const std::string& tooLarge : TooLargeTexts(layout))
            note += "; " + tooLarge;
        packet.sheetGoods.push_back({StockLines("Sheet Stock", "Sheet On Hand", layout.cost, note),
                                     Trimmed(ofBins ? spec.binMat : spec.divMat),
                                     ThicknessText(ofBins ? spec.binThk : spec.divThk, spec.units),
                                     layout});
    }
}

std::string MaterialText(const std::string& thickness, const std::string& material) {
    if (TrimBlanks(material).empty())
        return "none";
    return Trimmed(thickness) + " " + Trimmed(material);
}

std::vector<std::string> SpecLines(const SpecTexts& spec) {
    return {
        "Height: " + Trimmed(spec.binHigh),
        "Depth: " + Trimmed(spec.binDeep),
        "Bins: " + MaterialText(spec.binThk, spec.binMat),
        "Dividers: " + MaterialText(spec.divThk, spec.divMat),
        "Battens: " + MaterialText(spec.batThk, spec.batMat),
    };
}

} // namespace

PacketLine SplitCutLine(const std::string& list, const std::string& line) {
    PacketLine split{list, "", "", "", ""};
    size_t at = line.find(" @ ");
    size_t by = line.find(" x ", at == std::string::npos ? 0 : at + 3);
    if (at == std::string::npos || by == std::string::npos)
        throw ConvertError("\"" + line + "\" is not a cutting-list line");
    size_t plus = line.find(" + ", by + 3);
    split.count = line.substr(0, at);
    split.first = Between(line, at + 3, by);
    split.second = Between(line, by + 3, plus);
    if (plus != std::string::npos)
        split.note = line.substr(plus + 3);
    return split;
}

std::string PlainProofNote(const MaterialCost& cost, const std::string& fewest) {
    return cost.priced ? CostProofText(cost, PriceText) : fewest;
}

ShopPacket MakeShopPacket(const std::string& project, const std::string& date,
                          const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting,
                          const StockOnSale& onSale) {
    ShopPacket packet;
    packet.project = project;
    packet.date = date;
    packet.units = spec.units;
    packet.specLines = SpecLines(spec);
    packet.tally = BinsTally(rows, spec.units);
    const std::vector<TallyRow>& tally = packet.tally;

    // The lists in the window's order, each with the material it is cut from.
    for (const CutListing& listing : {SidesList(spec, tally), FrontsList(spec, tally),
                                      BacksList(spec, tally), BasesList(spec, tally)})
        AddLines(GroupOf(packet.groups, spec.binMat, spec.binThk, spec.units), listing);
    if (CutListing dividers = DividersList(spec, tally); !dividers.lines.empty())
        AddLines(GroupOf(packet.groups, spec.divMat, spec.divThk, spec.units), dividers);
    for (const CutListing& listing : {WallBattensList(spec, rows), BinBattensList(spec, tally)})
        if (!listing.lines.empty())
            AddLines(GroupOf(packet.groups, spec.batMat, spec.batThk, spec.units), listing);

    // The buying list plans the batten boards and the sheets; the packet takes both.
    packet.buying = MakeBuyingListWithin(spec, rows, cutting, onSale, PACKET_SEARCH_WAIT);
    const BuyingList& buying = packet.buying;
    if (!buying.battenMaterial.empty()) {
        packet.stockLines = StockLines("Batten Stock", "Batten On Hand", buying.battenCost, "");
        packet.stockMaterial = Trimmed(spec.batMat);
        packet.stockThickness = ThicknessText(spec.batThk, spec.units);
        packet.stockPlan = buying.battens;
        packet.tooLongBattens = buying.tooLongBattens;
    }
    packet.elevation =
        MakeWallElevation(rows, ReadLength(spec.binHigh, spec.units).InInches(), spec.units);
    AddSheetGoods(packet, spec, buying);
    return packet;
}

ShopPacket MakeShopPacketOfStoredStock(const std::string& project, const std::string& date,
                                       const SpecTexts& spec, const BinRows& rows) {
    StockSettings stock = LoadStockSettings(spec.units);
    SheetCutting cutting = CuttingOf(stock, spec.units);
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale = LoadStockOnSale(stock, materials.sheets, materials.boards, spec.units);
    AddStockOnHand(onSale, materials.sheets, materials.boards, spec.units);
    if (!onSale.notes.empty())
        throw ConvertError(onSale.notes.front());
    return MakeShopPacket(project, date, spec, rows, cutting, onSale);
}

SpecTexts RecordSpecTexts(const COM_BINREC& record, Units units) {
    auto shown = [units](const auto& field) { return MeasurementShown(field.text(), units); };
    SpecTexts spec;
    spec.binHigh = shown(record.COM_BINHIGH);
    spec.binDeep = shown(record.COM_BINDEEP);
    spec.binMat = record.COM_BINMAT.text();
    spec.binThk = shown(record.COM_BINTHK);
    spec.divMat = record.COM_DIVMAT.text();
    spec.divThk = shown(record.COM_DIVTHK);
    spec.batMat = record.COM_BATMAT.text();
    spec.batThk = shown(record.COM_BATTHK);
    spec.storedBinHigh = spec.binHigh;
    spec.units = units;
    return spec;
}
