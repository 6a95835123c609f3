/*
 * Builds the shop packet of one project from the spec texts and the bins' rows. MakeShopPacket
 * reads the plan once and groups its parts by material and shown thickness. It then takes the
 * batten boards and the sheets from the buying list, searched for up to `wait` or until `stop`,
 * and adds the wall elevation. MakeShopPacketOfStoredStock first loads the stored settings, the
 * offers and the stock on hand, and throws on the first stock note. RecordSpecTexts builds the
 * spec texts from a record, for use without the window.
 */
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

// Groups match on trimmed name and shown thickness text, so "0.5" and "1/2" of one material share
// a group. The returned reference is used before the next call, since push_back may move the
// groups.
MaterialGroup& GroupOf(std::vector<MaterialGroup>& groups, const PlanMaterial& material,
                       Units units) {
    std::string trimmed = Trimmed(material.name);
    ThicknessShown shown = ThicknessOf(material.thickness, units);
    auto same = std::find_if(groups.begin(), groups.end(), [&](const MaterialGroup& group) {
        return group.material == trimmed && group.thickness.text == shown.text;
    });
    if (same != groups.end())
        return *same;
    groups.push_back({trimmed, shown, {}, 0});
    return groups.back();
}

// A line of stock to buy for each size bought, each with `note`, then one of the stock on
// hand used for each size.
std::vector<PacketLine> StockLines(const std::string& list, const std::string& onHandList,
                                   const MaterialCost& cost, const std::string& note) {
    std::vector<PacketLine> lines;
    // Bought lines carry price and cost; on-hand lines have neither, and are flagged fromStock.
    for (const StockToBuy& stock : cost.stock)
        lines.push_back({list, stock.count, stock.across, stock.along, note, stock.priceCents,
                         stock.costCents()});
    for (const StockToBuy& stock : cost.fromStock)
        lines.push_back({onHandList, stock.count, stock.across, stock.along, "from your stock",
                         std::nullopt, std::nullopt, true});
    return lines;
}

// The sheets to buy of each material of the buying list, named as the groups name it.
void AddSheetGoods(ShopPacket& packet, const SpecTexts& spec, const BuyingList& buying) {
    packet.sheetCutting = buying.cutting;
    for (const MaterialSheets& layout : buying.sheetGoods) {
        // A layout whose material matches the bins' stock material is taken as bins; any other is
        // taken as dividers.
        bool ofBins =
            layout.material == StockMaterialOf(spec.binThk, spec.binMat, spec.units).shown;
        const SheetPacking& packing = layout.packing;
        std::string note = "yield " + YieldText(layout.yield) + "; " +
                           PlainProofNote(layout.cost, SheetsProofText(packing));
        for (const std::string& tooLarge : TooLargeTexts(layout))
            note += "; " + tooLarge;
        packet.sheetGoods.push_back({StockLines("Sheet Stock", "Sheet On Hand", layout.cost, note),
                                     Trimmed(ofBins ? spec.binMat : spec.divMat),
                                     ThicknessOf(ofBins ? spec.binThk : spec.divThk, spec.units),
                                     layout});
    }
}

std::string MaterialText(const std::string& thickness, const std::string& material) {
    // A blank material reads "none" and drops its thickness.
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

ThicknessShown ThicknessOf(const std::string& typed, Units units) {
    // Only ConvertError and MathError fall back to the trimmed typed text without a length; other
    // exceptions propagate.
    try {
        Length thickness = ReadLength(typed, units);
        return {MeasurementText(thickness, units), thickness.OnGrid(units)};
    } catch (const ConvertError&) {
    } catch (const MathError&) {
    }
    return {Trimmed(typed), std::nullopt};
}

std::string PlainProofNote(const MaterialCost& cost, const std::string& fewest) {
    // With prices, the proof compares costs through PriceText; without them, it is the caller's
    // fewest-pieces text.
    return cost.priced ? CostProofText(cost, PriceText) : fewest;
}

ShopPacket MakeShopPacket(const std::string& project, const std::string& date,
                          const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting,
                          const StockOnSale& onSale, std::stop_token stop,
                          std::chrono::milliseconds wait) {
    ShopPacket packet;
    packet.project = project;
    packet.date = date;
    packet.units = spec.units;
    packet.specLines = SpecLines(spec);
    packet.tally = BinsTally(rows, spec.units);

    // The parts in the window's order, each with the material it is cut from.
    const Plan plan = ReadPlan(spec, rows);
    // Groups appear in the order their materials first occur among the parts, so the bin material
    // comes first; within a group, lines keep the parts' order.
    for (const Part& part : Parts(plan)) {
        MaterialGroup& group = GroupOf(packet.groups, MaterialOf(plan, part.material), spec.units);
        group.pieces += part.count;
        group.lines.push_back({PartListTitle(part.list), part.count, part.first, part.second});
    }

    // The buying list plans the batten boards and the sheets; the packet takes both.
    packet.buying = MakeBuyingListWithin(spec, rows, cutting, onSale, wait, stop);
    const BuyingList& buying = packet.buying;
    // The batten fields are filled only when the buying list has a batten material; otherwise they
    // keep their empty defaults.
    if (!buying.battenMaterial.empty()) {
        packet.stockLines = StockLines("Batten Stock", "Batten On Hand", buying.battenCost, "");
        packet.stockMaterial = Trimmed(spec.batMat);
        packet.stockThickness = ThicknessOf(spec.batThk, spec.units);
        packet.stockPlan = buying.battens;
        packet.tooLongBattens = buying.tooLongBattens;
    }
    packet.elevation = MakeWallElevation(rows, plan.binHigh.InInches(), spec.units);
    AddSheetGoods(packet, spec, buying);
    return packet;
}

ShopPacket MakeShopPacketOfStoredStock(const std::string& project, const std::string& date,
                                       const SpecTexts& spec, const BinRows& rows,
                                       std::stop_token stop) {
    // Each step uses the one before it: the settings give the cutting, the materials pick the
    // offers, and the stock on hand is added to those offers.
    StockSettings stock = LoadStockSettings(spec.units);
    SheetCutting cutting = CuttingOf(stock, spec.units);
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale = LoadStockOnSale(stock, materials.sheets, materials.boards, spec.units);
    AddStockOnHand(onSale, materials.sheets, materials.boards, spec.units);
    // Only the first note is raised; the default search wait applies.
    if (!onSale.notes.empty())
        throw ConvertError(onSale.notes.front());
    return MakeShopPacket(project, date, spec, rows, cutting, onSale, stop);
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
    // The record's height is the stored one, so the two fields hold the same text.
    spec.storedBinHigh = spec.binHigh;
    spec.units = units;
    return spec;
}
