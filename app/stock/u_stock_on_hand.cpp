/*
 * Reads, writes and stores what the shop has on hand of each material, and adds it to the offers
 * on sale. ReadStockOnHand splits a text at ";" and checks each entry's size by running it through
 * the on-sale readers. It then reads the sides again, rounded down to whole steps, and merges
 * entries of the same size. A stored text is read with unmarked sizes taken as inches, and is
 * saved with the millimetre mark so that millimetre sizes survive that reading. Lookups try the
 * material's stored name and then its former names; saving writes under the stored name and blanks
 * each former name that holds a value.
 */
#include "u_stock_on_hand.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "u_length_text.h"
#include "u_sheet_mix.h"
#include "u_stock_settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// The cap on pieces of one size. CountOf refuses counts above it, and AddTo clamps merged
// duplicates to it, so "600 @ 96; 600 @ 96" gives 999.
constexpr int64_t kMostOfASize = 999;

std::string SettingName(const std::string& material) {
    return "OnHand:" + material;
}

[[noreturn]] void Unreadable(const std::string& entry, const std::string& problem) {
    throw ConvertError("The stock on hand \"" + entry + "\" cannot be read: " + problem);
}

// A length in whole steps of `units`, rounded down.
int64_t StepsDown(Length length, Units units) {
    int64_t steps = length.InSteps(units);
    // When InSteps lands above the length, one step is dropped. For example, 10.06 mm in 0.1 mm
    // steps gives 101 steps, which reads back as 10.1 mm, so 100 is kept.
    return Length::OfSteps(steps, units) > length ? steps - 1 : steps;
}

int64_t CountOf(const std::string& entry, std::string_view text) {
    text = TrimBlanks(text);
    // Only one to three digits pass, so stoll cannot overflow. "0" and "000" pass here and are
    // refused by the range check below.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        Unreadable(entry, "\"" + std::string(text) +
                              "\" is not a count: write how many, then @ and the size, such "
                              "as 2 @ 24 x 48 or 3 @ 96");
    int64_t count = std::stoll(std::string(text));
    if (count < 1 || count > kMostOfASize)
        Unreadable(entry, "a count must be from 1 to " + std::to_string(kMostOfASize));
    return count;
}

// Checks that an on-sale reader finds one offer in `size`, without a price, since stock on
// hand has none: the reader tells what is wrong with a size as it does for stock on sale.
template <typename Offer>
void CheckSize(const std::string& entry, const std::string& size, Units written,
               std::vector<Offer> (*read)(const std::string&, Units, const MoneyFormat&)) {
    std::vector<Offer> offers;
    try {
        // The size alone is read as an on-sale text, so its sides meet the same form and range
        // checks as stock on sale.
        offers = read(size, written, MoneyFormat{});
    } catch (const ConvertError& error) {
        std::string problem = error.what();
        // The reader names the size as its entry; this one names the whole entry.
        if (size_t colon = problem.find(": "); colon != std::string::npos)
            problem = problem.substr(colon + 2);
        Unreadable(entry, problem);
    }
    // "2 @ 24 x 48 @ 10" leaves the size "24 x 48 @ 10", which reads as a priced offer and is
    // refused here.
    if (offers.size() != 1 || offers.front().priceCents)
        Unreadable(entry, "write one count, @ and one size, such as 2 @ 24 x 48 or 3 @ 96");
}

// A side of a size that CheckSize passed, in steps of `units`, rounded down.
int64_t SideIn(std::string_view side, Units written, Units units) {
    // The side is read again as an exact length and rounded down, rather than taking the step
    // count that the reader rounded.
    return StepsDown(ReadLength(TrimBlanks(side), written), units);
}

template <typename Offer, typename Same>
void AddTo(std::vector<Offer>& offers, const Offer& offer, Same same) {
    // The first entry of a size keeps its place, so the order is as first written; a later entry
    // of that size only adds to its count.
    auto found = std::find_if(offers.begin(), offers.end(),
                              [&](const Offer& other) { return same(other, offer); });
    if (found == offers.end())
        offers.push_back(offer);
    else
        found->onHand = std::min(found->onHand + offer.onHand, kMostOfASize);
}

// The stored value of `material`, under the first of its names that holds one, with the
// name; "" when none does.
std::pair<std::string, std::string> StoredOf(const StockMaterial& material) {
    std::vector<std::string> names{material.stored};
    names.insert(names.end(), material.formerNames.begin(), material.formerNames.end());
    // A value of only blanks counts as none, so the search moves on to the next name.
    for (const std::string& name : names)
        if (std::string stored = PeekRegS(STOCK_SECTION, SettingName(name));
            !TrimBlanks(stored).empty())
            return {SettingName(name), stored};
    // With nothing stored, the stored name's setting is still returned, so a note can name where a
    // value would go.
    return {SettingName(material.stored), ""};
}

} // namespace

