#include "u_buying_list.h"

#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_allowances.h"
#include "u_length_text.h"
#include "u_sheet_mix.h"
#include "u_stock_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// The inches of a measurement text of the plan, a number in `units` unless it has a mark.
double ValueOf(const std::string& text, Units units) {
    return ReadLength(text, units).InInches();
}

// Inches in the nearest whole steps of `units` (halves upward); 0 for a size of zero or less
// and one too large to cut.
int64_t Steps(double inches, Units units) {
    const double perInch = static_cast<double>(Length::PER_INCH) / Length::StepUnits(units);
    double rounded = std::floor(inches * perInch + 0.5);
    return rounded > 0 && rounded < 1e9 ? static_cast<int64_t>(rounded) : 0;
}

// "1 sheet", "2 sheets".
std::string Count(size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The group of `material`, in `units`, added when it is new.
MaterialSheets& GroupOf(std::vector<MaterialSheets>& groups, const std::string& material,
                        Units units) {
    for (MaterialSheets& group : groups)
        if (group.material == material)
            return group;
    MaterialSheets group;
    group.material = material;
    group.units = units;
    groups.push_back(std::move(group));
    return groups.back();
}

void AddPieces(MaterialSheets& group, const std::string& part, int64_t count, double across,
               double along) {
    SheetSize size{Steps(across, group.units), Steps(along, group.units)};
    if (size.width <= 0 || size.length <= 0)
        return;
    for (int64_t i = 0; i < count; ++i)
        group.pieces.push_back({part, size});
}

void AddBinPieces(MaterialSheets& group, const SpecTexts& spec,
                  const std::vector<TallyRow>& tally) {
    double high = ValueOf(spec.binHigh, spec.units), deep = ValueOf(spec.binDeep, spec.units);
    double thick = ValueOf(spec.binThk, spec.units);
    int64_t bins = 0;
    for (const TallyRow& row : tally)
        bins += row.count;
    AddPieces(group, "Side", 2 * bins, high, deep - thick);
    for (const TallyRow& row : tally) {
        double wide = ValueOf(row.width, spec.units);
        AddPieces(group, "Front", row.count, high * 0.5, wide);
        AddPieces(group, "Back", row.count, high, wide - 2 * thick);
        AddPieces(group, "Base", row.count, deep - 2 * thick, wide - 2 * thick);
    }
}

void AddDividers(MaterialSheets& group, const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    const Allowances& allowances = AllowancesOf(spec.units);
    double thick = ValueOf(spec.binThk, spec.units);
    double high = ValueOf(spec.binHigh, spec.units) - thick - allowances.kerf.InInches();
    for (const TallyRow& row : tally)
        AddPieces(group, "Divider", row.count, high,
                  ValueOf(row.width, spec.units) - 2 * thick + allowances.dividerPlay.InInches());
}

// The stock bought of each offer, in the order of the offers: `sizes` and `prices` of
// the offers, and the offer of each piece of stock bought; with the plan's cost and bound.
MaterialCost CostOf(const std::string& unit, const std::vector<std::string>& sizes,
                    const std::vector<std::optional<int64_t>>& prices,
                    const std::vector<size_t>& offerOf, bool priced, int64_t planCost,
                    int64_t costBound) {
    MaterialCost cost{unit, {}, priced, planCost, costBound};
    for (size_t offer = 0; offer < sizes.size(); ++offer) {
        int64_t count = std::count(offerOf.begin(), offerOf.end(), offer);
        if (count > 0)
            cost.stock.push_back({sizes[offer], count, prices[offer]});
    }
    return cost;
}

double Area(const SheetSize& size) {
    return static_cast<double>(size.width) * static_cast<double>(size.length);
}

void Pack(MaterialSheets& group, const SheetCutting& cutting) {
    std::vector<SheetSize> sizes;
    for (const SheetPiece& piece : group.pieces)
        sizes.push_back(piece.size);
    SheetMix mix = BuySheets(sizes, group.offers, cutting, {});
    group.packing = std::move(mix.packing);
    std::vector<std::string> offerSizes;
    std::vector<std::optional<int64_t>> prices;
    for (const SheetOffer& offer : group.offers) {
        offerSizes.push_back(LengthText(offer.size.width, group.units) + " x " +
                             LengthText(offer.size.length, group.units));
        prices.push_back(offer.priceCents);
    }
    group.cost =
        CostOf("sheet", offerSizes, prices, mix.offerOf, mix.priced, mix.cost, mix.costBound);
    double used = 0, bought = 0;
    for (size_t s = 0; s < group.packing.sheets.size(); ++s) {
        group.sheetSizes.push_back(group.offers[mix.offerOf[s]].size);
        bought += Area(group.sheetSizes.back());
        for (const PlacedPiece& placed : group.packing.sheets[s])
            used += Area({placed.width, placed.length});
    }
    group.yield = bought > 0 ? used / bought : 0;
}

// "5 @ 5 x 120" without its count: "5 x 120".
std::string SizesOf(const std::string& cutLine) {
    return cutLine.substr(cutLine.find(" @ ") + 3);
}

// "1 Batten (Bin) 1 3/4 x 100 is longer ...", "5 Battens (Wall) 5 x 120 are longer ...".
std::string TooLongText(int64_t count, const std::string& kind, const std::string& sizes,
                        const std::string& longest) {
    return std::to_string(count) + (count == 1 ? " Batten " : " Battens ") + kind + " " + sizes +
           (count == 1 ? " is" : " are") + " longer than the longest board on sale (" + longest +
           ")";
}

// The pieces of `plan` too long for any board, by tally row and then the wall battens,
// each with its sizes as the Cut List writes them.
std::vector<std::string> TooLongBattens(const BattenStockPlan& plan, const SpecTexts& spec,
                                        const BinRows& rows, const std::vector<TallyRow>& tally) {
    std::vector<int64_t> ofRow(tally.size(), 0);
    int64_t ofWall = 0;
    for (size_t index : plan.tooLong) {
        const BattenPiece& piece = plan.pieces[index];
        ++(piece.wall ? ofWall : ofRow[piece.tallyRow]);
    }
    std::vector<std::string> texts;
    if (plan.tooLong.empty())
        return texts;
    int64_t longest = 0;
    for (const BoardOffer& offer : plan.offers)
        longest = std::max(longest, offer.length64ths);
    const std::string longestText = LengthText(longest, spec.units);
    const CutListing bins = BinBattensList(spec, tally);
    for (size_t r = 0; r < tally.size(); ++r)
        if (ofRow[r] > 0)
            texts.push_back(TooLongText(ofRow[r], "(Bin)", SizesOf(bins.lines.at(r)), longestText));
    if (ofWall > 0)
        texts.push_back(TooLongText(ofWall, "(Wall)",
                                    SizesOf(WallBattensList(spec, rows).lines.at(0)), longestText));
    return texts;
}

// What `material` is sold in: as `onSale` says, else `fallback`.
template <typename Offer>
std::vector<Offer> OffersOf(const std::map<std::string, std::vector<Offer>>& onSale,
                            const std::string& material, const std::vector<Offer>& fallback) {
    auto found = onSale.find(material);
    return found == onSale.end() || found->second.empty() ? fallback : found->second;
}

void BuyBattens(BuyingList& list, const std::vector<TallyRow>& tally, const WallBattens& wall,
                const std::vector<BoardOffer>& offers) {
    list.battens = PlanBattenStock(tally, wall, offers, list.units);
    std::vector<std::string> sizes;
    std::vector<std::optional<int64_t>> prices;
    for (const BoardOffer& offer : offers) {
        sizes.push_back(list.battenBoardWidth + " x " + LengthText(offer.length64ths, list.units));
        prices.push_back(offer.priceCents);
    }
    const BattenStockPlan& plan = list.battens;
    list.battenCost =
        CostOf("board", sizes, prices, plan.boardOffers, plan.priced, plan.cost, plan.costBound);
}

} // namespace

