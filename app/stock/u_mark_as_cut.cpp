/*
 * Works out what cutting a buying list does to the stored stock on hand, and describes it. CutsOf
 * walks the list's sheet groups and its batten plan. For each material, keyed by its stored name,
 * it collects the sheets and boards drawn from offers that have stock on hand, and the offcuts
 * that are kept. CutChanges reads each material's stored text, subtracts and adds those counts
 * with Change, and keeps the text both before and after, so ApplyOnHandChanges can write either
 * one. CutChangesText words the same cuts for a confirmation, and nothing is stored until
 * ApplyOnHandChanges is called.
 */
#include "u_mark_as_cut.h"

#include "u_length_text.h"
#include "u_sheet_cuts.h"
#include "u_stock_layout.h"
#include "u_stock_on_hand.h"

#include <algorithm>
#include <map>

namespace {

// What cutting takes out of one material's stock on hand and adds to it.
struct Cut {
    StockMaterial material;
    StockOnHand taken, added;
};

// Matches on the shown name, since the list names materials as the lists show them; returns
// nullptr for a material not among `materials`, which CutsOf then skips.
const StockMaterial* Named(const std::vector<StockMaterial>& materials, const std::string& shown) {
    auto found = std::find_if(materials.begin(), materials.end(),
                              [&](const StockMaterial& m) { return m.shown == shown; });
    return found == materials.end() ? nullptr : &*found;
}

// Keyed by the stored name, so a sheet material and a batten material with the same stored name
// share one Cut. The returned reference points into `cuts` and holds only until the next
// push_back.
Cut& CutOf(std::vector<Cut>& cuts, const StockMaterial& material) {
    for (Cut& cut : cuts)
        if (cut.material.stored == material.stored)
            return cut;
    cuts.push_back({material, {}, {}});
    return cuts.back();
}

// Counts one more sheet of `size`, merging entries of equal width and length; a new entry has no
// price and one on hand.
void AddSheet(std::vector<SheetOffer>& sheets, const SheetSize& size) {
    auto same = std::find_if(sheets.begin(), sheets.end(), [&](const SheetOffer& sheet) {
        return sheet.size.width == size.width && sheet.size.length == size.length;
    });
    if (same == sheets.end())
        sheets.push_back({size, std::nullopt, 1});
    else
        ++same->onHand;
}

// Counts boards the same way, merged by their length in steps.
void AddBoard(std::vector<BoardOffer>& boards, int64_t length) {
    auto same = std::find_if(boards.begin(), boards.end(),
                             [&](const BoardOffer& board) { return board.steps == length; });
    if (same == boards.end())
        boards.push_back({length, std::nullopt, 1});
    else
        ++same->onHand;
}

std::vector<Cut> CutsOf(const BuyingList& list, const BuyingMaterials& materials) {
    std::vector<Cut> cuts;
    for (const MaterialSheets& group : list.sheetGoods) {
        const StockMaterial* material = Named(materials.sheets, group.material);
        if (!material)
            continue;
        Cut& cut = CutOf(cuts, *material);
        // A sheet counts as taken from stock when the offer it was assigned has any on hand, one
        // count per sheet, so three sheets of a stocked offer add 3. Its kept offcuts come from
        // replaying that sheet's cut sequence.
        for (size_t s = 0; s < group.packing.sheets.size(); ++s) {
            if (group.offers.at(group.sheetOffers.at(s)).onHand > 0)
                AddSheet(cut.taken.sheets, group.sheetSizes[s]);
            SheetCuts sheetCuts =
                SheetCutSequence(group.sheetSizes[s], group.packing.sheets[s], list.cutting);
            for (const SheetOffcut& offcut : OffcutsKept(sheetCuts, list.cutting.keepSheet))
                AddSheet(cut.added.sheets, {offcut.width, offcut.length});
        }
    }
    const StockMaterial* boards =
        list.battenMaterial.empty() ? nullptr : Named(materials.boards, list.battenMaterial);
    if (boards) {
        Cut& cut = CutOf(cuts, *boards);
        const BattenStockPlan& plan = list.battens;
        // offerOf holds one offer index per board bought, so each board from a stocked offer adds
        // one to `taken`.
        for (size_t offer : plan.offerOf)
            if (plan.offers.at(offer).onHand > 0)
                AddBoard(cut.taken.boards, plan.offers[offer].steps);
        for (const BoardCut& board : BoardCuts(plan, list.units, list.cutting.keepBoard))
            if (board.offcutKept)
                AddBoard(cut.added.boards, board.offcut);
    }
    // Drops materials that neither lose nor gain anything, so they give no change and no line of
    // text.
    std::erase_if(cuts, [](const Cut& cut) { return cut.taken.empty() && cut.added.empty(); });
    return cuts;
}

// `stock` less `taken`, no count below none, plus `added`.
template <typename Offer, typename Same>
void Change(std::vector<Offer>& stock, const std::vector<Offer>& taken,
            const std::vector<Offer>& added, Same same) {
    // Each taken count is subtracted from every matching entry and clamped at zero: 2 on hand less
    // 3 taken leaves 0.
    for (const Offer& piece : taken)
        for (Offer& held : stock)
            if (same(held, piece))
                held.onHand -= std::min(held.onHand, piece.onHand);
    // Removes every entry at zero, including any that were zero before, ahead of the additions. An
    // added offcut of a used-up size is therefore pushed as a fresh entry.
    std::erase_if(stock, [](const Offer& held) { return held.onHand == 0; });
    // Each added piece merges into the entry of the same size, or is appended when there is none.
    for (const Offer& piece : added) {
        auto held = std::find_if(stock.begin(), stock.end(),
                                 [&](const Offer& other) { return same(other, piece); });
        if (held == stock.end())
            stock.push_back(piece);
        else
            held->onHand += piece.onHand;
    }
}

// "1 sheet of 30 x 60 and 2 boards of 52".
std::string PiecesText(const StockOnHand& stock, Units units) {
    std::vector<std::string> parts;
    auto count = [](int64_t n, const char* thing) {
        return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
    };
    for (const SheetOffer& sheet : stock.sheets)
        parts.push_back(count(sheet.onHand, "sheet") + " of " +
                        LengthText(sheet.size.width, units) + " x " +
                        LengthText(sheet.size.length, units));
    for (const BoardOffer& board : stock.boards)
        parts.push_back(count(board.onHand, "board") + " of " + LengthText(board.steps, units));
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

} // namespace

std::vector<OnHandChange> CutChanges(const BuyingList& list, const BuyingMaterials& materials) {
    std::vector<OnHandChange> changes;
    for (const Cut& cut : CutsOf(list, materials)) {
        std::string before = StoredOnHandText(cut.material);
        // Parses the stored text into counts in the list's units so its sizes compare with the
        // cut's. A text that cannot be read throws before any change is returned.
        StockOnHand stock = ReadStockOnHand(before, Units::Inches, list.units);
        Change(stock.sheets, cut.taken.sheets, cut.added.sheets,
               [](const SheetOffer& a, const SheetOffer& b) {
                   return a.size.width == b.size.width && a.size.length == b.size.length;
               });
        Change(stock.boards, cut.taken.boards, cut.added.boards,
               [](const BoardOffer& a, const BoardOffer& b) { return a.steps == b.steps; });
        // `before` is the stored text untouched, so undo restores it exactly; `after` is the
        // changed stock written in the list's units.
        changes.push_back({cut.material, before, StockOnHandText(stock, list.units, true)});
    }
    return changes;
}

// Writes the changes in the order given; passing the same vector with `undo` restores each
// material's `before`.
void ApplyOnHandChanges(const std::vector<OnHandChange>& changes, bool undo) {
    for (const OnHandChange& change : changes)
        RestoreOnHandText(change.material, undo ? change.before : change.after);
}

std::string CutChangesText(const BuyingList& list, const BuyingMaterials& materials) {
    std::string text;
    for (const Cut& cut : CutsOf(list, materials)) {
        if (!cut.taken.empty())
            text += "Take out of your stock of " + cut.material.shown + ": " +
                    PiecesText(cut.taken, list.units) + ".\n";
        if (!cut.added.empty())
            text += "Add to your stock of " + cut.material.shown + ": " +
                    PiecesText(cut.added, list.units) + ".\n";
    }
    // Removes the newline after the last line.
    if (!text.empty())
        text.pop_back();
    return text;
}
