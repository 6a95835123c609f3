#include "buying_example.h"

#include <gtest/gtest.h>

// Two bins of 12 (6 high, 8 deep, 1/2 Pine): 4 sides 6 x 7 1/2, 2 fronts 3 x 12, 2 backs
// 6 x 11, 2 bases 7 x 11; 2 dividers of Hardboard 5 3/8 x 11 1/2.
TEST(BuyingList, ListsThePiecesOfEachMaterial) {
    std::vector<TallyRow> tally{{2, "12"}};
    BuyingList list = MakeBuyingList(ExampleSpec(), tally, kPlywood);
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

TEST(BuyingList, OneMaterialAndThicknessIsOneGroup) {
    SpecTexts spec = ExampleSpec();
    spec.divMat = " Pine";
    spec.divThk = "1/2";
    spec.batMat = "";
    BuyingList list = MakeBuyingList(spec, {{1, "10"}}, kPlywood);
    ASSERT_EQ(list.sheetGoods.size(), 1u);
    EXPECT_EQ(list.sheetGoods[0].pieces.size(), 6u);
    EXPECT_EQ(list.battenMaterial, "");
}
