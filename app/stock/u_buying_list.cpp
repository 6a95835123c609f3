/*
 * Builds the buying list for a bin plan. The plan's parts are split into sheet pieces, grouped by
 * material (bins, then dividers when they differ), and batten pieces. Each sheet group is offered
 * what is on sale or the cutting's own sheet, packed by BuySheets, and costed with its yield.
 * Battens go to PlanBattenStock, and pieces too long for any board are reported. The text
 * functions turn the results into summary lines. MakeBuyingListWithin runs the same search, but a
 * clock thread asks it to stop once its wait runs out.
 */
#include "u_buying_list.h"

#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_allowances.h"
#include "u_length_text.h"
#include "u_sheet_mix.h"
#include "u_stock_layout.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// "1 sheet", "2 sheets".
std::string Count(size_t count, const std::string& thing) {
    // For example, 2 and "sheet" give "2 sheets".
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The group of `material`, in `units`, added when it is new.
MaterialSheets& GroupOf(std::vector<MaterialSheets>& groups, const std::string& material,
                        Units units) {
    // Groups are matched by name. The returned reference lasts only until another group is added,
    // since push_back may move the groups.
    for (MaterialSheets& group : groups)
        if (group.material == material)
            return group;
    MaterialSheets group;
    group.material = material;
    group.units = units;
    groups.push_back(std::move(group));
    return groups.back();
}

// A size at the nearest whole step of `units`; 0 for a size of zero or less and one too large
// to cut.
int64_t Steps(Length size, Units units) {
    int64_t steps = size.InSteps(units);
    // Only 1 to 999,999,999 steps are kept. Anything else becomes 0, which AddPieces takes as a
    // piece to drop.
    return steps > 0 && steps < 1'000'000'000 ? steps : 0;
}

void AddPieces(MaterialSheets& group, const Part& part) {
    SheetSize size{Steps(part.first, group.units), Steps(part.second, group.units)};
    // A part with a side at 0 steps adds no pieces at all.
    if (size.width <= 0 || size.length <= 0)
        return;
    for (int64_t i = 0; i < part.count; ++i)
        group.pieces.push_back({PartName(part.list), size});
}

// The sheet pieces of `parts` cut from `material`: the sides, then for each bin width its
// pieces in the order of the lists.
void AddSheetPieces(MaterialSheets& group, const std::vector<Part>& parts, PartMaterial material) {
    // `widths` ends one past the largest bin-width index among the non-side parts. With indices 0
    // and 2 it is 3, so the loop below visits 0, 1 and 2, and 1 adds nothing.
    size_t widths = 0;
    for (const Part& part : parts) {
        if (part.material != material)
            continue;
        if (part.list == PartList::Sides)
            AddPieces(group, part);
        else
            widths = std::max(widths, part.width + 1);
    }
    // The outer loop over widths puts pieces in width order. The inner loop keeps the order of
    // `parts` within each width.
    for (size_t w = 0; w < widths; ++w)
        for (const Part& part : parts)
            if (part.material == material && part.list != PartList::Sides && part.width == w)
                AddPieces(group, part);
}

// The stock bought of each offer on sale, and the stock on hand used of each offer on
// hand, in the order of the offers: `sizes`, `prices` and `onHand` of the offers, and the
// offer of each piece of stock; with the plan's cost and bound.
MaterialCost CostOf(const std::string& unit, const std::vector<std::pair<Length, Length>>& sizes,
                    const std::vector<std::optional<int64_t>>& prices,
                    const std::vector<bool>& onHand, const std::vector<size_t>& offerOf,
                    bool priced, const Answer& plan, Units units) {
    // The cost starts with the plan's cost and bound, and with empty lists of stock bought and
    // stock from hand.
    MaterialCost cost{plan, unit, {}, priced, {}};
    for (size_t offer = 0; offer < sizes.size(); ++offer) {
        // Counts the pieces of stock that use this offer. Offers no piece uses are left out, so
        // each list keeps the offers' order without gaps.
        int64_t count = std::count(offerOf.begin(), offerOf.end(), offer);
        if (count == 0)
            continue;
        const auto& [across, along] = sizes[offer];
        // Stock on hand gets no price, even when its offer has one.
        StockToBuy stock{LengthText(across, units) + " x " + LengthText(along, units), count,
                         onHand[offer] ? std::nullopt : prices[offer], across, along};
        (onHand[offer] ? cost.fromStock : cost.stock).push_back(std::move(stock));
    }
    return cost;
}

double Area(const SheetSize& size) {
    // Taken as a double, the type the yield ratio is worked in.
    return static_cast<double>(size.width) * static_cast<double>(size.length);
}

void Pack(MaterialSheets& group, const SheetCutting& cutting, const std::stop_token& stop) {
    std::vector<SheetSize> sizes;
    for (const SheetPiece& piece : group.pieces)
        sizes.push_back(piece.size);
    // mix.offerOf gives the offer of each sheet, in the packing's order. The loop below reads it
    // by sheet index.
    SheetMix mix = BuySheets(sizes, group.offers, cutting, stop);
    group.packing = std::move(mix.packing);
    std::vector<std::pair<Length, Length>> offerSizes;
    std::vector<std::optional<int64_t>> prices;
    std::vector<bool> onHand;
    for (const SheetOffer& offer : group.offers) {
        offerSizes.emplace_back(Length::OfSteps(offer.size.width, group.units),
                                Length::OfSteps(offer.size.length, group.units));
        prices.push_back(offer.priceCents);
        // An offer counts as on hand when its onHand is above 0.
        onHand.push_back(offer.onHand > 0);
    }
    group.cost =
        CostOf("sheet", offerSizes, prices, onHand, mix.offerOf, mix.priced, mix, group.units);
    // Yield is the area of the placed pieces over the area of the sheets bought. Two 48 x 96
    // sheets (9216 in all) holding 6912 of pieces give 0.75.
    double used = 0, bought = 0;
    for (size_t s = 0; s < group.packing.sheets.size(); ++s) {
        group.sheetSizes.push_back(group.offers[mix.offerOf[s]].size);
        bought += Area(group.sheetSizes.back());
        for (const PlacedPiece& placed : group.packing.sheets[s])
            used += Area({placed.width, placed.length});
    }
    // With no sheets the yield is 0 instead of a division by zero.
    group.yield = bought > 0 ? used / bought : 0;
    // Moved only after the loop above has finished reading mix.offerOf.
    group.sheetOffers = std::move(mix.offerOf);
}

// "1 Batten (Bin) 1 3/4 x 100 is longer ...", "5 Battens (Wall) 5 x 120 are longer ...".
OversizePieces TooLong(int64_t count, const Part& part, const std::string& longest, Units units) {
    // Wall battens are marked "(Wall)". Every other list is marked "(Bin)".
    std::string kind = part.list == PartList::WallBattens ? "(Wall)" : "(Bin)";
    OversizePieces pieces{"Batten " + kind, count, part.first, part.second, ""};
    pieces.text = std::to_string(count) + (count == 1 ? " Batten " : " Battens ") + kind + " " +
                  LengthText(part.first, units) + " x " + LengthText(part.second, units) +
                  (count == 1 ? " is" : " are") + " longer than the longest board on sale (" +
                  longest + ")";
    return pieces;
}

// The pieces of `plan` too long for any board, by bin width and then the wall battens,
// each with its sizes as the Cut List writes them.
std::vector<OversizePieces> TooLongBattens(const BattenStockPlan& plan,
                                           const std::vector<Part>& parts, Units units) {
    std::vector<OversizePieces> tooLong;
    if (plan.tooLong.empty())
        return tooLong;
    // The longest board on sale, in steps, names the limit in each message.
    int64_t longest = 0;
    for (const BoardOffer& offer : plan.offers)
        longest = std::max(longest, offer.steps);
    const std::string longestText = LengthText(Length::OfSteps(longest, units), units);
    // Bin battens are reported before wall battens. Within each list, parts keep their order.
    for (PartList list : {PartList::BinBattens, PartList::WallBattens})
        for (const Part& part : parts) {
            if (part.list != list)
                continue;
            // plan.tooLong holds indices into plan.pieces. A wall piece matches any wall-batten
            // part, while a bin piece matches only the part whose width index equals its tallyRow.
            int64_t count = std::count_if(plan.tooLong.begin(), plan.tooLong.end(), [&](size_t i) {
                const BattenPiece& piece = plan.pieces[i];
                return piece.wall == (list == PartList::WallBattens) &&
                       (piece.wall || piece.tallyRow == part.width);
            });
            if (count > 0)
                tooLong.push_back(TooLong(count, part, longestText, units));
        }
    return tooLong;
}

// What `material` is sold in, and what there is of it on hand: as `onSale` says, with
// `fallback` where it names nothing on sale.
template <typename Offer>
std::vector<Offer> OffersOf(const std::map<std::string, std::vector<Offer>>& onSale,
                            const std::string& material, const std::vector<Offer>& fallback) {
    // A material that is not listed gets only the fallback. If any listed offer is on sale (onHand
    // 0), the listed offers replace the fallback. If every listed offer is on hand, the fallback
    // comes first and the stock on hand is added after it.
    auto found = onSale.find(material);
    if (found == onSale.end())
        return fallback;
    if (std::any_of(found->second.begin(), found->second.end(),
                    [](const Offer& offer) { return offer.onHand == 0; }))
        return found->second;
    std::vector<Offer> offers = fallback;
    offers.insert(offers.end(), found->second.begin(), found->second.end());
    return offers;
}

void BuyBattens(BuyingList& list, const std::vector<Part>& parts,
                const std::vector<BoardOffer>& offers, const std::stop_token& stop) {
    // All board offers share the one batten board width. Their order matches the offer indices in
    // plan.offerOf.
    list.battens = PlanBattenStock(parts, offers, list.units, stop);
    std::vector<std::pair<Length, Length>> sizes;
    std::vector<std::optional<int64_t>> prices;
    std::vector<bool> onHand;
    for (const BoardOffer& offer : offers) {
        sizes.emplace_back(list.battenBoardWidth, Length::OfSteps(offer.steps, list.units));
        prices.push_back(offer.priceCents);
        onHand.push_back(offer.onHand > 0);
    }
    const BattenStockPlan& plan = list.battens;
    list.battenCost =
        CostOf("board", sizes, prices, onHand, plan.offerOf, plan.priced, plan, list.units);
}

// What a material of which nothing is bought says: "3/4 Poplar: nothing on sale holds its
// pieces" when `oversize`, else "3/4 Poplar: nothing to buy".
std::string NothingBoughtText(const std::string& material, bool oversize,
                              const std::string& pieces) {
    return material + (oversize ? ": nothing on sale holds its " + pieces : ": nothing to buy");
}

} // namespace

