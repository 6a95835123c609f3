#include "../shared/settings_fixture.h"
#include "buying_example.h"
#include "tal_except.h"
#include "u_mark_as_cut.h"
#include "u_sheet_cuts.h"
#include "u_stock_layout.h"
#include "u_stock_on_hand.h"
#include "u_stock_settings.h"

#include <gtest/gtest.h>

namespace {

// A text of stock on hand typed in `units` as it is written back, or its refusal.
std::string ReadBack(const std::string& text, Units units) {
    try {
        return StockOnHandText(ReadStockOnHand(text, units, units), units);
    } catch (const ConvertError& error) {
        return error.what();
    }
}

StockMaterial Pine() {
    return StockMaterialOf("1/2", "Pine", Units::Inches);
}
StockMaterial Poplar() {
    return StockMaterialOf("3/4", "Poplar", Units::Inches);
}

// The buying list of the example plan, bought as the store says, with the stock on hand.
BuyingList Buy(const BinRows& rows) {
    const SpecTexts spec = ExampleSpec();
    const Units units = Units::Inches;
    StockSettings settings = LoadStockSettings(units);
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale = LoadStockOnSale(settings, materials.sheets, materials.boards, units);
    AddStockOnHand(onSale, materials.sheets, materials.boards, units);
    EXPECT_EQ(onSale.notes, std::vector<std::string>{});
    return MakeBuyingList(spec, rows, CuttingOf(settings, units), onSale);
}

BinRows Rows(std::initializer_list<std::initializer_list<float>> rows) {
    BinRows plan{};
    size_t r = 0;
    for (const auto& row : rows) {
        size_t b = 0;
        for (float width : row)
            plan[r][b++] = width;
        ++r;
    }
    return plan;
}

} // namespace

