#include "cutlist_example.h"
#include "isolated_env.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_os.h"
#include "u_packet.h"
#include "u_packet_csv.h"
#include "u_packet_source.h"
#include "u_stock_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Sheets as the settings give them when none are stored: 48 x 96, a kerf of 1/8.
const SheetCutting kStockSheets = CuttingOf(StockSettings{});

ShopPacket ExamplePacket(const SpecTexts& spec = ExampleSpec()) {
    return MakeShopPacket("Garage", "2026-03-01", spec, ExamplePlan(), kStockSheets);
}

} // namespace

TEST(PacketCsv, TheWorkedExampleWhole) {
    const std::string expected =
        "List,Count,First size,Second size,First size (in),Second size (in),Material,"
        "Thickness,Thickness (in),Note\r\n"
        "Sides,12,6,7 1/2,6,7.5,Pine,1/2,0.5,\r\n"
        "Front,1,3,4 1/2,3,4.5,Pine,1/2,0.5,\r\n"
        "Front,2,3,4,3,4,Pine,1/2,0.5,\r\n"
        "Front,3,3,6,3,6,Pine,1/2,0.5,\r\n"
        "Back,1,6,3 1/2,6,3.5,Pine,1/2,0.5,\r\n"
        "Back,2,6,3,6,3,Pine,1/2,0.5,\r\n"
        "Back,3,6,5,6,5,Pine,1/2,0.5,\r\n"
        "Base,1,7,3 1/2,7,3.5,Pine,1/2,0.5,\r\n"
        "Base,2,7,3,7,3,Pine,1/2,0.5,\r\n"
        "Base,3,7,5,7,5,Pine,1/2,0.5,\r\n"
        "Dividers,1,5 3/8,4,5.375,4,Hardboard,1/4,0.25,\r\n"
        "Dividers,2,5 3/8,3 1/2,5.375,3.5,Hardboard,1/4,0.25,\r\n"
        "Dividers,3,5 3/8,5 1/2,5.375,5.5,Hardboard,1/4,0.25,\r\n"
        "Batten (Wall),2,5,16,5,16,Poplar,3/4,0.75,\r\n"
        "Batten (Bin),1,1 3/4,4 1/2,1.75,4.5,Poplar,3/4,0.75,\r\n"
        "Batten (Bin),2,1 3/4,4,1.75,4,Poplar,3/4,0.75,\r\n"
        "Batten (Bin),3,1 3/4,6,1.75,6,Poplar,3/4,0.75,\r\n"
        "Batten Stock,1,6 1/8,96,6.125,96,Poplar,3/4,0.75,\r\n"
        // 950 square inches of pine and 147 13/16 of hardboard, each on one sheet of 4,608.
        "Sheet Stock,1,48,96,48,96,Pine,1/2,0.5,yield 21%; the fewest possible; area bound 1\r\n"
        "Sheet Stock,1,48,96,48,96,Hardboard,1/4,0.25,yield 3%; the fewest possible; area "
        "bound 1\r\n";
    EXPECT_EQ(PacketCsv(ExamplePacket()), expected);
}

