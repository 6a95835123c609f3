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

// The sheets (or boards) of an on-sale text, in the order written. An entry that cannot be
// read, a size outside its range, a size written twice or an empty text raises ConvertError
// naming the entry.
std::vector<SheetOffer> ReadSheetOffers(const std::string& text);
std::vector<BoardOffer> ReadBoardOffers(const std::string& text);

// The on-sale text of offers, as ReadSheetOffers and ReadBoardOffers read it.
std::string SheetOffersText(const std::vector<SheetOffer>& offers);
std::string BoardOffersText(const std::vector<BoardOffer>& offers);

// Which value of the "Stock" section holds what is on sale.
std::string SheetsSettingName(const std::string& material); // "Sheets", "Sheets:1/2 Pine"
std::string BoardsSettingName(const std::string& material); // "Boards", "Boards:3/4 Poplar"

// The on-sale texts as stored, "" for a value that is not set. `material` "" for the
// value of every material.
std::string StoredSheetsText(const std::string& material);
std::string StoredBoardsText(const std::string& material);
// Stores an on-sale text after reading it (the text as the offers write it); an empty
// text clears the value, so that the material follows the value of every material (or,
// for that one, the sheet of SheetWidth x SheetLength and the 96" board).
void SaveSheetsText(const std::string& material, const std::string& text);
void SaveBoardsText(const std::string& material, const std::string& text);

// What each material of a plan is sold in.
struct StockOnSale {
    std::map<std::string, std::vector<SheetOffer>> sheetsOf; // by material
    std::map<std::string, std::vector<BoardOffer>> boardsOf;
    std::vector<std::string> notes; // one for each stored text that could not be read
};

// The offers of `sheetMaterials` and `boardMaterials` from the store: a material's own
// value, else the value of every material, else one sheet of `stock`'s size (or one
// board of 96) without a price. A stored text that cannot be read gives way to the next
// in that order, with a note.
StockOnSale LoadStockOnSale(const StockSettings& stock,
                            const std::vector<std::string>& sheetMaterials,
                            const std::vector<std::string>& boardMaterials);
