#include "u_stock_settings.h"

#include "tal_except.h"
#include "tal_reg.h"
#include "tal_sys.h"

#include <cmath>
#include <optional>

namespace {

// What a setting may hold, in inches, and how its range is told to the user.
struct SettingRange {
    const char* name;
    double least;
    double most;
    const char* told;
};

// A sheet side from a small offcut to the longest sheets sold (12 feet); a kerf from none
// to a wide dado blade.
const SettingRange kSheetWidth{"sheet width", 1, 144, "from 1 to 144 inches"};
const SettingRange kSheetLength{"sheet length", 1, 144, "from 1 to 144 inches"};
const SettingRange kKerf{"kerf", 0, 0.5, "from 0 to 1/2 inch"};
const SettingRange kEdgeTrim{"edge trim", 0, 1, "from 0 to 1 inch"};

// The inches that `text` gives; nothing, with what is wrong, when it is no measurement in
// the range.
std::optional<double> InchesIn(const SettingRange& range, const std::string& text,
                               std::string& problem) {
    double inches = 0;
    try {
        inches = FullFractionToFloat(text);
    } catch (const std::exception&) {
        problem = "is not a measurement";
        return std::nullopt;
    }
    if (!(inches >= range.least && inches <= range.most)) {
        problem = "is outside its range: it must be " + std::string(range.told);
        return std::nullopt;
    }
    return inches;
}

int64_t SixtyFourths(const SettingRange& range, const std::string& text) {
    std::string problem;
    std::optional<double> inches = InchesIn(range, text, problem);
    if (!inches)
        throw ConvertError("The " + std::string(range.name) + " \"" + text + "\" " + problem);
    return static_cast<int64_t>(std::floor(*inches * 64 + 0.5));
}

// `stored`, or its default when it cannot be used, with a note of why.
void KeepUsable(const SettingRange& range, std::string& stored, const std::string& fallback,
                std::vector<std::string>& notes) {
    std::string problem;
    if (InchesIn(range, stored, problem))
        return;
    notes.push_back("The stored " + std::string(range.name) + " \"" + stored + "\" " + problem +
                    "; the default, " + fallback + ", is used instead.");
    stored = fallback;
}

} // namespace

StockSettings LoadStockSettings() {
    StockSettings defaults;
    return {GetRegS(STOCK_SECTION, "SheetWidth", defaults.sheetWidth),
            GetRegS(STOCK_SECTION, "SheetLength", defaults.sheetLength),
            GetRegS(STOCK_SECTION, "Kerf", defaults.kerf),
            GetRegB(STOCK_SECTION, "Rotate", defaults.mayRotate),
            GetRegS(STOCK_SECTION, "EdgeTrim", defaults.edgeTrim)};
}

void SaveStockSettings(const StockSettings& settings) {
    SetRegS(STOCK_SECTION, "SheetWidth", settings.sheetWidth);
    SetRegS(STOCK_SECTION, "SheetLength", settings.sheetLength);
    SetRegS(STOCK_SECTION, "Kerf", settings.kerf);
    SetRegB(STOCK_SECTION, "Rotate", settings.mayRotate);
    SetRegS(STOCK_SECTION, "EdgeTrim", settings.edgeTrim);
}

SheetCutting CuttingOf(const StockSettings& settings) {
    return {{SixtyFourths(kSheetWidth, settings.sheetWidth),
             SixtyFourths(kSheetLength, settings.sheetLength)},
            SixtyFourths(kKerf, settings.kerf),
            settings.mayRotate,
            SixtyFourths(kEdgeTrim, settings.edgeTrim)};
}

UsableStock UsableStockSettings(const StockSettings& stored) {
    StockSettings defaults;
    UsableStock usable{stored, {}};
    KeepUsable(kSheetWidth, usable.settings.sheetWidth, defaults.sheetWidth, usable.notes);
    KeepUsable(kSheetLength, usable.settings.sheetLength, defaults.sheetLength, usable.notes);
    KeepUsable(kKerf, usable.settings.kerf, defaults.kerf, usable.notes);
    KeepUsable(kEdgeTrim, usable.settings.edgeTrim, defaults.edgeTrim, usable.notes);
    return usable;
}
