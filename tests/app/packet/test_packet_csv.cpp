#include "packet_example.h"
#include "u_packet_csv.h"
#include "u_stock_on_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

// The rows of `csv` but those of the sheets' cut sequences.
std::string WithoutSheetCuts(const std::string& csv) {
    std::string kept;
    for (size_t start = 0; start < csv.size();) {
        size_t end = csv.find("\r\n", start) + 2;
        std::string row = csv.substr(start, end - start);
        if (row.rfind("Sheet Cut,", 0) != 0)
            kept += row;
        start = end;
    }
    return kept;
}

// The cells of each row, split at commas outside quotes, the quotes left in.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows{{""}};
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == ',')
            rows.back().emplace_back();
        else if (!quoted && c == '\r' && csv.compare(i, 2, "\r\n") == 0) {
            rows.push_back({""});
            ++i;
        } else
            rows.back().back() += c;
    }
    rows.pop_back();
    return rows;
}

} // namespace

TEST(PacketCsv, TheWorkedExampleWhole) {
    const std::string expected =
        "List,Count,First size,Second size,First size (in),Second size (in),Material,"
        "Thickness,Thickness (in),Note,Price,Cost,First size (mm),Second size (mm),Thickness "
        "(mm),Sheet,Board,Operation\r\n"
        "Sides,12,6,7 1/2,6,7.5,Pine,1/2,0.5,,,,152.4,190.5,12.7,,,\r\n"
        "Front,1,3,4 1/2,3,4.5,Pine,1/2,0.5,,,,76.2,114.3,12.7,,,\r\n"
        "Front,2,3,4,3,4,Pine,1/2,0.5,,,,76.2,101.6,12.7,,,\r\n"
        "Front,3,3,6,3,6,Pine,1/2,0.5,,,,76.2,152.4,12.7,,,\r\n"
        "Back,1,6,3 1/2,6,3.5,Pine,1/2,0.5,,,,152.4,88.9,12.7,,,\r\n"
        "Back,2,6,3,6,3,Pine,1/2,0.5,,,,152.4,76.2,12.7,,,\r\n"
        "Back,3,6,5,6,5,Pine,1/2,0.5,,,,152.4,127,12.7,,,\r\n"
        "Base,1,7,3 1/2,7,3.5,Pine,1/2,0.5,,,,177.8,88.9,12.7,,,\r\n"
        "Base,2,7,3,7,3,Pine,1/2,0.5,,,,177.8,76.2,12.7,,,\r\n"
        "Base,3,7,5,7,5,Pine,1/2,0.5,,,,177.8,127,12.7,,,\r\n"
        "Dividers,1,5 3/8,4,5.375,4,Hardboard,1/4,0.25,,,,136.5,101.6,6.4,,,\r\n"
        "Dividers,2,5 3/8,3 1/2,5.375,3.5,Hardboard,1/4,0.25,,,,136.5,88.9,6.4,,,\r\n"
        "Dividers,3,5 3/8,5 1/2,5.375,5.5,Hardboard,1/4,0.25,,,,136.5,139.7,6.4,,,\r\n"
        "Batten (Wall),2,5,16,5,16,Poplar,3/4,0.75,,,,127,406.4,19.1,,,\r\n"
        "Batten (Bin),1,1 3/4,4 1/2,1.75,4.5,Poplar,3/4,0.75,,,,44.5,114.3,19.1,,,\r\n"
        "Batten (Bin),2,1 3/4,4,1.75,4,Poplar,3/4,0.75,,,,44.5,101.6,19.1,,,\r\n"
        "Batten (Bin),3,1 3/4,6,1.75,6,Poplar,3/4,0.75,,,,44.5,152.4,19.1,,,\r\n"
        "Batten Stock,1,6 1/8,96,6.125,96,Poplar,3/4,0.75,,,,155.6,2438.4,19.1,,,\r\n"
        // 950 square inches of pine and 147 13/16 of hardboard, each on one sheet of 4,608.
        "Sheet Stock,1,48,96,48,96,Pine,1/2,0.5,yield 21%; the fewest "
        "possible,,,1219.2,2438.4,12.7,,,\r\n"
        "Sheet Stock,1,48,96,48,96,Hardboard,1/4,0.25,yield 3%; the fewest "
        "possible,,,1219.2,2438.4,6.4,,,\r\n"
        // The board's eight pieces, its number in the Board column; its offcut is one to keep,
        // and so is what is left of each sheet.
        "Board Cut,8,6 1/8,96,6.125,96,Poplar,3/4,0.75,\"Cut 1: 16 (wall), Cut 2: 16 (wall), Cut "
        "3: 6, Cut 4: 6, Cut 5: 6, Cut 6: 4 1/2, Cut 7: 4, Cut 8: 4; offcut to keep 32 1/2\",,,"
        "155.6,2438.4,19.1,,1,\r\n"
        "Board Offcut,,6 1/8,32 1/2,6.125,32.5,Poplar,3/4,0.75,keep,,,155.6,825.5,19.1,,1,\r\n"
        "Sheet Offcut,,34 3/4,96,34.75,96,Pine,1/2,0.5,keep,,,882.7,2438.4,12.7,1,,\r\n"
        "Sheet Offcut,,42 1/2,96,42.5,96,Hardboard,1/4,0.25,keep,,,1079.5,2438.4,6.4,1,,\r\n"
        "Total Cost,,,,,,,,,,,,,,,,,\r\n";
    EXPECT_EQ(WithoutSheetCuts(PacketCsv(ExamplePacket())), expected);
}