BuyingMaterials MaterialsToBuy(const SpecTexts& spec) {
    // The bin material always comes first. Dividers are added only when both their material and
    // thickness are filled in and they are stored apart from the bins. Battens are added only when
    // a batten material is given.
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
    // With a bound of 3 this reads "the fewest found (no plan can use fewer than 3 sheets)".
    return packing.proven() ? "the fewest possible"
                            : "the fewest found (no plan can use fewer than " +
                                  Count(packing.bound, "sheet") + ")";
}

std::string YieldText(double yield) {
    // 0.755 rounds by lround to 76, giving "76%".
    return std::to_string(std::lround(yield * 100)) + "%";
}

namespace {

// "1/2 Pine: nothing to buy, all from your stock" where the stock on hand holds every piece.
std::string AllFromStock(const std::string& material, const MaterialCost& cost) {
    // The empty string means some stock is bought or none comes from hand. Callers test for it.
    return cost.stock.empty() && !cost.fromStock.empty()
               ? material + ": nothing to buy, all from your stock"
               : "";
}

} // namespace

std::string SheetsToBuyText(const MaterialSheets& material, const MoneyText& money) {
    // Cases in order: everything from stock; no sheets at all, where a non-empty tooLarge means
    // nothing on sale holds the pieces; a single unpriced offer, shown as a count and size; and
    // otherwise the stock sizes with their cost.
    if (std::string all = AllFromStock(material.material, material.cost); !all.empty())
        return all + ", yield " + YieldText(material.yield);
    const SheetPacking& packing = material.packing;
    if (packing.sheets.empty())
        return NothingBoughtText(material.material, !packing.tooLarge.empty(), "pieces");
    if (material.offers.size() == 1 && !material.cost.priced) {
        const SheetSize& sheet = material.offers.front().size;
        return material.material + ": " + Count(packing.sheets.size(), "sheet") + " of " +
               LengthText(Length::OfSteps(sheet.width, material.units), material.units) + " x " +
               LengthText(Length::OfSteps(sheet.length, material.units), material.units) +
               " to buy, " + SheetsProofText(packing) + ", yield " + YieldText(material.yield);
    }
    return material.material + ": " + StockSizesText(material.cost) + " to buy, " +
           CostProofText(material.cost, money) + ", yield " + YieldText(material.yield);
}