TEST(PacketCsv, QuotesFieldsAsRfc4180) {
    const std::pair<std::string, std::string> cases[] = {
        {"Pine", "Pine"},
        {"", ""},
        {"Oak, white", "\"Oak, white\""},
        {"3/4\" ply", "\"3/4\"\" ply\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"Ahorn \xC3\xA4", "Ahorn \xC3\xA4"}, // UTF-8 passes unchanged
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

// Text that a spreadsheet would run as a formula starts with an apostrophe; numbers stay
// numbers.
TEST(PacketCsv, TextThatLooksLikeAFormulaStaysText) {
    const std::pair<std::string, std::string> cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"@SUM(1+1)", "'@SUM(1+1)"},
        {"-x", "'-x"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"-7/8", "'-7/8"}, // tape text, not a number
        {"-0.875", "-0.875"},
        {"12", "12"},
        {"Oak =1", "Oak =1"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;

    // A material is trimmed, so only the first four can reach its column.
    for (const auto& [material, field] : std::span(cases).first(4)) {
        SpecTexts spec = ExampleSpec();
        spec.batMat = material;
        std::string csv = PacketCsv(ExamplePacket(spec));
        EXPECT_NE(csv.find("\r\nBatten Stock,1,6 1/8,96,6.125,96," + field + ",3/4,0.75,\r\n"),
                  std::string::npos)
            << csv;
        EXPECT_EQ(csv.find("," + material), std::string::npos) << csv;
    }
}

// The batten stock's row tells, as the packet's drawing of the boards does, when the
// search for fewer boards was cut short, and names the battens too long for a board.
TEST(PacketCsv, BattenStockRowTellsAnUnprovenCount) {
    const std::string tooLong = " longer than the longest board on sale (96)";
    const std::pair<BinRows, std::string> cases[] = {
        {Plan({{40}, {40}}), "2 boards; 1 not ruled out"}, // two pieces to a board
        {Plan({{40, 40, 40}}), "2 boards; 1 not ruled out; 1 Batten (Wall) 5 x 120 is" + tooLong},
        {Plan({{40, 40, 40, 100}}), "2 boards; 1 not ruled out; 1 Batten (Bin) 1 3/4 x 100 is" +
                                        tooLong + "; 1 Batten (Wall) 5 x 220 is" + tooLong},
    };
    for (const auto& [plan, note] : cases) {
        ShopPacket packet = MakeShopPacket("P", "2026-03-01", ExampleSpec(), plan, kStockSheets);
        packet.stockPlan.fewestBoards = false; // as a search cut short leaves it
        std::string csv = PacketCsv(packet);
        EXPECT_NE(csv.find("\r\nBatten Stock,2,6 1/8,96,6.125,96,Poplar,3/4,0.75," + note + "\r\n"),
                  std::string::npos)
            << csv;
    }
}

// The bin batten of 100 and the wall batten of 106 are both named, each with its list's
// sizes, and the 6 1/8 is bought.
TEST(PacketCsv, MaterialsNeedingQuotesAndTooLongBattens) {
    SpecTexts spec = ExampleSpec();
    spec.divMat = "Ply, \"birch\"";
    ShopPacket packet = MakeShopPacket("P", "2026-03-01", spec, Plan({{100, 6}}), kStockSheets);
    std::string csv = PacketCsv(packet);
    EXPECT_NE(csv.find("Dividers,1,5 3/8,5 1/2,5.375,5.5,\"Ply, \"\"birch\"\"\",1/4,0.25,\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Batten Stock,1,6 1/8,96,6.125,96,Poplar,3/4,0.75,1 Batten (Bin) 1 3/4 x "
                       "100 is longer than the longest board on sale (96); 1 Batten (Wall) 5 x "
                       "106 is longer than the longest board on sale (96)\r\n"),
              std::string::npos)
        << csv;
}

TEST(PacketCsv, DecimalInches) {
    const std::pair<const char*, const char*> cases[] = {
        {"6 1/8", "6.125"}, {"1/64", "0.015625"}, {"96", "96"}, {"-1/2", "-0.5"},
        {"-3 1/2", "-3.5"}, {"0", "0"},           {"abc", ""},  {"5 1/0", ""},
    };
    for (const auto& [tape, decimal] : cases)
        EXPECT_EQ(DecimalInches(tape), decimal) << tape;
}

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
    EXPECT_TRUE(packet.stockLine.count.empty());
    EXPECT_TRUE(packet.stockPlan.boards.empty());
}

TEST(ShopPacket, CoverLinesAndStock) {
    SpecTexts spec = ExampleSpec();
    spec.divMat = "";
    ShopPacket packet = ExamplePacket(spec);
    EXPECT_EQ(packet.specLines,
              (std::vector<std::string>{"Height: 6", "Depth: 8", "Bins: 1/2 Pine", "Dividers: none",
                                        "Battens: 3/4 Poplar"}));
    EXPECT_EQ(packet.stockLine.count, "1");
    EXPECT_EQ(packet.stockLine.first, "6 1/8");
    EXPECT_EQ(packet.stockPlan.boards.size(), 1u);
}

// The sheets of each material as the Buying List gives them, named as the groups name
// their material, and whether fewer sheets are ruled out.
TEST(ShopPacket, SheetGoodsOfEachMaterial) {
    ShopPacket packet = ExamplePacket();
    ASSERT_EQ(packet.sheetGoods.size(), 2u);
    EXPECT_EQ(packet.sheetGoods[0].toBuy, "1/2 Pine: 1 sheet of 48 x 96 to buy (the fewest "
                                          "possible; area bound 1), yield 21%");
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
    EXPECT_EQ(pine.line.list, "Sheet Stock");
    EXPECT_EQ(pine.line.first, "8");
    EXPECT_EQ(pine.line.second, "12");
    EXPECT_EQ(pine.line.count, std::to_string(pine.layout.packing.sheets.size()));
    EXPECT_NE(pine.toBuy.find("needed; area bound"), std::string::npos) << pine.toBuy;
    EXPECT_NE(pine.line.note.find("18 pieces larger than a sheet"), std::string::npos)
        << pine.line.note;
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

TEST(WallElevation, RowsFromTheTopAndBinsFromTheLeft) {
    BinRows plan{};
    plan[0] = {12, 10.5f, 0, 8};
    plan[2] = {6, 6};
    WallElevation wall = MakeWallElevation(plan, 7.5);
    ASSERT_EQ(wall.rows.size(), 2u); // the empty row takes no room
    EXPECT_EQ(wall.width, 30.5);
    EXPECT_EQ(wall.height, 15);
    EXPECT_EQ(wall.widthText, "30 1/2");
    EXPECT_EQ(wall.heightText, "15");
    const ElevationRow& top = wall.rows[0];
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.widthText, "30 1/2");
    ASSERT_EQ(top.bins.size(), 3u);
    EXPECT_EQ(top.bins[1].left, 12);
    EXPECT_EQ(top.bins[1].widthText, "10 1/2");
    EXPECT_EQ(top.bins[2].left, 22.5);
    EXPECT_EQ(wall.rows[1].top, 7.5);
    EXPECT_EQ(wall.rows[1].widthText, "12");
}

TEST(PacketSource, ProjectNamesAndPaths) {
    const std::string folder = "data";
    const std::string sep(1, tal_os::PathSeparator());
    EXPECT_EQ(ProjectPathOf("Garage", folder), "data" + sep + "Garage.dat");
    EXPECT_EQ(ProjectPathOf("Garage.DAT", folder), "Garage.DAT");
    EXPECT_EQ(ProjectPathOf("some/where/Shed", folder), "some/where/Shed");
    EXPECT_EQ(ProjectNameOf("some/where/Shed.dat"), "Shed");
    EXPECT_EQ(ProjectNameOf("Shed.Dat"), "Shed");
    EXPECT_EQ(ProjectNameOf("Shed"), "Shed");
}

TEST(PacketSource, ReadsRecordZeroAndRefusesWhatIsNoProject) {
    std::string folder = FreshFolder("packet_source");
    std::string path = folder + "/p.dat";
    COM_BINREC record{};
    BlankRecord(record);
    record.COM_BINVALS = ExamplePlan();
    RecordBytes bytes = EncodeRecord(record);
    std::string content(bytes.begin(), bytes.end());
    WriteFileAtomically(path, content + "second record kept");
    EXPECT_EQ(ReadProjectRecord(path).COM_BINVALS, ExamplePlan());

    WriteFileAtomically(path, content.substr(0, 519));
    EXPECT_THROW(ReadProjectRecord(path), InOutError);
    EXPECT_THROW(ReadProjectRecord(folder + "/missing.dat"), InOutError);
}