// Each sheet's cut sequence follows the stock, a row for each step in order (and for the
// heading of steps at one setting), then its totals, each row with the sheet's number in
// its own column, the sheet's size and its material. Count counts pieces only: the steps'
// counts add up to the sheet's pieces, the boards' to the battens.
TEST(PacketCsv, EachSheetsCutSequenceInOrder) {
    std::vector<std::vector<std::string>> rows = Rows(PacketCsv(ExamplePacket()));
    ASSERT_EQ(rows.front().size(), 18u);
    std::vector<std::vector<std::string>> hardboard;
    int64_t freed = 0, battens = 0;
    for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 18u) << row[0];
        if (row[0] == "Board Cut")
            battens += std::stoll(row[1]);
        if (row[0] == "Sheet Cut" && row[6] == "Hardboard") {
            EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.begin() + 6),
                      (std::vector<std::string>{"48", "96", "48", "96"}));
            EXPECT_EQ(row[15], "1");
            EXPECT_EQ(row[16], "");
            hardboard.push_back(row);
        }
    }
    EXPECT_EQ(battens, 8);
    ASSERT_GE(hardboard.size(), 2u);
    size_t number = 0;
    for (size_t line = 0; line + 1 < hardboard.size(); ++line) {
        std::string text = hardboard[line][9];
        if (text.front() == '"')
            text = text.substr(1);
        if (text.starts_with("Set the ")) {
            EXPECT_EQ(hardboard[line][1], "") << text;
            continue;
        }
        EXPECT_EQ(text.rfind(std::to_string(++number) + ". ", 0), 0u) << text;
        EXPECT_TRUE(hardboard[line][17] == "Rip" || hardboard[line][17] == "Crosscut" ||
                    hardboard[line][17] == "Guided cut")
            << hardboard[line][17];
        freed += std::stoll(hardboard[line][1]);
    }
    EXPECT_EQ(freed, 6); // the dividers, 1, 2 and 3 of them
    EXPECT_NE(hardboard.back()[9].find(" cuts, "), std::string::npos) << hardboard.back()[9];
    EXPECT_NE(hardboard.back()[9].find(" in of cut, "), std::string::npos) << hardboard.back()[9];
    EXPECT_EQ(hardboard.back()[1], "");
    EXPECT_EQ(rows.back()[0], "Total Cost");
}

// A priced plan: each stock row carries its price and cost as plain numbers, and the last