std::string BoardsToBuyText(const BuyingList& list, const MoneyText& money) {
    const MaterialCost& cost = list.battenCost;
    if (std::string all = AllFromStock(list.battenMaterial, cost); !all.empty())
        return all;
    const std::vector<BoardOffer>& offers = list.battens.offers;
    if (list.battens.boards.empty())
        return NothingBoughtText(list.battenMaterial, !list.battens.tooLong.empty(), "battens");
    // A single unpriced board offer is shown as a count and size. Any note from FewestBoardsNote
    // replaces "the fewest possible".
    if (offers.size() == 1 && !cost.priced) {
        std::string note = FewestBoardsNote(list.battens);
        return list.battenMaterial + ": " + Count(list.battens.boards.size(), "board") + " of " +
               LengthText(list.battenBoardWidth, list.units) + " x " +
               LengthText(Length::OfSteps(offers.front().steps, list.units), list.units) +
               " to buy, " + (note.empty() ? "the fewest possible" : note);
    }
    return list.battenMaterial + ": " + StockSizesText(cost) + " to buy, " +
           CostProofText(cost, money);
}

std::string WithFromStock(const std::string& text, const MaterialCost& cost) {
    std::string fromStock = FromStockText(cost);
    // The line about stock from hand goes on its own line, and only when there is one.
    return fromStock.empty() ? text : text + "\n" + fromStock;
}

