#include "../shared/settings_fixture.h"
#include "cutlist_example.h"
#include "tal_except.h"
#include "u_buying_list.h"
#include "u_cutlist_boards.h"
#include "u_stock_check.h"
#include "u_stock_layout.h"
#include "u_stock_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Faults = std::vector<std::string>;
using Layout = std::vector<std::vector<PlacedPiece>>;

constexpr SheetCutting kPlywood{{48 * 64, 96 * 64}, 8, true};

// A plan of 1 to 10 rows of 1 to 10 bins, 4 to 24 inches wide in eighths.
BinRows RandomPlan(std::mt19937& random) {
    auto draw = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    BinRows plan{};
    int rows = draw(1, 10);
    for (int r = 0; r < rows; ++r) {
        int bins = draw(1, 10);
        for (int b = 0; b < bins; ++b)
            plan[r][b] = static_cast<float>(draw(4 * 8, 24 * 8)) / 8;
    }
    return plan;
}

// Batten pieces as pieces of stock one unit wide.
std::vector<SheetSize> BoardPieces(const std::vector<int64_t>& lengths) {
    std::vector<SheetSize> pieces;
    for (int64_t length : lengths)
        pieces.push_back({1, length});
    return pieces;
}

std::vector<SheetSize> Sizes(const MaterialSheets& group) {
    std::vector<SheetSize> sizes;
    for (const SheetPiece& piece : group.pieces)
        sizes.push_back(piece.size);
    return sizes;
}

} // namespace

// ---- The check of every layout --------------------------------------------------

