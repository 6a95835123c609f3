#pragma once

#include "u_money.h"
#include "u_stock_offers.h"
#include "u_stock_settings.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What is on sale for each material, as a person writes it in the settings store's "Stock"
// section: sheets as "24 x 48 @ 9.50; 48 x 96 @ 16.00" and boards as
// "96 @ 8.20; 120 @ 10.90; 144 @ 13.40". A size without "@ price" has no price. The value
// "Sheets" (or "Boards") holds what every material is sold in; "Sheets:<material>" (or
// "Boards:<material>") what one material is sold in, "Sheets:1/4 Hardboard". Prices are
// stored as plain numbers ("16.00"); a person types and reads them in the locale's money
// format ("16,00 €").

// A material on sale: what it is, its thickness and its name, however the thickness is
// written. "1/2 Pine", "0.5 Pine" and "12.7 mm Pine" are one material.
struct StockMaterial {
    std::string shown;  // as the lists name it in the plan's units: "1/2 Pine", "12.7 mm Pine"
    std::string stored; // as the store names it: the thickness in inches where it is a whole
                        // number of 64ths ("1/2 Pine"), else in millimetres ("12 mm Pine")
    // The names the store may hold it under from before, written as the plan showed it then:
    // in millimetres ("12.7 mm Pine") or as the record holds it ("0.5 Pine").
    std::vector<std::string> formerNames;
    bool operator==(const StockMaterial&) const = default;
};

// The material of a thickness typed in `units` and a material's name. A thickness that is no
// measurement names the material as typed.
StockMaterial StockMaterialOf(const std::string& thickness, const std::string& material,
                              Units units);

// The sheets (or boards) of an on-sale text, in the order written, in steps of `units`: a size
// without a unit's mark is in `units`. An entry that cannot be read, a size outside its range
// (told in `units`), a size written twice or an empty text raises ConvertError naming the
// entry. Prices are read as ReadPrice reads them in `money`.
std::vector<SheetOffer> ReadSheetOffers(const std::string& text, Units units,
                                        const MoneyFormat& money = {});
std::vector<BoardOffer> ReadBoardOffers(const std::string& text, Units units,
                                        const MoneyFormat& money = {});

// A size of stock in steps of `units`, as the store writes it: with the millimetre mark
// when `marked` ("610 mm"), so that it reads the same whatever the units shown, else as
// shown ("610", "24 1/2").
std::string StockSizeText(int64_t steps, Units units, bool marked);

// The on-sale text of offers in `units`, as ReadSheetOffers and ReadBoardOffers read it:
// "48 x 96 @ 16.00", "2440 @ 6.50", with prices written in `money`: "2440 @ 6,50 €".
std::string SheetOffersText(const std::vector<SheetOffer>& offers, Units units,
                            const MoneyFormat& money = {});
std::string BoardOffersText(const std::vector<BoardOffer>& offers, Units units,
                            const MoneyFormat& money = {});

// The materials' values are named "Sheets:" (or "Boards:") and the material's stored name;
// the value of every material, "Sheets" (or "Boards"), goes by the material with no name,
// StockMaterial{}. A stored size without a unit's mark is in inches; one stored in
// millimetres carries its mark, "2440 mm x 1220 mm @ 45.00", so that a stored text reads the
// same in either units.

// The stored text as a person reads and edits it in `units`, with prices in `money`: sizes
// in inches as stored, unless it holds millimetres; in millimetres as the offers write them
// ("2440 x 1220 @ 45,00 €"). A text that cannot be read is shown as stored; "" for a
// material that has none.
std::string SheetsTextShown(const StockMaterial& material, Units units,
                            const MoneyFormat& money = {});
std::string BoardsTextShown(const StockMaterial& material, Units units,
                            const MoneyFormat& money = {});
// Stores an on-sale text typed in `units` and `money` after reading it, under the
// material's stored name (the text as the offers write it, with the millimetre mark in
// millimetres, prices plain), and clears the values of its former names; an empty text
// clears them all, so that the material follows the value of every material (or, for that
// one, the sheet of SheetWidth x SheetLength and the board of the units: 96 inches, 2440 mm).
void SaveSheetsText(const StockMaterial& material, const std::string& text, Units units,
                    const MoneyFormat& money = {});
void SaveBoardsText(const StockMaterial& material, const std::string& text, Units units,
                    const MoneyFormat& money = {});

// What each material of a plan is sold in.
struct StockOnSale {
    std::map<std::string, std::vector<SheetOffer>> sheetsOf; // by the material's stored name
    std::map<std::string, std::vector<BoardOffer>> boardsOf;
    std::vector<std::string> notes; // one for each stored text that could not be read
};

// The offers of `sheetMaterials` and `boardMaterials` from the store, in steps of `units`:
// a material's own value (under its stored name, else under its first former name that
// holds one), else the value of every material, else one sheet of `stock`'s size (or one
// board of the units' length) without a price. A stored text that cannot be read gives way
// to the next in that order, with a note. Nothing is written.
StockOnSale LoadStockOnSale(const StockSettings& stock,
                            const std::vector<StockMaterial>& sheetMaterials,
                            const std::vector<StockMaterial>& boardMaterials, Units units);
