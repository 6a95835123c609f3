#pragma once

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
// "Boards:<material>") what one material is sold in, the material named as the lists
// name it, "1/4 Hardboard".

// A price in cents from "9.50", "9,50", "9.5" or "9"; anything else, or more than
// 100000, raises ConvertError.
int64_t ReadPrice(const std::string& text);

// Cents as a plain number with a decimal point: "9.50".
std::string PriceText(int64_t cents);

// The sheets (or boards) of an on-sale text, in the order written, in steps of `units`: a size
// without a unit's mark is in `units`. An entry that cannot be read, a size outside its range
// (told in `units`), a size written twice or an empty text raises ConvertError naming the
// entry.
std::vector<SheetOffer> ReadSheetOffers(const std::string& text, Units units = Units::Inches);
std::vector<BoardOffer> ReadBoardOffers(const std::string& text, Units units = Units::Inches);

// The on-sale text of offers in `units`, as ReadSheetOffers and ReadBoardOffers read it:
// "48 x 96 @ 16.00", "2440 @ 6.50".
std::string SheetOffersText(const std::vector<SheetOffer>& offers, Units units = Units::Inches);
std::string BoardOffersText(const std::vector<BoardOffer>& offers, Units units = Units::Inches);

// Which value of the "Stock" section holds what is on sale.
std::string SheetsSettingName(const std::string& material); // "Sheets", "Sheets:1/2 Pine"
std::string BoardsSettingName(const std::string& material); // "Boards", "Boards:3/4 Poplar"

// The on-sale texts as stored, "" for a value that is not set. `material` "" for the
// value of every material. A stored size without a unit's mark is in inches; one stored
// in millimetres carries its mark, "2440 mm x 1220 mm @ 45.00", so that a stored text reads
// the same in either units.
std::string StoredSheetsText(const std::string& material);
std::string StoredBoardsText(const std::string& material);
// The stored text as a person reads and edits it in `units`: in inches as stored, unless
// it holds millimetres; in millimetres as the offers write it ("2440 x 1220 @ 45.00"). A
// text that cannot be read is shown as stored.
std::string SheetsTextShown(const std::string& material, Units units);
std::string BoardsTextShown(const std::string& material, Units units);
// Stores an on-sale text typed in `units` after reading it (the text as the offers write
// it, with the millimetre mark in millimetres); an empty text clears the value, so that the
// material follows the value of every material (or, for that one, the sheet of SheetWidth x
// SheetLength and the board of the units: 96 inches, 2440 mm).
void SaveSheetsText(const std::string& material, const std::string& text,
                    Units units = Units::Inches);
void SaveBoardsText(const std::string& material, const std::string& text,
                    Units units = Units::Inches);

// What each material of a plan is sold in.
struct StockOnSale {
    std::map<std::string, std::vector<SheetOffer>> sheetsOf; // by material
    std::map<std::string, std::vector<BoardOffer>> boardsOf;
    std::vector<std::string> notes; // one for each stored text that could not be read
};

// The offers of `sheetMaterials` and `boardMaterials` from the store, in steps of `units`:
// a material's own value, else the value of every material, else one sheet of `stock`'s
// size (or one board of the units' length) without a price. A stored text that cannot be
// read gives way to the next in that order, with a note.
StockOnSale LoadStockOnSale(const StockSettings& stock,
                            const std::vector<std::string>& sheetMaterials,
                            const std::vector<std::string>& boardMaterials,
                            Units units = Units::Inches);