StockOnHand ReadStockOnHand(const std::string& text, Units written, Units units) {
    StockOnHand stock;
    size_t start = 0;
    // The `<=` also reads the part after the last ";". An empty text, or one ending in ";", gives
    // a blank entry that is skipped, and find's npos is clamped to the size.
    while (start <= text.size()) {
        size_t end = std::min(text.find(';', start), text.size());
        std::string entry(TrimBlanks(std::string_view(text).substr(start, end - start)));
        start = end + 1;
        if (entry.empty())
            continue;
        size_t at = entry.find('@');
        // Without an "@" an entry is one piece, so "96" is 1 @ 96.
        int64_t count = at == std::string::npos ? 1 : CountOf(entry, entry.substr(0, at));
        std::string size = at == std::string::npos ? entry : entry.substr(at + 1);
        // An "x" or "X" anywhere makes the entry a sheet, and its sides are split at the first
        // one.
        if (size_t x = size.find_first_of("xX"); x != std::string::npos) {
            CheckSize<SheetOffer>(entry, size, written, &ReadSheetOffers);
            std::string_view sides(size);
            SheetOffer onHand{{SideIn(sides.substr(0, x), written, units),
                               SideIn(sides.substr(x + 1), written, units)},
                              std::nullopt,
                              count};
            AddTo(stock.sheets, onHand, [](const SheetOffer& a, const SheetOffer& b) {
                // Sides must match in order, so "24 x 48" and "48 x 24" are kept as two sizes.
                return a.size.width == b.size.width && a.size.length == b.size.length;
            });
        } else {
            CheckSize<BoardOffer>(entry, size, written, &ReadBoardOffers);
            BoardOffer onHand{SideIn(size, written, units), std::nullopt, count};
            AddTo(stock.boards, onHand,
                  [](const BoardOffer& a, const BoardOffer& b) { return a.steps == b.steps; });
        }
    }
    return stock;
}

std::string StockOnHandText(const StockOnHand& stock, Units units, bool marked) {
    std::string text;
    auto add = [&](int64_t count, const std::string& size) {
        // Sheets are written first, then boards, each as count @ size; with no stock the text is
        // "".
        text += (text.empty() ? "" : "; ") + std::to_string(count) + " @ " + size;
    };
    for (const SheetOffer& sheet : stock.sheets)
        add(sheet.onHand, StockSizeText(sheet.size.width, units, marked) + " x " +
                              StockSizeText(sheet.size.length, units, marked));
    for (const BoardOffer& board : stock.boards)
        add(board.onHand, StockSizeText(board.steps, units, marked));
    return text;
}

std::string StoredOnHandText(const StockMaterial& material) {
    return StoredOf(material).second;
}

std::string OnHandTextShown(const StockMaterial& material, Units units) {
    std::string stored = StoredOnHandText(material);
    try {
        // A stored size without a mark is inches, and it is rewritten in the units shown. A stored
        // text that cannot be read is shown as it is, so it can still be edited.
        return StockOnHandText(ReadStockOnHand(stored, Units::Inches, units), units);
    } catch (const ConvertError&) {
        return stored;
    }
}

void SaveOnHandText(const StockMaterial& material, const std::string& typed, Units units) {
    // Reading throws before anything is stored. A blank text reads as no stock and stores "".
    RestoreOnHandText(material, StockOnHandText(ReadStockOnHand(typed, units, units), units, true));
}

void RestoreOnHandText(const StockMaterial& material, const std::string& stored) {
    SetRegS(STOCK_SECTION, SettingName(material.stored), stored);
    // Former names are blanked because StoredOf falls back to them: without this, clearing the
    // stored name would bring an old value back.
    for (const std::string& former : material.formerNames)
        if (!PeekRegS(STOCK_SECTION, SettingName(former)).empty())
            SetRegS(STOCK_SECTION, SettingName(former), "");
}

void AddStockOnHand(StockOnSale& onSale, const std::vector<StockMaterial>& sheetMaterials,
                    const std::vector<StockMaterial>& boardMaterials, Units units) {
    // Each stored name is read once, even for a material that is both a sheet and a board
    // material.
    for (const StockMaterial& material : OnHandMaterials(sheetMaterials, boardMaterials)) {
        auto [name, stored] = StoredOf(material);
        StockOnHand stock;
        try {
            // Stored sizes without a mark are inches, as SaveOnHandText writes them.
            stock = ReadStockOnHand(stored, Units::Inches, units);
        } catch (const ConvertError& error) {
            onSale.notes.push_back("The stored value \"" + name + "\" cannot be used (" +
                                   error.what() + "); no stock on hand is used for it.");
            continue;
        }
        auto isOne = [&](const std::vector<StockMaterial>& materials) {
            return std::any_of(materials.begin(), materials.end(),
                               [&](const StockMaterial& m) { return m.stored == material.stored; });
        };
        if (isOne(sheetMaterials)) {
            std::vector<SheetOffer>& offers = onSale.sheetsOf[material.stored];
            // Sheets on hand are added only while those on sale plus those on hand stay within
            // kMostSheetSizes. Otherwise all of this material's sheets on hand are left out with a
            // note, while its boards below are still added.
            if (offers.size() + stock.sheets.size() > kMostSheetSizes)
                onSale.notes.push_back("The stored value \"" + name + "\" names " +
                                       std::to_string(stock.sheets.size()) +
                                       " sheet sizes on hand: with those on sale, at most " +
                                       std::to_string(kMostSheetSizes) +
                                       " can be; no sheets on hand are used for it.");
            else
                offers.insert(offers.end(), stock.sheets.begin(), stock.sheets.end());
        }
        if (isOne(boardMaterials)) {
            std::vector<BoardOffer>& offers = onSale.boardsOf[material.stored];
            // Boards on hand go after the boards on sale, with no limit on their number.
            offers.insert(offers.end(), stock.boards.begin(), stock.boards.end());
        }
    }
}

std::vector<StockMaterial> OnHandMaterials(const std::vector<StockMaterial>& sheetMaterials,
                                           const std::vector<StockMaterial>& boardMaterials) {
    std::vector<StockMaterial> materials;
    // Sheet materials come first. A stored name keeps its first place, and later materials with
    // that name are left out.
    for (const auto* list : {&sheetMaterials, &boardMaterials})
        for (const StockMaterial& material : *list)
            if (std::none_of(materials.begin(), materials.end(),
                             [&](const StockMaterial& m) { return m.stored == material.stored; }))
                materials.push_back(material);
    return materials;
}
