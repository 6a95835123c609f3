#pragma once

#include "u_sheet_packing.h"

#include <string>
#include <vector>

// The stock that sheet goods are bought in, kept in the settings store in its own
// section, "Stock": the sheet size, the kerf and the trim of each factory edge as tape
// texts, and whether pieces may be turned on the sheet.
struct StockSettings {
    std::string sheetWidth = "48";
    std::string sheetLength = "96";
    std::string kerf = "1/8";
    bool mayRotate = true;
    std::string edgeTrim = "0";
};

inline constexpr const char* STOCK_SECTION = "Stock";

// The stored settings; a setting that is missing is stored with its default first.
StockSettings LoadStockSettings();
void SaveStockSettings(const StockSettings& settings);

// The settings in 64ths of an inch. Each side of the sheet is from 1 to 144 inches, the
// kerf from 0 to 1/2 inch and the edge trim from 0 to 1 inch: a text that is not a measurement, or
// a size outside its range, raises ConvertError naming the setting (and the range).
SheetCutting CuttingOf(const StockSettings& settings);

// Settings as they can be used: each one that CuttingOf would refuse (a settings file
// edited by hand) is replaced by its default, and a note says so.
struct UsableStock {
    StockSettings settings;
    std::vector<std::string> notes; // one for each setting replaced
};
UsableStock UsableStockSettings(const StockSettings& stored);
