/*
 * Tests BoardCuts, BoardCutText, FewestBoardsNote and TooLongNote on batten stock plans built by
 * hand, with every length in 64ths of an inch on 96-inch boards.
 */
#include "u_stock_layout.h"

#include <gtest/gtest.h>

namespace {

// A plan of pieces (in 64ths) on boards, as the packing would leave it.
BattenStockPlan Plan(const std::vector<int64_t>& lengths,
                     const std::vector<std::vector<size_t>>& boards,
                     const std::vector<size_t>& tooLong = {}) {
    BattenStockPlan plan;
    for (int64_t length : lengths)
        plan.pieces.push_back({0, length});
    plan.boards = boards;
    plan.tooLong = tooLong;
    return plan;
}

// 6 1/8 inches is 384 + 8 = 392 sixty-fourths, and 4 5/8 is 256 + 40 = 296.
constexpr int64_t k6_1_8 = 6 * 64 + 8;
constexpr int64_t k4_5_8 = 4 * 64 + 40;

} // namespace

TEST(StockLayout, EachBoardHasItsPiecesAndWhatIsLeft) {
    BattenStockPlan plan = Plan({k6_1_8, k4_5_8, k6_1_8, 96 * 64}, {{0, 1, 2}, {3}});
    std::vector<BoardCut> cuts = BoardCuts(plan);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].pieces64ths, (std::vector<int64_t>{k6_1_8, k4_5_8, k6_1_8}));
    // 6144 - 784 - 296 = 5064 sixty-fourths, which BoardCutText writes as 79 1/8.
    EXPECT_EQ(cuts[0].offcut64ths, 96 * 64 - 2 * k6_1_8 - k4_5_8);
    // Pieces 0 and 2 are not next to each other, yet both are counted together as 2 @ 6 1/8.
    EXPECT_EQ(BoardCutText(cuts[0]), "2 @ 6 1/8, 1 @ 4 5/8; offcut 79 1/8");
    EXPECT_EQ(BoardCutText(cuts[1]), "1 @ 96; offcut 0");
}

TEST(StockLayout, NotesOnlyWhenThereIsSomethingToSay) {
    // Pieces 1 and 2 are listed only as too long, and the one board holds piece 0.
    BattenStockPlan plan = Plan({k6_1_8, 100 * 64, 97 * 64 + 8}, {{0}}, {1, 2});
    EXPECT_EQ(FewestBoardsNote(plan), "");
    EXPECT_EQ(TooLongNote(plan), "2 pieces longer than 96: 100, 97 1/8");
    plan.tooLong = {1};
    EXPECT_EQ(TooLongNote(plan), "1 piece longer than 96: 100");
    plan.tooLong.clear();
    EXPECT_EQ(TooLongNote(plan), "");

    // The same piece on three boards is enough here: the note counts only the boards and the
    // fewestBoards flag.
    plan.boards = {{0}, {0}, {0}};
    plan.fewestBoards = false;
    EXPECT_EQ(FewestBoardsNote(plan), "3 boards; 2 not ruled out");
}
