#include "u_stock_layout.h"

#include <gtest/gtest.h>

namespace {

// A plan of pieces (in 64ths) on boards of 96 inches, as the packing would leave it.
BattenStockPlan Boards(const std::vector<int64_t>& lengths,
                       const std::vector<std::vector<size_t>>& boards) {
    BattenStockPlan plan;
    for (int64_t length : lengths)
        plan.pieces.push_back({0, length, false});
    plan.offers = {{BATTEN_BOARD_64THS, std::nullopt}};
    plan.boards = boards;
    plan.offerOf.assign(boards.size(), 0);
    plan.cost = plan.bound = plan.boardsBound = static_cast<int64_t>(boards.size());
    return plan;
}

constexpr int64_t k6_1_8 = 6 * 64 + 8;
constexpr int64_t k4_5_8 = 4 * 64 + 40;

} // namespace

// Pieces of 6 1/8, 4 5/8 and 96 with the kerf: the boards show 6, 4 1/2 and 95 7/8.
TEST(StockLayout, EachBoardHasItsPiecesAndWhatIsLeft) {
    BattenStockPlan plan = Boards({k6_1_8, k4_5_8, k6_1_8, 96 * 64}, {{0, 1, 2}, {3}});
    std::vector<BoardCut> cuts = BoardCuts(plan, Units::Inches);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].pieces, (std::vector<BoardPiece>{{6 * 64}, {4 * 64 + 32}, {6 * 64}}));
    EXPECT_EQ(cuts[0].kerf, 8);
    EXPECT_EQ(cuts[0].offcut, 96 * 64 - 2 * k6_1_8 - k4_5_8);
    EXPECT_EQ(BoardCutText(cuts[0]), "Cut 1: 6, Cut 2: 4 1/2, Cut 3: 6; offcut 79 1/8");
    EXPECT_EQ(BoardCutText(cuts[1]), "Cut 1: 95 7/8; offcut 0");
}

// An offcut at least as long as the least one kept is told as one to keep; none is not.
TEST(StockLayout, AnOffcutLongEnoughIsOneToKeep) {
    BattenStockPlan plan = Boards({k6_1_8, k4_5_8, k6_1_8, 96 * 64}, {{0, 1, 2}, {3}});
    struct Case {
        int64_t keepFrom;
        const char* first;
    };
    for (const Case& c :
         {Case{12 * 64, "Cut 1: 6, Cut 2: 4 1/2, Cut 3: 6; offcut to keep 79 1/8"},
          Case{79 * 64 + 8, "Cut 1: 6, Cut 2: 4 1/2, Cut 3: 6; offcut to keep 79 1/8"},
          Case{79 * 64 + 9, "Cut 1: 6, Cut 2: 4 1/2, Cut 3: 6; offcut 79 1/8"}}) {
        std::vector<BoardCut> cuts = BoardCuts(plan, Units::Inches, c.keepFrom);
        EXPECT_EQ(BoardCutText(cuts[0]), c.first);
        EXPECT_EQ(BoardCutText(cuts[1]), "Cut 1: 95 7/8; offcut 0");
    }
    EXPECT_EQ(BoardCutText(BoardCuts(plan, Units::Inches, 0)[1]), "Cut 1: 95 7/8; offcut 0");
}

// Boards of 96 and 144 in one plan: each offcut is what its own board leaves.
TEST(StockLayout, EachBoardHasItsOwnLength) {
    BattenStockPlan plan = Boards({k6_1_8, 100 * 64 + 8, 30 * 64 + 8}, {{1, 2}, {0}});
    plan.offers.push_back({144 * 64, 1340});
    plan.offerOf = {1, 0};
    std::vector<BoardCut> cuts = BoardCuts(plan, Units::Inches);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].boardSteps, 144 * 64);
    EXPECT_EQ(BoardCutText(cuts[0]), "Cut 1: 100, Cut 2: 30; offcut 13 3/4");
    EXPECT_EQ(cuts[1].boardSteps, 96 * 64);
    EXPECT_EQ(BoardCutText(cuts[1]), "Cut 1: 6; offcut 89 7/8");
}

// Bins of 24 and 12 and their wall batten of 36: the labels are the lengths the lists give,
// not the lengths with the kerf.
TEST(StockLayout, LabelsShowThePiecesOwnLengths) {
    BinRows rows{};
    rows[0] = {24, 12};
    SpecTexts spec;
    spec.batMat = "Pine";
    BattenStockPlan plan = PlanBattenStock(Parts(ReadPlan(spec, rows)),
                                           {{BATTEN_BOARD_64THS, std::nullopt}}, Units::Inches);
    std::vector<BoardCut> cuts = BoardCuts(plan, Units::Inches);
    ASSERT_EQ(cuts.size(), 1u);
    std::vector<std::string> labels;
    for (const BoardPiece& piece : cuts[0].pieces)
        labels.push_back(BoardPieceLabel(piece, Units::Inches));
    EXPECT_EQ(labels, (std::vector<std::string>{"36 (wall)", "24", "12"}));
    EXPECT_EQ(BoardCutText(cuts[0]), "Cut 1: 36 (wall), Cut 2: 24, Cut 3: 12; offcut 23 5/8");
}

TEST(StockLayout, NotesOnlyWhenThereIsSomethingToSay) {
    BattenStockPlan plan = Boards({k6_1_8}, {{0}});
    EXPECT_EQ(FewestBoardsNote(plan), "");
    plan.boards = {{0}, {0}, {0}};
    plan.boardsBound = 2;
    EXPECT_EQ(FewestBoardsNote(plan), "3 boards, the fewest found (2 might be enough)");
}

// Pieces of 303 and 1053 mm with a kerf of 3 mm on a board of 2440 mm, in steps of 0.1 mm.
TEST(StockLayout, BoardsInMillimetresHaveTheirKerfAndTexts) {
    BattenStockPlan plan = Boards({3030, 10530, 4535}, {{1, 0, 2}});
    plan.pieces[1].wall = true;
    plan.offers = {{24400, std::nullopt}};
    std::vector<BoardCut> cuts = BoardCuts(plan, Units::Millimetres);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].kerf, 30);
    EXPECT_EQ(cuts[0].pieces, (std::vector<BoardPiece>{{10500, true}, {3000}, {4505}}));
    EXPECT_EQ(BoardCutText(cuts[0]), "Cut 1: 1050 (wall), Cut 2: 300, Cut 3: 450.5; offcut 630.5");
    EXPECT_EQ(LengthText(24400, Units::Millimetres), "2440");
}
