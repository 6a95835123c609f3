#include "u_stock_settings.h"

#include "tal_except.h"
#include "tal_reg.h"
#include "tal_sys.h"

#include <cmath>

namespace {

int64_t SixtyFourths(const std::string& name, const std::string& text, bool mayBeZero) {
    double inches = 0;
    try {
        inches = FullFractionToFloat(text);
    } catch (const std::exception&) {
        throw ConvertError("The " + name + " \"" + text + "\" is not a measurement");
    }
    double sixtyFourths = std::floor(inches * 64 + 0.5);
    if (!std::isfinite(sixtyFourths) || sixtyFourths < (mayBeZero ? 0 : 1) || sixtyFourths > 1e6)
        throw ConvertError("The " + name + " \"" + text + "\" is not a usable size");
    return static_cast<int64_t>(sixtyFourths);
}

} // namespace

StockSettings LoadStockSettings() {
    StockSettings defaults;
    return {GetRegS(STOCK_SECTION, "SheetWidth", defaults.sheetWidth),
            GetRegS(STOCK_SECTION, "SheetLength", defaults.sheetLength),
            GetRegS(STOCK_SECTION, "Kerf", defaults.kerf),
            GetRegB(STOCK_SECTION, "Rotate", defaults.mayRotate)};
}

void SaveStockSettings(const StockSettings& settings) {
    SetRegS(STOCK_SECTION, "SheetWidth", settings.sheetWidth);
    SetRegS(STOCK_SECTION, "SheetLength", settings.sheetLength);
    SetRegS(STOCK_SECTION, "Kerf", settings.kerf);
    SetRegB(STOCK_SECTION, "Rotate", settings.mayRotate);
}

SheetCutting CuttingOf(const StockSettings& settings) {
    return {{SixtyFourths("sheet width", settings.sheetWidth, false),
             SixtyFourths("sheet length", settings.sheetLength, false)},
            SixtyFourths("kerf", settings.kerf, true),
            settings.mayRotate};
}
