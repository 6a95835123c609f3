#pragma once

#include "u_sheet_packing.h"
#include "u_units.h"

#include <string>
#include <vector>

// The stock that sheet goods are bought in, kept in the settings store in its own
// section, "Stock": the sheet size, the kerf and the trim of each factory edge as
// measurement texts, and whether pieces may be turned on the sheet; and how it is cut:
// the widest rip the saw makes at its fence, and the least offcut of a sheet and of a
// board worth keeping. A text without a unit's
// mark is in inches, as the settings have always been written; one written in millimetres
// carries its mark ("2440 mm"), so that each reads the same in either units.
struct StockSettings {
    std::string sheetWidth = "48";
    std::string sheetLength = "96";
    std::string kerf = "1/8";
    bool mayRotate = true;
    std::string edgeTrim = "0";
    std::string ripCapacity = "24";
    std::string keepSheetWidth = "6";
    std::string keepSheetLength = "12";
    std::string keepBoard = "12";
    bool operator==(const StockSettings&) const = default;
};

inline constexpr const char* STOCK_SECTION = "Stock";

// The settings a plan in `units` starts from: sheets of 48 x 96 and a kerf of 1/8 in inches,
// sheets of 1220 x 2440 mm and a kerf of 3 mm in millimetres; no edge trim; a rip capacity
// of 24 in or 610 mm; offcuts kept from 6 x 12 in or 150 x 300 mm of a sheet, 12 in or
// 300 mm of a board.
StockSettings DefaultStockSettings(Units units);

// The stored settings, each one that is missing at its default in `units`. Nothing is
// written: a setting the user never set follows the units shown.
StockSettings LoadStockSettings(Units units);
// Stores each setting that differs from what it reads as in `units`, stored or as its
// default, so that a setting left at its default stays unset and follows the units shown.
void SaveStockSettings(const StockSettings& settings, Units units);

// The text to store for a setting typed in `units`: in inches as typed, in millimetres with
// its mark ("2440" is stored as "2440 mm"), unless it cannot be read.
std::string StoredSettingText(const std::string& typed, Units units);

// The settings in steps of `units` (1/64 inch or 0.1 mm). Each side of the sheet is from 1
// to 144 inches, the kerf from 0 to 1/2 inch, the edge trim from 0 to 1 inch, the rip
// capacity from 1 to 144 inches and each least offcut from 0 to 144 inches, whatever the
// units: a text that is not a measurement, or a size outside its range, raises
// ConvertError naming the setting (and the range, in `units`: "from 25.4 to 3657.6 mm").
SheetCutting CuttingOf(const StockSettings& settings, Units units);

// Settings as they can be used: each one that CuttingOf would refuse (a settings file
// edited by hand) is replaced by its default in `units`, and a note says so.
struct UsableStock {
    StockSettings settings;
    std::vector<std::string> notes; // one for each setting replaced
};
UsableStock UsableStockSettings(const StockSettings& stored, Units units);