TEST(LayoutFaults, FindsEachKindOfFault) {
    const std::vector<SheetSize> pieces{{10, 20}, {10, 20}, {30, 5}};
    const SheetCutting sheet{{100, 100}, 2, false};
    struct Case {
        const char* what;
        Layout layout;
        size_t faults;
    };
    const Case cases[] = {
        {"sound", {{{0, 0, 0, 10, 20}, {1, 12, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 0},
        // Pieces closer than a kerf cannot be parted by a cut either.
        {"a kerf too close", {{{0, 0, 0, 10, 20}, {1, 11, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 2},
        {"overlapping", {{{0, 0, 0, 10, 20}, {1, 5, 5, 10, 20}, {2, 0, 30, 30, 5}}}, 2},
        {"leaving the sheet", {{{0, 95, 0, 10, 20}, {1, 12, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 1},
        {"turned without leave", {{{0, 0, 0, 20, 10}, {1, 30, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 1},
        {"placed twice", {{{0, 0, 0, 10, 20}, {0, 12, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 2},
        {"on two sheets", {{{0, 0, 0, 10, 20}, {1, 12, 0, 10, 20}}, {{2, 0, 0, 30, 5}}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFaults(pieces, c.layout, sheet).size(), c.faults) << c.what;
}

// Four pieces turning like a pinwheel round a fifth: no cut goes straight across.
TEST(LayoutFaults, RefusesAPinwheelThatNoGuillotineCutsParts) {
    const std::vector<SheetSize> pieces{{20, 10}, {10, 20}, {20, 10}, {10, 20}, {10, 10}};
    const Layout pinwheel{{{0, 0, 0, 20, 10},
                           {1, 20, 0, 10, 20},
                           {2, 10, 20, 20, 10},
                           {3, 0, 10, 10, 20},
                           {4, 10, 10, 10, 10}}};
    EXPECT_EQ(LayoutFaults(pieces, pinwheel, {{30, 30}, 0, false}),
              Faults{"stock 1: no guillotine cuts part its pieces"});
}

// Batten boards and sheets of realistic plans: one check for both.
TEST(LayoutFaults, EveryPackingPassesTheCheck) {
    std::mt19937 random(15);
    for (int trial = 0; trial < 40; ++trial) {
        BinRows plan = RandomPlan(random);
        SheetCutting cutting = kPlywood;
        cutting.mayRotate = trial % 2 == 0;
        BuyingList list = MakeBuyingList(ExampleSpec(), plan, cutting);
        for (const MaterialSheets& group : list.sheetGoods) {
            EXPECT_EQ(
                LayoutFaults(Sizes(group), group.packing.sheets, cutting, group.packing.tooLarge),
                Faults{})
                << "trial " << trial << " " << group.material;
            EXPECT_GE(static_cast<int64_t>(group.packing.sheets.size()),
                      group.packing.fewestPossible);
        }
        std::vector<int64_t> lengths;
        for (const BattenPiece& piece : list.battens.pieces)
            lengths.push_back(piece.length64ths);
        SheetCutting boards{{1, BATTEN_BOARD_64THS}, 0, false};
        EXPECT_EQ(LayoutFaults(BoardPieces(lengths), BoardLayout(list.battens.boards, lengths, 1),
                               boards, list.battens.tooLong),
                  Faults{})
            << "trial " << trial;
    }
}

// ---- Sheets -----------------------------------------------------------------------

// Seventeen pieces of 11 7/8 x 23 7/8: sixteen fill a sheet with kerfs between them, so
// the area says two sheets, and two it is.
TEST(PackSheets, TheAreaBoundProvesTheCount) {
    std::vector<SheetSize> pieces(17, SheetSize{11 * 64 + 56, 23 * 64 + 56});
    SheetPacking packing = PackSheets(pieces, kPlywood);
    EXPECT_EQ(packing.areaBound, 2);
    EXPECT_EQ(packing.sheets.size(), 2u);
    EXPECT_TRUE(packing.fewest());
    EXPECT_EQ(LayoutFaults(pieces, packing.sheets, kPlywood), Faults{});
}

TEST(PackSheets, PiecesThatCannotShareASheetRaiseTheBound) {
    // Three pieces larger than half the sheet both ways (and too wide to turn): the area
    // says one sheet, but each needs its own.
    std::vector<SheetSize> pieces(3, SheetSize{25 * 64, 49 * 64});
    SheetPacking packing = PackSheets(pieces, kPlywood);
    EXPECT_EQ(packing.areaBound, 1);
    EXPECT_EQ(packing.fewestPossible, 3);
    EXPECT_TRUE(packing.fewest());
}

TEST(PackSheets, TurnsPiecesOnlyWhenAllowed) {
    std::vector<SheetSize> pieces{{90 * 64, 20 * 64}, {10 * 64, 10 * 64}};
    SheetCutting fixed = kPlywood;
    fixed.mayRotate = false;
    SheetPacking packing = PackSheets(pieces, fixed);
    EXPECT_EQ(packing.tooLarge, std::vector<size_t>{0});
    EXPECT_EQ(LayoutFaults(pieces, packing.sheets, fixed, packing.tooLarge), Faults{});
    EXPECT_EQ(PackSheets(pieces, kPlywood).sheets.size(), 1u);
}

TEST(PackSheets, NeverUsesMoreSheetsThanShelves) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 40; ++trial) {
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), kPlywood);
        for (const MaterialSheets& group : list.sheetGoods)
            EXPECT_LE(group.packing.sheets.size(),
                      PackSheetsOnShelves(Sizes(group), kPlywood).sheets.size());
    }
}

// ---- The buying list -----------------------------------------------------------------

// Two bins of 12 (6 high, 8 deep, 1/2 Pine): 4 sides 6 x 7 1/2, 2 fronts 3 x 12, 2 backs
// 6 x 11, 2 bases 7 x 11; 2 dividers of Hardboard 5 3/8 x 11 1/2.
TEST(BuyingList, ListsThePiecesOfEachMaterial) {
    BuyingList list = MakeBuyingList(ExampleSpec(), Plan({{12, 12}}), kPlywood);
    ASSERT_EQ(list.sheetGoods.size(), 2u);
    const MaterialSheets& pine = list.sheetGoods[0];
    EXPECT_EQ(pine.material, "1/2 Pine");
    ASSERT_EQ(pine.pieces.size(), 10u);
    EXPECT_EQ(pine.pieces[0].part, "Side");
    EXPECT_EQ(pine.pieces[0].size.width, 6 * 64);
    EXPECT_EQ(pine.pieces[0].size.length, 7 * 64 + 32);
    EXPECT_EQ(pine.pieces[9].part, "Base");
    EXPECT_EQ(pine.packing.sheets.size(), 1u);
    double area = 4 * 6 * 7.5 + 2 * 3 * 12 + 2 * 6 * 11 + 2 * 7 * 11;
    EXPECT_NEAR(pine.yield, area / (48 * 96), 1e-9);
    EXPECT_EQ(list.sheetGoods[1].material, "1/4 Hardboard");
    EXPECT_EQ(list.sheetGoods[1].pieces.size(), 2u);
    EXPECT_EQ(list.battenMaterial, "3/4 Poplar");
    EXPECT_EQ(list.battenBoardWidth, "6 1/8");
    EXPECT_EQ(list.battens.boards.size(), 1u);
}

// Rows of 120 and of 72: the Cut List's wall battens, 5 @ 5 x 120, come from no 96-inch
// board, and are named; the seventeen bin battens of 24 1/8 go three to a board.
TEST(BuyingList, NamesWallBattensLongerThanAnyBoard) {
    BinRows plan =
        Plan({{24, 24, 24, 24, 24}, {24, 24, 24}, {24, 24, 24}, {24, 24, 24}, {24, 24, 24}});
    BuyingList list = MakeBuyingList(ExampleSpec(), plan, kPlywood);
    EXPECT_EQ(list.tooLongBattens,
              std::vector<std::string>{
                  "5 Battens (Wall) 5 x 120 are longer than the longest board on sale (96)"});
    ASSERT_EQ(list.battens.tooLong.size(), 5u);
    for (size_t piece : list.battens.tooLong)
        EXPECT_TRUE(list.battens.pieces[piece].wall);
    EXPECT_EQ(list.battens.boards.size(), 6u);
    EXPECT_TRUE(list.battens.fewestBoards);

    // A bin longer than a board is named with its row of the Bin battens list.
    plan[1][0] = 100;
    list = MakeBuyingList(ExampleSpec(), plan, kPlywood);
    EXPECT_EQ(list.tooLongBattens,
              (std::vector<std::string>{
                  "1 Batten (Bin) 1 3/4 x 100 is longer than the longest board on sale (96)",
                  "5 Battens (Wall) 5 x 148 are longer than the longest board on sale (96)"}));
}

// Rows of 40, 40 and 12: three wall battens of 40 1/8 and five bin battens, 213 inches in
// all, on three boards, each piece once, a kerf apart as the drawing shows them.
TEST(BuyingList, BuysTheWallBattensOnTheBattenBoards) {
    BuyingList list = MakeBuyingList(ExampleSpec(), Plan({{20, 20}, {20, 20}, {12}}), kPlywood);
    const BattenStockPlan& plan = list.battens;
    EXPECT_TRUE(list.tooLongBattens.empty());
    EXPECT_TRUE(plan.tooLong.empty());
    ASSERT_EQ(plan.pieces.size(), 8u);
    EXPECT_EQ(std::count_if(plan.pieces.begin(), plan.pieces.end(),
                            [](const BattenPiece& piece) {
                                return piece.wall && piece.length64ths == 40 * 64 + 8;
                            }),
              3);
    EXPECT_EQ(plan.boards.size(), 3u);
    EXPECT_TRUE(plan.fewestBoards);

    std::vector<int64_t> lengths;
    std::vector<SheetSize> pieces; // each piece's own length
    for (const BattenPiece& piece : plan.pieces) {
        lengths.push_back(piece.length64ths);
        pieces.push_back({1, piece.length64ths - BATTEN_KERF_64THS});
    }
    EXPECT_EQ(LayoutFaults(BoardPieces(lengths), BoardLayout(plan.boards, lengths, 1),
                           {{1, BATTEN_BOARD_64THS}, 0, false}),
              Faults{});
    // The drawing's boards: its pieces of their own lengths with a kerf after each.
    Layout drawn;
    std::vector<BoardCut> cuts = BoardCuts(plan);
    ASSERT_EQ(cuts.size(), plan.boards.size());
    for (size_t b = 0; b < cuts.size(); ++b) {
        std::vector<PlacedPiece> board;
        int64_t along = 0;
        for (size_t i = 0; i < cuts[b].pieces.size(); ++i) {
            board.push_back({plan.boards[b][i], 0, along, 1, cuts[b].pieces[i].length64ths});
            along += cuts[b].pieces[i].length64ths + cuts[b].kerf64ths;
        }
        EXPECT_EQ(along + cuts[b].offcut64ths, BATTEN_BOARD_64THS);
        drawn.push_back(std::move(board));
    }
    EXPECT_EQ(LayoutFaults(pieces, drawn, {{1, BATTEN_BOARD_64THS}, BATTEN_KERF_64THS, false}),
              Faults{});
}

TEST(BuyingList, OneMaterialAndThicknessIsOneGroup) {
    SpecTexts spec = ExampleSpec();
    spec.divMat = " Pine";
    spec.divThk = "1/2";
    spec.batMat = "";
    BuyingList list = MakeBuyingList(spec, Plan({{10}}), kPlywood);
    ASSERT_EQ(list.sheetGoods.size(), 1u);
    EXPECT_EQ(list.sheetGoods[0].pieces.size(), 6u);
    EXPECT_EQ(list.battenMaterial, "");
}

// ---- The stock settings --------------------------------------------------------------

TEST_F(SettingsTest, StockSettingsStartAtTheirDefaultsAndRoundTrip) {
    StockSettings first = LoadStockSettings();
    EXPECT_EQ(first.sheetWidth, "48");
    EXPECT_EQ(first.sheetLength, "96");
    EXPECT_EQ(first.kerf, "1/8");
    EXPECT_TRUE(first.mayRotate);

    SaveStockSettings({"60", "60 1/2", "3/32", false});
    StockSettings again = LoadStockSettings();
    EXPECT_EQ(again.sheetWidth, "60");
    EXPECT_EQ(again.sheetLength, "60 1/2");
    EXPECT_EQ(again.kerf, "3/32");
    EXPECT_FALSE(again.mayRotate);
    SheetCutting cutting = CuttingOf(again);
    EXPECT_EQ(cutting.sheet.width, 60 * 64);
    EXPECT_EQ(cutting.sheet.length, 60 * 64 + 32);
    EXPECT_EQ(cutting.kerf, 6);
    EXPECT_FALSE(cutting.mayRotate);
}

// The stock sizes are tape text, read as the edits of the windows read it: no size is
// read as another one.
TEST(StockSettings, ReadTapeTextAsCommonlyWritten) {
    SheetCutting cutting = CuttingOf({"48\"", "96 in", "1/8\"", true});
    EXPECT_EQ(cutting.sheet.width, 48 * 64);
    EXPECT_EQ(cutting.sheet.length, 96 * 64);
    EXPECT_EQ(cutting.kerf, 8);
    EXPECT_EQ(CuttingOf({"48-1/2", "96", "1/8", true}).sheet.width, 48 * 64 + 32);
    for (const char* kerf : {"3 / 4", "1/8x", "1 8"})
        EXPECT_THROW(CuttingOf({"48", "96", kerf, true}), ConvertError) << kerf;
}

// The stock settings live in their own section; the project record keeps its 520 bytes,
// byte for byte.
TEST_F(SettingsTest, StockSettingsLeaveTheProjectRecordAlone) {
    COM_BINREC record{};
    BlankRecord(record);
    RecordBytes before = EncodeRecord(record);
    SaveStockSettings({"49", "97", "1/4", false});
    EXPECT_EQ(sizeof(RecordBytes), 520u);
    EXPECT_EQ(EncodeRecord(record), before);
    EXPECT_EQ(Stored("Data", "Path").type, tal_regstore::ValueType::Absent);
    EXPECT_EQ(Stored("Stock", "SheetWidth").text, "49");
}

// Each setting has its range, in inches: a sheet side 1 to 144, a kerf 0 to 1/2.
struct RangeCase {
    StockSettings settings;
    const char* refusal; // empty when the settings are taken
};

class StockRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(StockRangeTest, TakesSizesInTheirRangeAndTellsTheRangeOfOthers) {
    const RangeCase& range = GetParam();
    std::string refusal;
    try {
        CuttingOf(range.settings);
    } catch (const ConvertError& error) {
        refusal = error.what();
    }
    EXPECT_EQ(refusal, range.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockRangeTest,
    testing::Values(
        RangeCase{{"48", "96", "1/8", true}, ""}, RangeCase{{"1", "1", "0", true}, ""},
        RangeCase{{"144", "144", "1/2", true}, ""},
        RangeCase{{"144 1/64", "96", "1/8", true},
                  "The sheet width \"144 1/64\" is outside its range: it must be from 1 to 144 "
                  "inches"},
        RangeCase{{"48", "63/64", "1/8", true},
                  "The sheet length \"63/64\" is outside its range: it must be from 1 to 144 "
                  "inches"},
        RangeCase{{"48", "1000000000", "1/8", true},
                  "The sheet length \"1000000000\" is outside its range: it must be from 1 to "
                  "144 inches"},
        RangeCase{{"48", "96", "33/64", true},
                  "The kerf \"33/64\" is outside its range: it must be from 0 to 1/2 inch"},
        RangeCase{{"48", "96", "wide", true}, "The kerf \"wide\" is not a measurement"}));

// A settings file edited by hand: what cannot be used is replaced by its default, with a
// note, and never reaches the packing of the sheets.
TEST_F(SettingsTest, AStoredSettingOutsideItsRangeIsReplacedByItsDefault) {
    SaveStockSettings({"60", "1000000000", "wide", false});
    UsableStock usable = UsableStockSettings(LoadStockSettings());
    EXPECT_EQ(usable.settings.sheetWidth, "60");
    EXPECT_EQ(usable.settings.sheetLength, "96");
    EXPECT_EQ(usable.settings.kerf, "1/8");
    EXPECT_FALSE(usable.settings.mayRotate);
    EXPECT_EQ(usable.notes,
              (std::vector<std::string>{
                  "The stored sheet length \"1000000000\" is outside its range: it must be from 1 "
                  "to 144 inches; the default, 96, is used instead.",
                  "The stored kerf \"wide\" is not a measurement; the default, 1/8, is used "
                  "instead."}));
    BuyingList list = MakeBuyingList(ExampleSpec(), Plan({{10}}), CuttingOf(usable.settings));
    ASSERT_FALSE(list.sheetGoods.empty());
    EXPECT_EQ(list.cutting.sheet.length, 96 * 64);
    EXPECT_EQ(list.sheetGoods[0].packing.sheets.size(), 1u);
    EXPECT_EQ(LoadStockSettings().sheetLength, "1000000000"); // the file is left as it is
}

TEST(StockSettings, RefusesSizesThatCannotBeCut) {
    EXPECT_THROW(CuttingOf({"0", "96", "1/8", true}), ConvertError);
    EXPECT_THROW(CuttingOf({"48", "abc", "1/8", true}), ConvertError);
    EXPECT_THROW(CuttingOf({"48", "96", "-1/8", true}), ConvertError);
    EXPECT_EQ(CuttingOf({"48", "96", "0", true}).kerf, 0);
}
