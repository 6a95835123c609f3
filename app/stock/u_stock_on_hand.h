#pragma once

#include "u_stock_offers.h"
#include "u_stock_on_sale.h"
#include "u_units.h"

#include <string>
#include <vector>

// What the shop already has of each material, as a person writes it in the settings store's
// "Stock" section under "OnHand:" and the material's stored name: sheets and part sheets as
// "1 @ 30 x 60; 2 @ 24 x 48", boards as "3 @ 96; 1 @ 52", each entry a count, "@", and a
// size (a size alone is one piece). One material may hold both. Stock on hand costs nothing:
// the buying list uses it before it buys, and "Mark as cut" takes what a plan used out of
// it and adds the offcuts worth keeping.

// The sheets and boards on hand of one material: offers with `onHand` above 0 and no price,
// sizes in steps of the plan's units, in the order first written; a size written twice
// counts the pieces of both entries.
struct StockOnHand {
    std::vector<SheetOffer> sheets;
    std::vector<BoardOffer> boards;
    bool empty() const { return sheets.empty() && boards.empty(); }
};

// The stock on hand of a text whose sizes without a unit's mark are in `written`, in steps
// of `units`, each size rounded down to a whole step so that stock is never taken for
// larger than it is. A blank text has none. An entry that cannot be read, a count that is
// not a whole number from 1 to 999, or a size outside its range (told in `written`) raises
// ConvertError naming the entry.
StockOnHand ReadStockOnHand(const std::string& text, Units written, Units units);

// The text of stock on hand in `units`, as ReadStockOnHand reads it: "1 @ 30 x 60; 3 @ 96",
// sheets first; with `marked`, millimetres carry their mark, as the store holds them.
std::string StockOnHandText(const StockOnHand& stock, Units units, bool marked = false);

// The stored stock on hand of `material` (under its stored name, else its first former
// name that holds one) as a person reads and edits it in `units`; a stored text that
// cannot be read is shown as stored; "" for none. Nothing is written.
std::string OnHandTextShown(const StockMaterial& material, Units units);

// The stored text of `material`'s stock on hand, as stored; "" for none. Nothing is written.
std::string StoredOnHandText(const StockMaterial& material);

// Stores a text typed in `units` under the material's stored name, after reading it, as
// StockOnHandText writes it with the millimetre mark, and clears its former names; an empty
// text clears them all. A text that cannot be read raises ConvertError and stores nothing.
void SaveOnHandText(const StockMaterial& material, const std::string& typed, Units units);

// Puts back a text as StoredOnHandText gave it, under the material's stored name.
void RestoreOnHandText(const StockMaterial& material, const std::string& stored);

// Adds the stock on hand of the materials to what `onSale` offers them in, after the offers
// on sale, in steps of `units`: sheets to `sheetMaterials`, boards to `boardMaterials`. A
// stored text that cannot be read adds nothing, and a note that says so. Nothing is written.
void AddStockOnHand(StockOnSale& onSale, const std::vector<StockMaterial>& sheetMaterials,
                    const std::vector<StockMaterial>& boardMaterials, Units units);

// The materials as the table of stock on hand lists them: each sheet material, then each
// board material that is not one of them, without repeats.
std::vector<StockMaterial> OnHandMaterials(const std::vector<StockMaterial>& sheetMaterials,
                                           const std::vector<StockMaterial>& boardMaterials);