// Stock on hand used has rows of its own after the stock bought, with its count and size,
// no price, and the note that it comes from your stock; the total adds up only what is
// bought.
TEST(PacketCsv, StockOnHandUsedHasRowsOfItsOwn) {
    SpecTexts spec = ExampleSpec();
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale;
    onSale.sheetsOf[materials.sheets[0].stored] = ReadSheetOffers("48 x 96 @ 52.00", Units::Inches);
    onSale.boardsOf[materials.boards[0].stored] = ReadBoardOffers("96 @ 8.20", Units::Inches);
    StockOnHand pine = ReadStockOnHand("1 @ 30 x 60", Units::Inches, Units::Inches);
    StockOnHand poplar = ReadStockOnHand("1 @ 52", Units::Inches, Units::Inches);
    onSale.sheetsOf[materials.sheets[0].stored].push_back(pine.sheets[0]);
    onSale.boardsOf[materials.boards[0].stored].push_back(poplar.boards[0]);
    ShopPacket packet =
        MakeShopPacket("P", "2026-03-01", spec, Plan({{12, 12, 12, 12}}), kStockSheets, onSale);
    std::vector<std::vector<std::string>> rows = Rows(PacketCsv(packet));
    std::vector<std::vector<std::string>> onHand;
    double sum = 0;
    for (const std::vector<std::string>& row : rows) {
        if (row[0] == "Sheet On Hand" || row[0] == "Batten On Hand")
            onHand.push_back({row[0], row[1], row[2], row[3], row[9], row[10], row[11]});
        else if ((row[0] == "Sheet Stock" || row[0] == "Batten Stock") && !row[11].empty())
            sum += std::stod(row[11]);
    }
    const std::vector<std::vector<std::string>> expected{
        {"Batten On Hand", "1", "6 1/8", "52", "from your stock", "", ""},
        {"Sheet On Hand", "1", "30", "60", "from your stock", "", ""},
    };
    EXPECT_EQ(onHand, expected);
    EXPECT_EQ(rows.back()[11], PriceText(static_cast<int64_t>(std::lround(sum * 100))));
}