BuyingMaterials MaterialsToBuy(const SpecTexts& spec) {
    BuyingMaterials materials;
    materials.sheets.push_back(StockMaterialOf(spec.binThk, spec.binMat, spec.units));
    if (!TrimBlanks(spec.divMat).empty() && !TrimBlanks(spec.divThk).empty()) {
        StockMaterial dividers = StockMaterialOf(spec.divThk, spec.divMat, spec.units);
        if (dividers.stored != materials.sheets.front().stored)
            materials.sheets.push_back(dividers);
    }
    if (!TrimBlanks(spec.batMat).empty())
        materials.boards.push_back(StockMaterialOf(spec.batThk, spec.batMat, spec.units));
    return materials;
}

std::string SheetsProofText(const SheetPacking& packing) {
    return packing.fewest() ? "the fewest possible"
                            : "the fewest found (no plan can use fewer than " +
                                  Count(packing.fewestPossible, "sheet") + ")";
}

std::string YieldText(double yield) {
    return std::to_string(std::lround(yield * 100)) + "%";
}

std::string SheetsToBuyText(const MaterialSheets& material, const MoneyText& money) {
    const SheetPacking& packing = material.packing;
    if (material.offers.size() == 1 && !material.cost.priced) {
        const SheetSize& sheet = material.offers.front().size;
        return material.material + ": " + Count(packing.sheets.size(), "sheet") + " of " +
               LengthText(sheet.width, material.units) + " x " +
               LengthText(sheet.length, material.units) + " to buy, " + SheetsProofText(packing) +
               ", yield " + YieldText(material.yield);
    }
    return material.material + ": " + StockSizesText(material.cost) + " to buy, " +
           CostProofText(material.cost, money) + ", yield " + YieldText(material.yield);
}

