#include "packet_example.h"
#include "tal_except.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

TEST(ShopPacket, GroupsListsByMaterialAndThickness) {
    ShopPacket packet = ExamplePacket();
    ASSERT_EQ(packet.groups.size(), 3u);
    EXPECT_EQ(packet.groups[0].material, "Pine");
    EXPECT_EQ(packet.groups[0].pieces, 12 + 3 * 6);
    EXPECT_EQ(packet.groups[1].material, "Hardboard");
    EXPECT_EQ(packet.groups[1].pieces, 6);
    EXPECT_EQ(packet.groups[2].material, "Poplar");
    EXPECT_EQ(packet.groups[2].pieces, 2 + 6);

    // Dividers of the bins' own material and thickness (0.5 is 1/2) join their group; a
    // blank batten material leaves out the battens and their stock.
    SpecTexts spec = ExampleSpec();
    spec.divMat = " Pine ";
    spec.divThk = "0.5";
    spec.batMat = " ";
    packet = ExamplePacket(spec);
    ASSERT_EQ(packet.groups.size(), 1u);
    EXPECT_EQ(packet.groups[0].thickness, "1/2");
    EXPECT_EQ(packet.groups[0].pieces, 12 + 4 * 6);
    EXPECT_EQ(packet.groups[0].lines.back().list, "Dividers");
    EXPECT_TRUE(packet.stockLines.empty());
    EXPECT_TRUE(packet.stockPlan.boards.empty());
}

TEST(ShopPacket, CoverLinesAndStock) {
    SpecTexts spec = ExampleSpec();
    spec.divMat = "";
    ShopPacket packet = ExamplePacket(spec);
    EXPECT_EQ(packet.specLines,
              (std::vector<std::string>{"Height: 6", "Depth: 8", "Bins: 1/2 Pine", "Dividers: none",
                                        "Battens: 3/4 Poplar"}));
    ASSERT_EQ(packet.stockLines.size(), 1u);
    EXPECT_EQ(packet.stockLines[0].count, "1");
    EXPECT_EQ(packet.stockLines[0].first, "6 1/8");
    EXPECT_EQ(packet.stockLines[0].second, "96");
    EXPECT_EQ(packet.stockPlan.boards.size(), 1u);
}

// The sheets of each material as the Buying List gives them, named as the groups name
// their material, and whether fewer sheets are ruled out.
TEST(ShopPacket, SheetGoodsOfEachMaterial) {
    ShopPacket packet = ExamplePacket();
    ASSERT_EQ(packet.sheetGoods.size(), 2u);
    EXPECT_EQ(SheetsToBuyText(packet.sheetGoods[0].layout, PriceText),
              "1/2 Pine: 1 sheet of 48 x 96 to buy (the fewest possible; area bound 1), yield 21%");
    EXPECT_EQ(packet.sheetGoods[1].material, "Hardboard");
    EXPECT_EQ(packet.sheetGoods[1].thickness, "1/4");
    EXPECT_EQ(packet.sheetGoods[1].layout.packing.sheets.size(), 1u);

    // On small sheets the count is above what can be proven needed, and the sides and
    // bases too long for any sheet are named.
    SpecTexts spec = ExampleSpec();
    spec.binDeep = "16";
    spec.divMat = "";
    const SheetCutting small{{8 * 64, 12 * 64}, 8, true};
    packet = MakeShopPacket("Garage", "2026-03-01", spec, ExamplePlan(), small);
    ASSERT_EQ(packet.sheetGoods.size(), 1u);
    const PacketSheets& pine = packet.sheetGoods[0];
    ASSERT_EQ(pine.lines.size(), 1u);
    const PacketLine& line = pine.lines[0];
    EXPECT_EQ(line.list, "Sheet Stock");
    EXPECT_EQ(line.first, "8");
    EXPECT_EQ(line.second, "12");
    EXPECT_EQ(line.count, std::to_string(pine.layout.packing.sheets.size()));
    std::string toBuy = SheetsToBuyText(pine.layout, PriceText);
    EXPECT_NE(toBuy.find("needed; area bound"), std::string::npos) << toBuy;
    EXPECT_NE(line.note.find("; 12 Sides 6 x 15 1/2 are larger than every sheet on sale"),
              std::string::npos)
        << line.note;
}

TEST(ShopPacket, SplitsCutLines) {
    PacketLine line = SplitCutLine("Base", "3 @ 7 x 5 1/2");
    EXPECT_EQ(line.count, "3");
    EXPECT_EQ(line.first, "7");
    EXPECT_EQ(line.second, "5 1/2");
    EXPECT_EQ(line.note, "");
    line = SplitCutLine("Batten Stock", "0 @ 6 1/8 x 96 + 3 pieces longer than 96");
    EXPECT_EQ(line.second, "96");
    EXPECT_EQ(line.note, "3 pieces longer than 96");
    EXPECT_THROW(SplitCutLine("Base", "3 x 7"), ConvertError);
}
