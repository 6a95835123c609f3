#pragma once

#include "u_sheet_packing.h"

#include <string>

// The stock that sheet goods are bought in, kept in the settings store in its own
// section, "Stock": the sheet size and the kerf as tape texts, and whether pieces may be
// turned on the sheet.
struct StockSettings {
    std::string sheetWidth = "48";
    std::string sheetLength = "96";
    std::string kerf = "1/8";
    bool mayRotate = true;
};

inline constexpr const char* STOCK_SECTION = "Stock";

// The stored settings; a setting that is missing is stored with its default first.
StockSettings LoadStockSettings();
void SaveStockSettings(const StockSettings& settings);

// The settings in 64ths of an inch. A sheet side of zero or less, a kerf below zero or a
// text that is not a measurement raises ConvertError naming the setting.
SheetCutting CuttingOf(const StockSettings& settings);