TEST(StockOnHand, ReadsSheetsAndBoardsAsAPersonWritesThem) {
    struct Case {
        const char* text;
        Units units;
        const char* read; // written back, or the refusal
    };
    const Case cases[] = {
        {"1 @ 30 x 60; 2 @ 24 x 48", Units::Inches, "1 @ 30 x 60; 2 @ 24 x 48"},
        {"3 @ 96; 1 @ 52", Units::Inches, "3 @ 96; 1 @ 52"},
        {" 3@96 ;; 24 x 48 ", Units::Inches, "1 @ 24 x 48; 3 @ 96"},
        {"1 @ 24 x 48; 2 @ 24 x 48; 1 @ 48 x 24", Units::Inches, "3 @ 24 x 48; 1 @ 48 x 24"},
        {"1 @ 762 x 1524; 2 @ 2440", Units::Millimetres, "1 @ 762 x 1524; 2 @ 2440"},
        {"1 @ 30 x 60", Units::Millimetres, "1 @ 30 x 60"},
        {"1 @ 30\" x 600 mm", Units::Millimetres, "1 @ 762 x 600"},
        {"", Units::Inches, ""},
        {"two @ 96", Units::Inches,
         "The stock on hand \"two @ 96\" cannot be read: \"two\" is not a count: write how "
         "many, then @ and the size, such as 2 @ 24 x 48 or 3 @ 96"},
        {"0 @ 96", Units::Inches,
         "The stock on hand \"0 @ 96\" cannot be read: a count must be from 1 to 999"},
        {"1 @ 24 x 48 @ 9.50", Units::Inches,
         "The stock on hand \"1 @ 24 x 48 @ 9.50\" cannot be read: write one count, @ and one "
         "size, such as 2 @ 24 x 48 or 3 @ 96"},
        {"1 @ 300", Units::Inches,
         "The stock on hand \"1 @ 300\" cannot be read: a board must be from 1 to 240 inches"},
        {"1 @ 24 x fourty", Units::Inches,
         "The stock on hand \"1 @ 24 x fourty\" cannot be read: \"fourty\" is not a tape "
         "measurement"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadBack(c.text, c.units), c.read) << c.text;
}

// Stock on hand is never taken for larger than it is: a size between two steps of the
// plan's units is rounded down.
TEST(StockOnHand, SizesRoundDownToTheStepsOfThePlan) {
    StockOnHand stock =
        ReadStockOnHand("1 @ 610 mm x 1220 mm; 1 @ 1320 mm", Units::Inches, Units::Inches);
    ASSERT_EQ(stock.sheets.size(), 1u);
    EXPECT_LE(Length::OfSteps(stock.sheets[0].size.width, Units::Inches), Length::Millimetres(610));
    EXPECT_GT(Length::OfSteps(stock.sheets[0].size.width + 1, Units::Inches),
              Length::Millimetres(610));
    EXPECT_EQ(StockOnHandText(stock, Units::Inches), "1 @ 24 1/64 x 48 1/32; 1 @ 51 61/64");
}

// Written in either unit, stock on hand reads the same in both, under the material's name
// however its thickness was written.
TEST_F(SettingsTest, StockOnHandWrittenInEitherUnitIsReadInBoth) {
    const StockMaterial inches = Pine();
    const StockMaterial millimetres = StockMaterialOf("12.7", "Pine", Units::Millimetres);
    ASSERT_EQ(inches.stored, millimetres.stored);
    struct Case {
        const char* typed;
        Units units;
    };
    for (const Case& c : {Case{"1 @ 30 x 60; 3 @ 96", Units::Inches},
                          Case{"1 @ 762 x 1524; 3 @ 2438.4", Units::Millimetres}}) {
        SaveOnHandText(c.units == Units::Inches ? inches : millimetres, c.typed, c.units);
        EXPECT_EQ(OnHandTextShown(inches, Units::Inches), "1 @ 30 x 60; 3 @ 96") << c.typed;
        EXPECT_EQ(OnHandTextShown(millimetres, Units::Millimetres), "1 @ 762 x 1524; 3 @ 2438.4")
            << c.typed;
    }
    EXPECT_EQ(StoredOnHandText(inches), "1 @ 762 mm x 1524 mm; 3 @ 2438.4 mm");
    EXPECT_THROW(SaveOnHandText(inches, "1 @ 30 x", Units::Inches), ConvertError);
    EXPECT_EQ(StoredOnHandText(inches), "1 @ 762 mm x 1524 mm; 3 @ 2438.4 mm");
    SaveOnHandText(inches, "", Units::Inches);
    EXPECT_EQ(OnHandTextShown(inches, Units::Inches), "");
}

// A plan whose pieces all fit the stock on hand buys nothing; with half of the stock it
// would need on hand, it buys only the rest, and no plan costs less.
TEST_F(SettingsTest, BuysOnlyWhatTheStockOnHandLeaves) {
    SaveSheetsText({}, "48 x 96 @ 52", Units::Inches);
    SaveBoardsText({}, "96 @ 8.20", Units::Inches);
    const BinRows rows =
        Rows({{12, 12, 12, 12, 12, 12}, {12, 12, 12, 12, 12, 12}, {12, 12, 12, 12, 12, 12}});
    BuyingList without = Buy(rows);
    ASSERT_FALSE(without.sheetGoods.front().cost.stock.empty());
    ASSERT_FALSE(without.battenCost.stock.empty());

    SaveOnHandText(Pine(), "9 @ 48 x 96", Units::Inches);
    SaveOnHandText(StockMaterialOf("1/4", "Hardboard", Units::Inches), "2 @ 48 x 96",
                   Units::Inches);
    SaveOnHandText(Poplar(), "30 @ 96", Units::Inches);
    BuyingList all = Buy(rows);
    for (const MaterialSheets& material : all.sheetGoods) {
        EXPECT_TRUE(material.cost.stock.empty()) << material.material;
        EXPECT_EQ(material.cost.cost, 0) << material.material;
        EXPECT_TRUE(material.cost.proven()) << material.material;
    }
    const std::string allPine = SheetsToBuyText(all.sheetGoods.front(), PriceText);
    EXPECT_EQ(allPine.substr(0, allPine.find(", yield")),
              "1/2 Pine: nothing to buy, all from your stock");
    // As many sheets as it would have bought, the fewest that hold the pieces.
    EXPECT_EQ(FromStockText(all.sheetGoods.front().cost),
              "From your stock: " + StockSizesText(without.sheetGoods.front().cost));
    EXPECT_EQ(BoardsToBuyText(all, PriceText), "3/4 Poplar: nothing to buy, all from your stock");
    EXPECT_EQ(TotalCostText(ListCost(all), PriceText), "");
    for (const BoardCut& board : BoardCuts(all.battens, Units::Inches))
        EXPECT_EQ(BoardLineText(board).substr(0, 26), "96 board from your stock: ");
    EXPECT_EQ(FewestBoardsNote(all.battens), "");

    // Half the sheets of pine on hand, as part sheets: one full sheet fewer to buy.
    const int64_t pineSheets = without.sheetGoods.front().cost.stock.front().count;
    ASSERT_GE(pineSheets, 2);
    SaveOnHandText(Pine(), std::to_string(pineSheets) + " @ 24 x 96", Units::Inches);
    BuyingList half = Buy(rows);
    const MaterialCost& pine = half.sheetGoods.front().cost;
    EXPECT_LE(pine.cost, without.sheetGoods.front().cost.cost - 5200);
    EXPECT_LE(pine.bound, pine.cost);
    EXPECT_FALSE(pine.fromStock.empty());
}

// Marking a plan as cut takes the stock on hand it used out of the list and adds the
// offcuts worth keeping; Undo puts back exactly what was stored, and a material the plan
// does not change is left alone.
TEST_F(SettingsTest, MarkAsCutThenUndoLeavesTheListAsItWas) {
    SaveSheetsText({}, "48 x 96 @ 52", Units::Inches);
    SaveBoardsText({}, "96 @ 8.20", Units::Inches);
    const StockMaterial walnut = StockMaterialOf("3/4", "Walnut", Units::Inches);
    SaveOnHandText(walnut, "1 @ 12 x 30", Units::Inches);
    SaveOnHandText(Pine(), "1 @ 30 x 60; 2 @ 24 x 48", Units::Inches);
    SaveOnHandText(Poplar(), "3 @ 96; 1 @ 52", Units::Inches);
    const std::string pineBefore = StoredOnHandText(Pine());
    const std::string poplarBefore = StoredOnHandText(Poplar());

    const BuyingList list = Buy(Rows({{12, 12}}));
    std::vector<OnHandChange> changes = CutChanges(list, MaterialsToBuy(ExampleSpec()));
    ASSERT_FALSE(changes.empty());
    ApplyOnHandChanges(changes, false);
    StockOnHand pine = ReadStockOnHand(StoredOnHandText(Pine()), Units::Inches, Units::Inches);
    StockOnHand poplar = ReadStockOnHand(StoredOnHandText(Poplar()), Units::Inches, Units::Inches);
    // The stock on hand used is gone; what is left and the offcuts kept are there.
    int64_t sheetsBefore = 3, sheetsUsed = 0, keptPine = 0;
    for (size_t offer : list.sheetGoods.front().sheetOffers)
        sheetsUsed += list.sheetGoods.front().offers[offer].onHand > 0 ? 1 : 0;
    for (size_t s = 0; s < list.sheetGoods.front().packing.sheets.size(); ++s)
        keptPine += static_cast<int64_t>(
            OffcutsKept(SheetCutSequence(list.sheetGoods.front().sheetSizes[s],
                                         list.sheetGoods.front().packing.sheets[s], list.cutting),
                        list.cutting.keepSheet)
                .size());
    int64_t sheetsAfter = 0;
    for (const SheetOffer& sheet : pine.sheets)
        sheetsAfter += sheet.onHand;
    EXPECT_GT(sheetsUsed, 0);
    EXPECT_EQ(sheetsAfter, sheetsBefore - sheetsUsed + keptPine);
    int64_t boardsAfter = 0;
    for (const BoardOffer& board : poplar.boards)
        boardsAfter += board.onHand;
    EXPECT_NE(StoredOnHandText(Poplar()), poplarBefore);
    EXPECT_LT(boardsAfter, 4 + static_cast<int64_t>(list.battens.boards.size()));
    EXPECT_EQ(StoredOnHandText(walnut), "1 @ 12 x 30");

    ApplyOnHandChanges(changes, true);
    EXPECT_EQ(StoredOnHandText(Pine()), pineBefore);
    EXPECT_EQ(StoredOnHandText(Poplar()), poplarBefore);
    EXPECT_EQ(StoredOnHandText(walnut), "1 @ 12 x 30");
    EXPECT_EQ(FromStockText(Buy(Rows({{12, 12}})).sheetGoods.front().cost),
              FromStockText(list.sheetGoods.front().cost));
}

// A stored text that cannot be read uses no stock on hand for its material, and says so.
TEST_F(SettingsTest, StockOnHandThatCannotBeReadIsPassedOverWithANote) {
    SetRegS(STOCK_SECTION, "OnHand:1/2 Pine", "1 @ 30 x sixty");
    StockOnSale onSale;
    AddStockOnHand(onSale, {Pine()}, {}, Units::Inches);
    EXPECT_TRUE(onSale.sheetsOf["1/2 Pine"].empty());
    ASSERT_EQ(onSale.notes.size(), 1u);
    EXPECT_NE(onSale.notes[0].find("\"OnHand:1/2 Pine\" cannot be used"), std::string::npos);
    EXPECT_EQ(OnHandTextShown(Pine(), Units::Inches), "1 @ 30 x sixty");
}
