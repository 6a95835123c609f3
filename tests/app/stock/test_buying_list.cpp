#include "buying_example.h"
#include "metric_example.h"
#include "u_cutlist_boards.h"
#include "u_length_text.h"
#include "u_sheet_cuts.h"
#include "u_sheet_names.h"
#include "u_stock_check.h"
#include "u_stock_layout.h"
#include "u_stock_on_sale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <regex>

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
    EXPECT_EQ(LengthText(list.battenBoardWidth, Units::Inches), "6 1/8");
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
    EXPECT_TRUE(list.battens.fewestBoards());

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
                                return piece.wall && piece.steps == 40 * 64 + 8;
                            }),
              3);
    EXPECT_EQ(plan.boards.size(), 3u);
    EXPECT_TRUE(plan.fewestBoards());

    std::vector<int64_t> lengths;
    std::vector<SheetSize> pieces; // each piece's own length
    for (const BattenPiece& piece : plan.pieces) {
        lengths.push_back(piece.steps);
        pieces.push_back({1, piece.steps - BATTEN_KERF_64THS});
    }
    EXPECT_EQ(LayoutFaults(BoardPieces(lengths), BoardLayout(plan.boards, lengths, 1),
                           {{1, BATTEN_BOARD_64THS}, 0, false}),
              Faults{});
    // The drawing's boards: its pieces of their own lengths with a kerf after each.
    Layout drawn;
    std::vector<BoardCut> cuts = BoardCuts(plan, Units::Inches);
    ASSERT_EQ(cuts.size(), plan.boards.size());
    for (size_t b = 0; b < cuts.size(); ++b) {
        std::vector<PlacedPiece> board;
        int64_t along = 0;
        for (size_t i = 0; i < cuts[b].pieces.size(); ++i) {
            board.push_back({plan.boards[b][i], 0, along, 1, cuts[b].pieces[i].length});
            along += cuts[b].pieces[i].length + cuts[b].kerf;
        }
        EXPECT_EQ(along + cuts[b].offcut, BATTEN_BOARD_64THS);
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

// Bins of 300, 300 and 450 mm, 250 high and 300 deep, of 12 mm Plywood on sheets of 1220 x
// 2440 with a kerf of 3, and battens of 18 mm Pine on boards of 2440: 6 sides 250 x 288,
// fronts 125 high, backs 250 high and bases 276 deep, each 24 narrower than its bin but the
// front (1,077,678 square mm, 36% of one sheet of 2,976,800); boards 250 + 3 wide, for bin
// battens of 303, 303 and 453 and a wall batten of 1053, kerf included (2112 of one board,
// 328 left).
TEST(BuyingList, MetricPlanIsListedInMillimetres) {
    SpecTexts spec = MetricBuyingSpec();
    spec.binHigh = "250"; // a number is millimetres
    const SheetCutting cutting =
        CuttingOf(DefaultStockSettings(Units::Millimetres), Units::Millimetres);
    BuyingList list = MakeBuyingList(spec, MetricRows(), cutting);

    EXPECT_EQ(list.units, Units::Millimetres);
    ASSERT_EQ(list.sheetGoods.size(), 1u);
    const MaterialSheets& plywood = list.sheetGoods[0];
    std::vector<size_t> all(plywood.pieces.size());
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(SheetPiecesText(all, plywood.pieces, {}, Units::Millimetres),
              "6 Sides 250 x 288, 2 Fronts 125 x 300, 2 Backs 250 x 276, 2 Bases 276 x 276, "
              "Front 125 x 450, Back 250 x 426 and Base 276 x 426");
    EXPECT_EQ(SheetsToBuyText(plywood, PriceText),
              "12 mm Plywood: 1 sheet of 1220 x 2440 to buy, the fewest possible, yield 36%");
    EXPECT_NEAR(plywood.yield, 1077678.0 / 2976800, 1e-9);

    ASSERT_EQ(plywood.packing.sheets.size(), 1u);
    SheetCuts cuts = SheetCutSequence(plywood.sheetSizes[0], plywood.packing.sheets[0],
                                      cutting.kerf, cutting.edgeTrim);
    ASSERT_FALSE(cuts.steps.empty());
    std::string first = SheetCutStepText(1, cuts.steps[0], plywood.pieces, {}, Units::Millimetres);
    EXPECT_TRUE(std::regex_match(
        first, std::regex(R"(1\. Rip the sheet, fence at (\d+): strip A \1 x 2440.*)")))
        << first;

    EXPECT_EQ(LengthText(list.battenBoardWidth, Units::Millimetres), "253");
    EXPECT_EQ(BoardsToBuyText(list, PriceText),
              "18 mm Pine: 1 board of 253 x 2440 to buy, the fewest possible");
    std::vector<BoardCut> boards = BoardCuts(list.battens, Units::Millimetres);
    ASSERT_EQ(boards.size(), 1u);
    std::string board = BoardCutText(boards[0]);
    EXPECT_NE(board.find("1050 (wall)"), std::string::npos) << board;
    EXPECT_TRUE(board.ends_with("; offcut 328")) << board;
}

// A plan of 100 bins with twenty priced board lengths on sale: waiting no time at all for the
// searches gives the list of the first plans, sound and with bounds that no plan goes below,
// the full list's among them; waiting long enough gives the list of the searches run to their
// end.
TEST(BuyingList, WaitingNoTimeGivesTheFirstPlansWithTheirBounds) {
    std::vector<std::vector<float>> rows;
    for (int row = 0; row < 10; ++row) {
        rows.emplace_back();
        for (int bin = 0; bin < 10; ++bin)
            rows.back().push_back(static_cast<float>(4 + (row * 7 + bin * 5) % 17));
    }
    StockOnSale onSale;
    std::vector<BoardOffer>& boards =
        onSale.boardsOf[MaterialsToBuy(ExampleSpec()).boards.front().stored];
    for (int64_t i = 0; i < 20; ++i) {
        int64_t length = 96 * 64 + i * 144 * 64 / 19;
        boards.push_back({length, 800 + length * 9 / 64 + (i * 37) % 50});
    }
    const BuyingList full = MakeBuyingList(ExampleSpec(), Plan(rows), kPlywood, onSale);
    const BuyingList first = MakeBuyingListWithin(ExampleSpec(), Plan(rows), kPlywood, onSale,
                                                  std::chrono::milliseconds(0));
    for (const BuyingList* list : {&full, &first}) {
        const BattenStockPlan& plan = list->battens;
        EXPECT_TRUE(plan.tooLong.empty());
        std::vector<int64_t> lengths;
        for (const BattenPiece& piece : plan.pieces)
            lengths.push_back(piece.steps);
        std::vector<size_t> cut;
        for (size_t b = 0; b < plan.boards.size(); ++b) {
            int64_t used = 0;
            for (size_t piece : plan.boards[b]) {
                used += lengths.at(piece);
                cut.push_back(piece);
            }
            EXPECT_LE(used, boards.at(plan.offerOf.at(b)).steps) << "board " << b;
        }
        std::sort(cut.begin(), cut.end());
        std::vector<size_t> all(lengths.size());
        std::iota(all.begin(), all.end(), size_t{0});
        EXPECT_EQ(cut, all);
        EXPECT_LE(list->battenCost.bound, full.battenCost.cost);
        EXPECT_LE(list->battenCost.bound, list->battenCost.cost);
        EXPECT_EQ(list->battenCost.cost, plan.cost);
    }
    EXPECT_NE(full.battenCost.status(), AnswerStatus::Stopped);
    const BuyingList waited =
        MakeBuyingListWithin(ExampleSpec(), Plan(rows), kPlywood, onSale, std::chrono::minutes(1));
    EXPECT_EQ(waited.battens.boards, full.battens.boards);
    EXPECT_EQ(waited.battenCost.bound, full.battenCost.bound);
}

// Stock on sale that holds none of a material's pieces: the material says so, never "0
// sheets to buy" or "0.00, the lowest possible", and each piece too large or too long is
// named with its count and sizes, priced or not.
TEST(BuyingList, AMaterialThatNothingOnSaleHoldsSaysSoAndNamesItsPieces) {
    const struct {
        const char* sheets;
        const char* boards;
    } cases[] = {{"6 x 6", "24"}, {"6 x 6 @ 5.00", "24 @ 2.00"}};
    // Two bins of 30: each bin piece is wider than 6, each batten longer than 24.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheets);
        SpecTexts spec = ExampleSpec();
        BuyingMaterials materials = MaterialsToBuy(spec);
        StockOnSale onSale;
        for (const StockMaterial& material : materials.sheets)
            onSale.sheetsOf[material.stored] = ReadSheetOffers(c.sheets, Units::Inches);
        onSale.boardsOf[materials.boards[0].stored] = ReadBoardOffers(c.boards, Units::Inches);
        BuyingList list = MakeBuyingList(spec, Plan({{30, 30}}), kPlywood, onSale);

        ASSERT_EQ(list.sheetGoods.size(), 2u);
        EXPECT_EQ(SheetsToBuyText(list.sheetGoods[0], PriceText),
                  "1/2 Pine: nothing on sale holds its pieces");
        EXPECT_EQ(SheetsToBuyText(list.sheetGoods[1], PriceText),
                  "1/4 Hardboard: nothing on sale holds its pieces");
        EXPECT_EQ(BoardsToBuyText(list, PriceText),
                  "3/4 Poplar: nothing on sale holds its battens");
        EXPECT_EQ(TooLargeTexts(list.sheetGoods[1]),
                  std::vector<std::string>{
                      "2 Dividers 5 3/8 x 29 1/2 are larger than every sheet on sale"});
        std::vector<OversizePieces> sides = TooLargePieces(list.sheetGoods[0]);
        ASSERT_EQ(sides.size(), 4u);
        EXPECT_EQ(sides[0].part, "Side");
        EXPECT_EQ(sides[0].count, 4);
        EXPECT_EQ(sides[0].first, Length::Inches(6));
        EXPECT_EQ(sides[0].second, Length::SixtyFourths(7 * 64 + 32));
        ASSERT_EQ(list.oversizeBattens.size(), 2u);
        EXPECT_EQ(list.oversizeBattens[0].text,
                  "2 Battens (Bin) 1 3/4 x 30 are longer than the longest board on sale (24)");
        EXPECT_EQ(list.oversizeBattens[1].part, "Batten (Wall)");
        EXPECT_EQ(list.oversizeBattens[1].count, 1);
        EXPECT_EQ(list.oversizeBattens[1].first, Length::Inches(5));
        EXPECT_EQ(list.oversizeBattens[1].second, Length::Inches(60));
        EXPECT_EQ(list.tooLongBattens, (std::vector<std::string>{list.oversizeBattens[0].text,
                                                                 list.oversizeBattens[1].text}));
    }
}