std::string BoardsToBuyText(const BuyingList& list, const MoneyText& money) {
    const MaterialCost& cost = list.battenCost;
    const std::vector<BoardOffer>& offers = list.battens.offers;
    if (offers.size() == 1 && !cost.priced) {
        std::string note = FewestBoardsNote(list.battens);
        return list.battenMaterial + ": " + Count(list.battens.boards.size(), "board") + " of " +
               list.battenBoardWidth + " x " + LengthText(offers.front().length64ths, list.units) +
               " to buy, " + (note.empty() ? "the fewest possible" : note);
    }
    return list.battenMaterial + ": " + StockSizesText(cost) + " to buy, " +
           CostProofText(cost, money);
}

TotalCost ListCost(const BuyingList& list) {
    std::vector<const MaterialCost*> costs;
    for (const MaterialSheets& material : list.sheetGoods)
        costs.push_back(&material.cost);
    if (!list.battenMaterial.empty())
        costs.push_back(&list.battenCost);
    return AddCosts(costs);
}

BuyingList MakeBuyingList(const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting,
                          const StockOnSale& onSale) {
    const std::vector<TallyRow> tally = BinsTally(rows, spec.units);
    const BuyingMaterials materials = MaterialsToBuy(spec);
    const Allowances& allowances = AllowancesOf(spec.units);
    BuyingList list;
    list.cutting = cutting;
    list.units = spec.units;
    const StockMaterial& bins = materials.sheets.front();
    AddBinPieces(GroupOf(list.sheetGoods, bins.shown, spec.units), spec, tally);
    if (!TrimBlanks(spec.divMat).empty() && !TrimBlanks(spec.divThk).empty())
        AddDividers(GroupOf(list.sheetGoods, materials.sheets.back().shown, spec.units), spec,
                    tally);
    for (size_t m = 0; m < list.sheetGoods.size(); ++m) {
        MaterialSheets& group = list.sheetGoods[m];
        group.offers = OffersOf(onSale.sheetsOf, materials.sheets.at(m).stored,
                                {{cutting.sheet, std::nullopt}});
        Pack(group, cutting);
    }
    if (!materials.boards.empty()) {
        list.battenMaterial = materials.boards.front().shown;
        list.battenBoardWidth =
            LengthText(ReadLength(spec.binHigh, spec.units) + allowances.kerf, spec.units);
        BuyBattens(list, tally, WallBattensOf(rows),
                   OffersOf(onSale.boardsOf, materials.boards.front().stored,
                            {{allowances.board.InSteps(spec.units), std::nullopt}}));
        list.tooLongBattens = TooLongBattens(list.battens, spec, rows, tally);
    }
    return list;
}
