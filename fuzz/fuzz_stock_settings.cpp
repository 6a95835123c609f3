// The Stock settings' texts: any sheet width, sheet length, kerf and edge trim either give a
// cutting within the stated limits, whose sizes written as tape text read back the same, or
// raise ConvertError; and a few pieces packed on the sheets they give pass the layout check.
// Any sheets and boards on sale either read as offers that read back the same from the text
// they write, or raise ConvertError; the pieces bought on them pass the layout check, and
// no plan is cheaper than the bound.
//
// The input holds the sheet width, the sheet length, the kerf, whether pieces may turn
// ("1" or anything else), the edge trim, the sheets on sale and the boards on sale, parted by
// zero bytes. Each is read in inches and again in millimetres; the sizes below are steps of
// either.

#include "fuzz_input.h"
#include "tal_except.h"
#include "u_board_mix.h"
#include "u_length_text.h"
#include "u_sheet_mix.h"
#include "u_sheet_packing.h"
#include "u_stock_check.h"
#include "u_stock_layout.h"
#include "u_stock_on_sale.h"
#include "u_stock_settings.h"

namespace {

constexpr int64_t kLargestSize = 1000000; // in steps

bool WithinLimits(const SheetCutting& cutting) {
    return cutting.sheet.width >= 1 && cutting.sheet.width <= kLargestSize &&
           cutting.sheet.length >= 1 && cutting.sheet.length <= kLargestSize && cutting.kerf >= 0 &&
           cutting.kerf <= kLargestSize;
}

// The pieces of a small bin: sides, a front, a base and a strip.
const std::vector<SheetSize> kPieces = {
    {768, 1152}, {768, 1152}, {384, 1536}, {1152, 1536}, {64, 6144}, {1, 1},
};

// Battens of a few bins and a long wall batten, with the saw's allowance.
const std::vector<int64_t> kBattens = {776, 776, 1544, 3080, 7688};

void CheckSheetsOnSale(const std::string& text, const SheetCutting& cutting, Units units) {
    std::vector<SheetOffer> offers;
    try {
        offers = ReadSheetOffers(text, units);
    } catch (const ConvertError&) {
        return;
    }
    std::string written = SheetOffersText(offers, units);
    FUZZ_CHECK(SheetOffersText(ReadSheetOffers(written, units), units) == written);
    SheetMix mix = BuySheets(kPieces, offers, cutting, {});
    std::vector<SheetSize> sizes;
    for (size_t offer : mix.offerOf)
        sizes.push_back(offers.at(offer).size);
    FUZZ_CHECK(
        LayoutFaults(kPieces, mix.packing.sheets, sizes, cutting, mix.packing.tooLarge).empty());
    FUZZ_CHECK(mix.bound <= mix.cost);
}

void CheckBoardsOnSale(const std::string& text, Units units) {
    std::vector<BoardOffer> offers;
    try {
        offers = ReadBoardOffers(text, units);
    } catch (const ConvertError&) {
        return;
    }
    std::string written = BoardOffersText(offers, units);
    FUZZ_CHECK(BoardOffersText(ReadBoardOffers(written, units), units) == written);
    BoardMix mix = BuyBoards(kBattens, offers);
    FUZZ_CHECK(mix.bound <= mix.cost);
    FUZZ_CHECK(mix.offerOf.size() == mix.boards.size());
    for (size_t b = 0; b < mix.boards.size(); ++b) {
        int64_t used = 0;
        for (size_t piece : mix.boards[b])
            used += kBattens.at(piece);
        FUZZ_CHECK(used <= offers.at(mix.offerOf[b]).steps);
    }
}

void CheckStock(const std::vector<std::string>& fields, Units units) {
    StockSettings settings{FieldOrEmpty(fields, 0), FieldOrEmpty(fields, 1),
                           FieldOrEmpty(fields, 2), FieldOrEmpty(fields, 3) == "1",
                           fields.size() > 4 ? fields[4] : "0"};
    SheetCutting cutting;
    try {
        cutting = CuttingOf(settings, units);
    } catch (const ConvertError&) {
        return;
    }
    FUZZ_CHECK(WithinLimits(cutting));
    FUZZ_CHECK(cutting.mayRotate == settings.mayRotate);

    // As the settings store them: millimetres with their mark.
    auto stored = [units](int64_t steps) {
        return MeasurementText(Length::OfSteps(steps, units), units);
    };
    StockSettings written{stored(cutting.sheet.width), stored(cutting.sheet.length),
                          stored(cutting.kerf), cutting.mayRotate, stored(cutting.edgeTrim)};
    SheetCutting reread = CuttingOf(written, units);
    FUZZ_CHECK(reread.sheet.width == cutting.sheet.width);
    FUZZ_CHECK(reread.sheet.length == cutting.sheet.length);
    FUZZ_CHECK(reread.kerf == cutting.kerf);
    FUZZ_CHECK(reread.edgeTrim == cutting.edgeTrim);

    SheetPacking packing = PackSheets(kPieces, cutting);
    FUZZ_CHECK(LayoutFaults(kPieces, packing.sheets, cutting, packing.tooLarge).empty());
    FUZZ_CHECK(packing.bound <= static_cast<int64_t>(packing.sheets.size()));
    CheckSheetsOnSale(FieldOrEmpty(fields, 5), cutting, units);
    CheckBoardsOnSale(FieldOrEmpty(fields, 6), units);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> fields = InputFields(data, size);
    CheckStock(fields, Units::Inches);
    CheckStock(fields, Units::Millimetres);
    return 0;
}
