// The Stock settings' texts: any sheet width, sheet length and kerf either give a cutting
// within the stated limits, whose sizes written as tape text read back the same, or raise
// ConvertError; and a few pieces packed on the sheets they give pass the layout check.
//
// The input holds the sheet width, the sheet length, the kerf and whether pieces may
// turn ("1" or anything else), parted by zero bytes.

#include "fuzz_input.h"
#include "tal_except.h"
#include "u_sheet_packing.h"
#include "u_stock_check.h"
#include "u_stock_layout.h"
#include "u_stock_settings.h"

namespace {

constexpr int64_t kLargestSize = 1000000; // in 64ths

bool WithinLimits(const SheetCutting& cutting) {
    return cutting.sheet.width >= 1 && cutting.sheet.width <= kLargestSize &&
           cutting.sheet.length >= 1 && cutting.sheet.length <= kLargestSize && cutting.kerf >= 0 &&
           cutting.kerf <= kLargestSize;
}

// The pieces of a small bin, in 64ths: sides, a front, a base and a strip.
const std::vector<SheetSize> kPieces = {
    {768, 1152}, {768, 1152}, {384, 1536}, {1152, 1536}, {64, 6144}, {1, 1},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> fields = InputFields(data, size);
    StockSettings settings{FieldOrEmpty(fields, 0), FieldOrEmpty(fields, 1),
                           FieldOrEmpty(fields, 2), FieldOrEmpty(fields, 3) == "1"};
    SheetCutting cutting;
    try {
        cutting = CuttingOf(settings);
    } catch (const ConvertError&) {
        return 0;
    }
    FUZZ_CHECK(WithinLimits(cutting));
    FUZZ_CHECK(cutting.mayRotate == settings.mayRotate);

    StockSettings written{LengthText(cutting.sheet.width), LengthText(cutting.sheet.length),
                          LengthText(cutting.kerf), cutting.mayRotate};
    SheetCutting reread = CuttingOf(written);
    FUZZ_CHECK(reread.sheet.width == cutting.sheet.width);
    FUZZ_CHECK(reread.sheet.length == cutting.sheet.length);
    FUZZ_CHECK(reread.kerf == cutting.kerf);

    SheetPacking packing = PackSheets(kPieces, cutting);
    FUZZ_CHECK(LayoutFaults(kPieces, packing.sheets, cutting, packing.tooLarge).empty());
    FUZZ_CHECK(packing.fewestPossible <= static_cast<int64_t>(packing.sheets.size()));
    return 0;
}