// row adds them up.
TEST(PacketCsv, APricedPlanAddsUpItsCost) {
    SpecTexts spec = ExampleSpec();
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale;
    onSale.sheetsOf[materials.sheets[0].stored] =
        ReadSheetOffers("48 x 96 @ 52.00; 24 x 48 @ 16.50", Units::Inches);
    onSale.sheetsOf[materials.sheets[1].stored] = ReadSheetOffers("24 x 48 @ 9.50", Units::Inches);
    onSale.boardsOf[materials.boards[0].stored] =
        ReadBoardOffers("96 @ 8.20; 120 @ 10.90", Units::Inches);
    ShopPacket packet = MakeShopPacket("P", "2026-03-01", spec, Plan({{12, 12, 12, 12}, {30, 30}}),
                                       kStockSheets, onSale);
    std::vector<std::vector<std::string>> rows = Rows(PacketCsv(packet));
    ASSERT_EQ(rows.front()[10], "Price");
    ASSERT_EQ(rows.front()[11], "Cost");
    double sum = 0;
    int stockRows = 0;
    for (const std::vector<std::string>& row : rows)
        if (row[0] == "Sheet Stock" || row[0] == "Batten Stock") {
            ++stockRows;
            EXPECT_DOUBLE_EQ(std::stod(row[11]), std::stod(row[1]) * std::stod(row[10]));
            sum += std::stod(row[11]);
        }
    EXPECT_GE(stockRows, 3);
    EXPECT_EQ(rows.back()[0], "Total Cost");
    EXPECT_DOUBLE_EQ(std::stod(rows.back()[11]), sum);
    EXPECT_EQ(rows.back()[11], PriceText(ListCost(packet.buying).cents));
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
        EXPECT_NE(csv.find("\r\nBatten Stock,1,6 1/8,96,6.125,96," + field +
                           ",3/4,0.75,,,,155.6,2438.4,19.1,,,\r\n"),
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
        {Plan({{40}, {40}}),
         "2 boards, the fewest found (1 might be enough)"}, // two pieces to a board
        {Plan({{40, 40, 40}}),
         "2 boards, the fewest found (1 might be enough); 1 Batten (Wall) 5 x 120 is" + tooLong},
        {Plan({{40, 40, 40, 100}}),
         "2 boards, the fewest found (1 might be enough); 1 Batten (Bin) 1 3/4 x 100 is" + tooLong +
             "; 1 Batten (Wall) 5 x 220 is" + tooLong},
    };
    for (const auto& [plan, note] : cases) {
        ShopPacket packet = MakeShopPacket("P", "2026-03-01", ExampleSpec(), plan, kStockSheets);
        // As a search cut short leaves it.
        packet.stockPlan.boardsBound = static_cast<int64_t>(packet.stockPlan.boards.size()) - 1;
        std::string csv = PacketCsv(packet);
        EXPECT_NE(csv.find("\r\nBatten Stock,2,6 1/8,96,6.125,96,Poplar,3/4,0.75,\"" + note +
                           "\",,,155.6,2438.4,19.1,,,\r\n"),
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
    EXPECT_NE(csv.find("Dividers,1,5 3/8,5 1/2,5.375,5.5,\"Ply, \"\"birch\"\"\",1/4,0.25,,,,136.5,"
                       "139.7,6.4,,,\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Batten Stock,1,6 1/8,96,6.125,96,Poplar,3/4,0.75,1 Batten (Bin) 1 3/4 x "
                       "100 is longer than the longest board on sale (96); 1 Batten (Wall) 5 x "
                       "106 is longer than the longest board on sale (96),,,155.6,2438.4,19.1,,,"
                       "\r\n"),
              std::string::npos)
        << csv;
}

// Pieces and battens that nothing on sale holds each have an "Oversize" row of their own
// under their material's stock, with their count and sizes, also when none of that
// material is bought.
TEST(PacketCsv, NamesOversizePiecesInRowsOfTheirOwn) {
    const std::string tooLong = " longer than the longest board on sale (";
    const struct {
        const char* name;
        const char* sheets; // on sale; "" for the stock settings' sheet
        const char* boards;
        BinRows plan;
        std::vector<std::string> oversize; // the rows, in order
        std::vector<std::string> bought;   // the lists of the stock rows
    } cases[] = {
        {"nothing bought",
         "6 x 6",
         "24",
         Plan({{30}}),
         {"Oversize,1,1 3/4,30,1.75,30,Poplar,3/4,0.75,1 Batten (Bin) 1 3/4 x 30 is" + tooLong +
              "24),,,44.5,762,19.1,,,",
          "Oversize,1,5,30,5,30,Poplar,3/4,0.75,1 Batten (Wall) 5 x 30 is" + tooLong +
              "24),,,127,762,19.1,,,",
          "Oversize,2,6,7 1/2,6,7.5,Pine,1/2,0.5,2 Sides 6 x 7 1/2 are larger than every sheet "
          "on sale,,,152.4,190.5,12.7,,,",
          "Oversize,1,3,30,3,30,Pine,1/2,0.5,Front 3 x 30 is larger than every sheet on "
          "sale,,,76.2,762,12.7,,,",
          "Oversize,1,6,29,6,29,Pine,1/2,0.5,Back 6 x 29 is larger than every sheet on "
          "sale,,,152.4,736.6,12.7,,,",
          "Oversize,1,7,29,7,29,Pine,1/2,0.5,Base 7 x 29 is larger than every sheet on "
          "sale,,,177.8,736.6,12.7,,,",
          "Oversize,1,5 3/8,29 1/2,5.375,29.5,Hardboard,1/4,0.25,Divider 5 3/8 x 29 1/2 is "
          "larger than every sheet on sale,,,136.5,749.3,6.4,,,"},
         {}},
        {"some bought",
         "",
         "96",
         Plan({{40, 40, 40}}),
         {"Oversize,1,5,120,5,120,Poplar,3/4,0.75,1 Batten (Wall) 5 x 120 is" + tooLong +
          "96),,,127,3048,19.1,,,"},
         {"Batten Stock", "Sheet Stock", "Sheet Stock"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpecTexts spec = ExampleSpec();
        BuyingMaterials materials = MaterialsToBuy(spec);
        StockOnSale onSale;
        if (*c.sheets != '\0')
            for (const StockMaterial& material : materials.sheets)
                onSale.sheetsOf[material.stored] = ReadSheetOffers(c.sheets, Units::Inches);
        onSale.boardsOf[materials.boards[0].stored] = ReadBoardOffers(c.boards, Units::Inches);
        std::string csv =
            PacketCsv(MakeShopPacket("P", "2026-03-01", spec, c.plan, kStockSheets, onSale));
        std::vector<std::string> oversize, bought;
        size_t from = 0;
        for (size_t end = csv.find("\r\n"); end != std::string::npos;
             from = end + 2, end = csv.find("\r\n", from)) {
            std::string row = csv.substr(from, end - from);
            if (row.rfind("Oversize,", 0) == 0)
                oversize.push_back(row);
            for (const char* stock : {"Batten Stock,", "Sheet Stock,"})
                if (row.rfind(stock, 0) == 0)
                    bought.push_back(row.substr(0, row.find(',')));
        }
        EXPECT_EQ(oversize, c.oversize) << csv;
        EXPECT_EQ(bought, c.bought) << csv;
    }
}

// A size as decimal inches and as decimal millimetres to the nearest 0.1 mm, halves upward.
TEST(PacketCsv, DecimalsInBothUnits) {
    struct Case {
        Length size;
        const char* inches;
        const char* millimetres;
    };
    const Case cases[] = {
        {Length::SixtyFourths(392), "6.125", "155.6"}, // 155.575
        {Length::SixtyFourths(1), "0.015625", "0.4"},
        {Length::SixtyFourths(16), "0.25", "6.4"}, // 6.35 exactly
        {-Length::SixtyFourths(32), "-0.5", "-12.7"},
        {-Length::SixtyFourths(224), "-3.5", "-88.9"},
        {Length::Inches(96), "96", "2438.4"},
        {Length::Millimetres(12), "0.472441", "12"},
        {Length::Millimetres(300), "11.811024", "300"},
        {Length::TenthsOfMm(127), "0.5", "12.7"},
        {-Length::Millimetres(3), "-0.11811", "-3"},
        {Length::Millimetres(2440), "96.062992", "2440"},
        {Length::SixtyFourths(752), "11.75", "298.5"}, // 298.45
        {Length(), "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalInches(c.size), c.inches) << c.inches;
        EXPECT_EQ(DecimalMillimetres(c.size), c.millimetres) << c.inches;
    }
}

// A thickness as the measurement fields write it, with its length on the grid of the
// units; text that is not a measurement stays as typed, without a length.
TEST(PacketCsv, ThicknessesAsTheFieldsWriteThem) {
    struct Case {
        const char* typed;
        Units units;
        const char* text;
        std::optional<Length> length;
    };
    const Case cases[] = {
        {"0.5", Units::Inches, "1/2", Length::SixtyFourths(32)},
        {"12 mm", Units::Inches, "15/32", Length::SixtyFourths(30)},
        {"12", Units::Millimetres, "12 mm", Length::Millimetres(12)},
        {"3/4\"", Units::Millimetres, "19.1 mm", Length::TenthsOfMm(191)},
        {" abc ", Units::Millimetres, "abc", std::nullopt},
        {"1/0", Units::Inches, "1/0", std::nullopt},
    };
    for (const Case& c : cases) {
        ThicknessShown shown = ThicknessOf(c.typed, c.units);
        EXPECT_EQ(shown.text, c.text) << c.typed;
        EXPECT_EQ(shown.length, c.length) << c.typed;
    }
}

// A metric plan's rows: the sizes and the thickness as the packet writes them in
// millimetres, then in decimal inches, and last in decimal millimetres.
TEST(PacketCsv, AMetricPlanInBothUnits) {
    ShopPacket packet;
    packet.units = Units::Millimetres;
    const Units mm = Units::Millimetres;
    packet.groups.push_back({"Birch ply",
                             ThicknessOf("12 mm", mm),
                             {{"Sides", 4, Length::Millimetres(300), Length::TenthsOfMm(1905)}},
                             4});
    packet.groups.push_back({"Hardboard",
                             ThicknessOf("6 mm", mm),
                             {{"Dividers", 2, Length::Millimetres(177), Length::Millimetres(287)}},
                             2});
    packet.stockLines = {{"Batten Stock", 1, Length::TenthsOfMm(1556), Length::Millimetres(2440)}};
    packet.stockMaterial = "Pine";
    packet.stockThickness = ThicknessOf("18 mm", mm);
    std::vector<std::vector<std::string>> rows = Rows(PacketCsv(packet));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"List", "Count", "First size", "Second size",
                                                 "First size (in)", "Second size (in)", "Material",
                                                 "Thickness", "Thickness (in)", "Note", "Price",
                                                 "Cost", "First size (mm)", "Second size (mm)",
                                                 "Thickness (mm)", "Sheet", "Board", "Operation"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Sides", "4", "300", "190.5", "11.811024", "7.5",
                                                 "Birch ply", "12 mm", "0.472441", "", "", "",
                                                 "300", "190.5", "12", "", "", ""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Dividers", "2", "177", "287", "6.968504",
                                                 "11.299213", "Hardboard", "6 mm", "0.23622", "",
                                                 "", "", "177", "287", "6", "", "", ""}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Batten Stock", "1", "155.6", "2440", "6.125984",
                                                 "96.062992", "Pine", "18 mm", "0.708661", "", "",
                                                 "", "155.6", "2440", "18", "", "", ""}));
    EXPECT_EQ(rows[4][0], "Total Cost");
    EXPECT_EQ(rows[4].size(), rows[0].size());
}