TotalCost ListCost(const BuyingList& list) {
    // The pointers point into `list`, which must outlive this call. Batten cost is counted only
    // when a batten material is set.
    std::vector<const MaterialCost*> costs;
    for (const MaterialSheets& material : list.sheetGoods)
        costs.push_back(&material.cost);
    if (!list.battenMaterial.empty())
        costs.push_back(&list.battenCost);
    return AddCosts(costs);
}

BuyingList MakeBuyingList(const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting,
                          const StockOnSale& onSale, std::stop_token stop) {
    const Plan plan = ReadPlan(spec, rows);
    const std::vector<Part> parts = Parts(plan);
    const BuyingMaterials materials = MaterialsToBuy(spec);
    BuyingList list;
    list.cutting = cutting;
    list.units = spec.units;
    const StockMaterial& bins = materials.sheets.front();
    // The bins group is created first, so sheetGoods[0] is the bins. A divider group whose name
    // matches the bins' name merges into the bins group.
    AddSheetPieces(GroupOf(list.sheetGoods, bins.shown, spec.units), parts, PartMaterial::Bins);
    if (plan.HasDividers())
        AddSheetPieces(GroupOf(list.sheetGoods, materials.sheets.back().shown, spec.units), parts,
                       PartMaterial::Dividers);
    for (size_t m = 0; m < list.sheetGoods.size(); ++m) {
        MaterialSheets& group = list.sheetGoods[m];
        // Group m takes its offers from materials.sheets[m], so the groups must line up with the
        // materials by index.
        group.offers = OffersOf(onSale.sheetsOf, materials.sheets.at(m).stored,
                                {{cutting.sheet, std::nullopt}});
        Pack(group, cutting, stop);
    }
    if (!materials.boards.empty()) {
        list.battenMaterial = materials.boards.front().shown;
        // Each batten board is as wide as the bin is high, plus one kerf.
        list.battenBoardWidth = plan.binHigh + plan.allowances.kerf;
        BuyBattens(list, parts,
                   OffersOf(onSale.boardsOf, materials.boards.front().stored,
                            {{plan.allowances.board.InSteps(spec.units), std::nullopt}}),
                   stop);
        // Runs after BuyBattens because it reads the batten plan that call fills in.
        list.oversizeBattens = TooLongBattens(list.battens, parts, spec.units);
        for (const OversizePieces& battens : list.oversizeBattens)
            list.tooLongBattens.push_back(battens.text);
    }
    return list;
}

BuyingList MakeBuyingListWithin(const SpecTexts& spec, const BinRows& rows,
                                const SheetCutting& cutting, const StockOnSale& onSale,
                                std::chrono::milliseconds wait, std::stop_token stop) {
    // The searches get a stop source of their own, so either the caller's stop or the clock can
    // end them.
    std::stop_source searches;
    // Passes the caller's stop on to the searches for as long as this callback lives. A stop
    // already requested passes on at once.
    std::stop_callback passOn(stop, [&searches] { searches.request_stop(); });
    // Declared last, the clock is destroyed first. Its jthread destructor requests `done` and
    // joins, so `searches` is still alive whenever the thread uses it.
    std::jthread clock([&searches, wait](std::stop_token done) {
        std::mutex lock;
        std::condition_variable_any never;
        std::unique_lock hold(lock);
        // The predicate is never true, so the wait ends only when the time runs out or `done` is
        // requested. Spurious wakeups just wait again.
        never.wait_for(hold, done, wait, [] { return false; });
        // Runs in both cases. A stop after the list is built only reaches searches that have
        // already ended.
        searches.request_stop();
    });
    return MakeBuyingList(spec, rows, cutting, onSale, searches.get_token());
}
