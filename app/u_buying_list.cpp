/*
 * Turns a bin specification and its rows into what must be bought. MakeBuyingList tallies the
 * bins, adds sheet pieces in sixty-fourths of an inch to a group for each material, packs each
 * group onto sheets once all its pieces are in and works out its yield, then plans the battens on
 * boards and names those too long for any board. The other functions write the list's lines and
 * its material names.
 */
#include "u_buying_list.h"

#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_stock_layout.h"

#include <cmath>

namespace {

constexpr double EIGHTH = 0.125;

double ValueOf(const std::string& text) {
    return FullFractionToFloat(text);
}

int64_t SixtyFourths(double inches) {
    // Rounds to the nearest 1/64: 12.5 inches gives 800, and 1/3 inch gives floor(21.33 + 0.5) =
    // 21. Zero, negative, NaN or huge values give 0, which AddPieces then drops.
    double rounded = std::floor(inches * 64 + 0.5);
    return rounded > 0 && rounded < 1e9 ? static_cast<int64_t>(rounded) : 0;
}

// "1 sheet", "2 sheets".
std::string Count(size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The group of `material`, added when it is new.
MaterialSheets& GroupOf(std::vector<MaterialSheets>& groups, const std::string& material) {
    // A linear search that keeps groups in the order they were first asked for. A divider material
    // named like the bin material shares its group. The returned reference becomes invalid after a
    // later push_back, so it must not be held across another call.
    for (MaterialSheets& group : groups)
        if (group.material == material)
            return group;
    groups.push_back({material, {}, {}, {}, 0});
    return groups.back();
}

void AddPieces(MaterialSheets& group, const std::string& part, int64_t count, double across,
               double along) {
    SheetSize size{SixtyFourths(across), SixtyFourths(along)};
    // A piece that rounds to nothing on either side, for example from a bin thicker than half its
    // width, is left out without a note.
    if (size.width <= 0 || size.length <= 0)
        return;
    for (int64_t i = 0; i < count; ++i)
        group.pieces.push_back({part, size});
}

void AddBinPieces(MaterialSheets& group, const SpecTexts& spec,
                  const std::vector<TallyRow>& tally) {
    double high = ValueOf(spec.binHigh), deep = ValueOf(spec.binDeep);
    double thick = ValueOf(spec.binThk);
    int64_t bins = 0;
    for (const TallyRow& row : tally)
        bins += row.count;
    // Each bin has two sides. Example, with high 10, deep 12 and thick 0.5: each side is 10 x
    // 11.5, or 640 x 736 steps.
    AddPieces(group, "Side", 2 * bins, high, deep - thick);
    for (const TallyRow& row : tally) {
        double wide = ValueOf(row.width);
        // With the same bin, 8 wide: front 5 x 8, back 10 x 7, base 11 x 7.
        AddPieces(group, "Front", row.count, high * 0.5, wide);
        AddPieces(group, "Back", row.count, high, wide - 2 * thick);
        AddPieces(group, "Base", row.count, deep - 2 * thick, wide - 2 * thick);
    }
}

void AddDividers(MaterialSheets& group, const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    double thick = ValueOf(spec.binThk);
    // With high 10 and thick 0.5, a divider is 10 - 0.5 - 0.125 = 9.375 high; with a width of 8 it
    // is 8 - 1 + 0.5 = 7.5 long.
    double high = ValueOf(spec.binHigh) - thick - EIGHTH;
    for (const TallyRow& row : tally)
        AddPieces(group, "Divider", row.count, high, ValueOf(row.width) - 2 * thick + 0.5);
}

void Pack(MaterialSheets& group, const SheetCutting& cutting) {
    std::vector<SheetSize> sizes;
    for (const SheetPiece& piece : group.pieces)
        sizes.push_back(piece.size);
    // Every sheet is cutting.sheet, so sheetSizes holds one copy of it for each sheet packed.
    group.packing = PackSheets(sizes, cutting);
    group.sheetSizes.assign(group.packing.sheets.size(), cutting.sheet);
    double used = 0;
    for (const auto& sheet : group.packing.sheets)
        for (const PlacedPiece& placed : sheet)
            used += static_cast<double>(placed.width) * static_cast<double>(placed.length);
    double bought = static_cast<double>(group.packing.sheets.size()) *
                    static_cast<double>(cutting.sheet.width) *
                    static_cast<double>(cutting.sheet.length);
    // The yield is the placed area over the bought area, both in square steps; with no sheets it
    // is 0, not a division by zero.
    group.yield = bought > 0 ? used / bought : 0;
}

// "5 @ 5 x 120" without its count: "5 x 120".
std::string SizesOf(const std::string& cutLine) {
    return cutLine.substr(cutLine.find(" @ ") + 3);
}

// "1 Batten (Bin) 1 3/4 x 100 is longer ...", "5 Battens (Wall) 5 x 120 are longer ...".
std::string TooLongText(int64_t count, const std::string& kind, const std::string& sizes) {
    return std::to_string(count) + (count == 1 ? " Batten " : " Battens ") + kind + " " + sizes +
           (count == 1 ? " is" : " are") + " longer than the longest board on sale (" +
           std::to_string(BATTEN_BOARD_INCHES) + ")";
}

// The pieces of `plan` too long for any board, by tally row and then the wall battens,
// each with its sizes as the Cut List writes them.
std::vector<std::string> TooLongBattens(const BattenStockPlan& plan, const SpecTexts& spec,
                                        const BinRows& rows, const std::vector<TallyRow>& tally) {
    std::vector<int64_t> ofRow(tally.size(), 0);
    int64_t ofWall = 0;
    for (size_t index : plan.tooLong) {
        const BattenPiece& piece = plan.pieces[index];
        // Counts each too-long piece against its tally row, or against the wall when piece.wall is
        // set.
        ++(piece.wall ? ofWall : ofRow[piece.tallyRow]);
    }
    std::vector<std::string> texts;
    const CutListing bins = BinBattensList(spec, tally);
    for (size_t r = 0; r < tally.size(); ++r)
        if (ofRow[r] > 0)
            texts.push_back(TooLongText(ofRow[r], "(Bin)", SizesOf(bins.lines.at(r))));
    if (ofWall > 0)
        texts.push_back(
            TooLongText(ofWall, "(Wall)", SizesOf(WallBattensList(spec, rows).lines.at(0))));
    return texts;
}

} // namespace

std::string StockMaterialName(const std::string& thickness, const std::string& material) {
    // Both parts are trimmed, so " 1/2 " and "Pine " give "1/2 Pine", the same key GroupOf and the
    // store use.
    return std::string(TrimBlanks(thickness)) + " " + std::string(TrimBlanks(material));
}

BuyingMaterials MaterialsToBuy(const SpecTexts& spec) {
    BuyingMaterials materials;
    materials.sheets.push_back(StockMaterialName(spec.binThk, spec.binMat));
    // Divider sheets count only when both the divider material and its thickness are filled in,
    // the same test MakeBuyingList uses. Only the batten material is tested for boards.
    if (!TrimBlanks(spec.divMat).empty() && !TrimBlanks(spec.divThk).empty())
        materials.sheets.push_back(StockMaterialName(spec.divThk, spec.divMat));
    if (!TrimBlanks(spec.batMat).empty())
        materials.boards.push_back(StockMaterialName(spec.batThk, spec.batMat));
    return materials;
}

std::string SheetsProofText(const SheetPacking& packing) {
    std::string proof = packing.fewest()
                            ? "the fewest possible"
                            : "at least " + std::to_string(packing.fewestPossible) + " needed";
    // Example output: "at least 3 needed; area bound 2".
    return proof + "; area bound " + std::to_string(packing.areaBound);
}

std::string YieldText(double yield) {
    // lround rounds halves away from zero: 0.835 gives 84%.
    return std::to_string(std::lround(yield * 100)) + "%";
}

std::string SheetsToBuyText(const MaterialSheets& material, const SheetCutting& cutting) {
    const SheetPacking& packing = material.packing;
    return material.material + ": " + Count(packing.sheets.size(), "sheet") + " of " +
           LengthText(cutting.sheet.width) + " x " + LengthText(cutting.sheet.length) +
           " to buy (" + SheetsProofText(packing) + "), yield " + YieldText(material.yield);
}

std::string LargerThanSheetNote(const SheetPacking& packing) {
    if (packing.tooLarge.empty())
        return "";
    // Empty when every piece fits, otherwise for instance "2 pieces larger than a sheet".
    return Count(packing.tooLarge.size(), "piece") + " larger than a sheet";
}

BuyingList MakeBuyingList(const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting) {
    const std::vector<TallyRow> tally = BinsTally(rows);
    BuyingList list;
    list.cutting = cutting;
    // The bin group is created first, so it comes first in sheetGoods.
    AddBinPieces(GroupOf(list.sheetGoods, StockMaterialName(spec.binThk, spec.binMat)), spec,
                 tally);
    if (!TrimBlanks(spec.divMat).empty() && !TrimBlanks(spec.divThk).empty())
        AddDividers(GroupOf(list.sheetGoods, StockMaterialName(spec.divThk, spec.divMat)), spec,
                    tally);
    // Packing waits until every group has all its pieces, so each group is packed exactly once.
    for (MaterialSheets& group : list.sheetGoods)
        Pack(group, cutting);
    if (!TrimBlanks(spec.batMat).empty()) {
        list.battenMaterial = StockMaterialName(spec.batThk, spec.batMat);
        // The batten board is the bin height plus an eighth; battens are planned only when a
        // batten material is named.
        list.battenBoardWidth = CutSizeText(ValueOf(spec.binHigh) + EIGHTH);
        list.battens = PlanBattenStock(tally, WallBattensOf(rows));
        list.tooLongBattens = TooLongBattens(list.battens, spec, rows, tally);
    }
    return list;
}
