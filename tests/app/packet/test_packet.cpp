#include "packet_example.h"
#include "tal_except.h"
#include "u_length_text.h"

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
    EXPECT_EQ(packet.groups[0].thickness.text, "1/2");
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
    EXPECT_EQ(packet.stockLines[0].count, 1);
    EXPECT_EQ(packet.stockLines[0].first, Length::Inches(6) + Length::SixtyFourths(8));
    EXPECT_EQ(packet.stockLines[0].second, Length::Inches(96));
    EXPECT_EQ(packet.stockPlan.boards.size(), 1u);
}

// The sheets of each material as the Buying List gives them, named as the groups name
// their material, and whether fewer sheets are ruled out.
TEST(ShopPacket, SheetGoodsOfEachMaterial) {
    ShopPacket packet = ExamplePacket();
    ASSERT_EQ(packet.sheetGoods.size(), 2u);
    EXPECT_EQ(SheetsToBuyText(packet.sheetGoods[0].layout, PriceText),
              "1/2 Pine: 1 sheet of 48 x 96 to buy, the fewest possible, yield 21%");
    EXPECT_EQ(packet.sheetGoods[1].material, "Hardboard");
    EXPECT_EQ(packet.sheetGoods[1].thickness.text, "1/4");
    EXPECT_EQ(packet.sheetGoods[1].layout.packing.sheets.size(), 1u);

    // On small sheets the count is above what can be proven needed, and the sides and
    // bases too long for any sheet are named.
    SpecTexts spec = ExampleSpec();
    spec.binDeep = "16";
    spec.divMat = "";
    const SheetCutting small{{8 * 64, 11 * 64}, 8, true};
    packet = MakeShopPacket("Garage", "2026-03-01", spec, ExamplePlan(), small);
    ASSERT_EQ(packet.sheetGoods.size(), 1u);
    const PacketSheets& pine = packet.sheetGoods[0];
    ASSERT_EQ(pine.lines.size(), 1u);
    const PacketLine& line = pine.lines[0];
    EXPECT_EQ(line.list, "Sheet Stock");
    EXPECT_EQ(line.first, Length::Inches(8));
    EXPECT_EQ(line.second, Length::Inches(11));
    EXPECT_EQ(line.count, static_cast<int64_t>(pine.layout.packing.sheets.size()));
    std::string toBuy = SheetsToBuyText(pine.layout, PriceText);
    EXPECT_NE(toBuy.find("the fewest found (no plan can use fewer than"), std::string::npos)
        << toBuy;
    EXPECT_NE(line.note.find("; 12 Sides 6 x 15 1/2 are larger than every sheet on sale"),
              std::string::npos)
        << line.note;
}

// A packet asked to stop takes the quick plans of the buying list at once: three quarter
// sheets of 1/2 Pine where the searches run to their end find two do.
TEST(ShopPacket, AStopRequestTakesTheQuickPlans) {
    const SpecTexts spec = ExampleSpec();
    StockOnSale onSale;
    onSale.sheetsOf[MaterialsToBuy(spec).sheets[0].stored] =
        ReadSheetOffers("48 x 96 @ 52.00; 24 x 48 @ 16.50", Units::Inches);
    const BinRows rows = Plan({{8}, {17.5f, 9.375f, 18.875f}, {21.125f, 20}});
    auto pineCost = [&](std::stop_token stop) {
        return MakeShopPacket("P", "2026-03-01", spec, rows, kStockSheets, onSale, stop)
            .buying.sheetGoods.at(0)
            .cost.cost;
    };
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_EQ(pineCost({}), 3300);
    EXPECT_EQ(pineCost(stopped.get_token()), 4950);
}

// one units shows them as stored in those, converted in the other; materials and text
// that cannot be read stay as stored.
TEST(ShopPacket, RecordSpecTextsInEitherUnits) {
    struct Case {
        std::vector<std::string> stored; // height, depth, bin, divider and batten thickness
        Units units;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> inches{"7 1/2", "10", "1/2", "1/4", "3/4"};
    const std::vector<std::string> millimetres{"300 mm", "250 mm", "12 mm", "6 mm", "18 mm"};
    const Case cases[] = {
        {inches, Units::Inches, inches},
        {inches, Units::Millimetres, {"190.5 mm", "254 mm", "12.7 mm", "6.4 mm", "19.1 mm"}},
        {millimetres, Units::Millimetres, millimetres},
        {millimetres, Units::Inches, {"11 13/16", "9 27/32", "15/32", "15/64", "45/64"}},
        {{"", "0", "abc", "12 mm", "1/2"},
         Units::Millimetres,
         {"", "0", "abc", "12 mm", "12.7 mm"}},
    };
    for (const Case& c : cases) {
        COM_BINREC record{};
        record.COM_BINHIGH.assign(c.stored[0]);
        record.COM_BINDEEP.assign(c.stored[1]);
        record.COM_BINTHK.assign(c.stored[2]);
        record.COM_DIVTHK.assign(c.stored[3]);
        record.COM_BATTHK.assign(c.stored[4]);
        record.COM_BINMAT.assign("12 mm ply");
        record.COM_DIVMAT.assign("1/4 hardboard");
        record.COM_BATMAT.assign("Pine");
        SpecTexts spec = RecordSpecTexts(record, c.units);
        EXPECT_EQ(spec.units, c.units);
        EXPECT_EQ((std::vector<std::string>{spec.binHigh, spec.binDeep, spec.binThk, spec.divThk,
                                            spec.batThk}),
                  c.shown)
            << c.stored[0] << " in " << UnitsName(c.units);
        EXPECT_EQ(spec.storedBinHigh, spec.binHigh);
        EXPECT_EQ(spec.binMat, "12 mm ply");
        EXPECT_EQ(spec.divMat, "1/4 hardboard");
        EXPECT_EQ(spec.batMat, "Pine");
    }
}
