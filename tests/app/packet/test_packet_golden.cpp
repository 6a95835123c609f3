// What the program writes of a handful of plans, kept in files beside this test: the Cut
// List's captions and lines, the texts of the printed packet and the CSV. A change to any of
// them shows as a difference to the kept file. To write the files anew after a change that
// is meant, run the test with TRAYLOFT_WRITE_GOLDEN=1 and read the difference before
// committing it.

#include "buying_example.h"
#include "metric_example.h"
#include "packet_example.h"
#include "u_length_text.h"
#include "u_packet_csv.h"
#include "u_stock_on_sale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace {

struct GoldenPlan {
    std::string name; // of its file
    SpecTexts spec;
    BinRows rows;
    SheetCutting cutting;
    StockOnSale onSale;
};

// A plan by its name in a failure's message.
void PrintTo(const GoldenPlan& plan, std::ostream* out) {
    *out << plan.name;
}

SheetCutting CuttingIn(Units units) {
    return CuttingOf(DefaultStockSettings(units), units);
}

// Two sheet sizes and three board lengths on sale, each priced, in the plan's units.
StockOnSale Priced(const SpecTexts& spec, const std::string& binSheets,
                   const std::string& dividerSheets, const std::string& boards) {
    BuyingMaterials materials = MaterialsToBuy(spec);
    StockOnSale onSale;
    onSale.sheetsOf[materials.sheets.at(0).stored] = ReadSheetOffers(binSheets, spec.units);
    if (materials.sheets.size() > 1)
        onSale.sheetsOf[materials.sheets.at(1).stored] = ReadSheetOffers(dividerSheets, spec.units);
    if (!materials.boards.empty())
        onSale.boardsOf[materials.boards.at(0).stored] = ReadBoardOffers(boards, spec.units);
    return onSale;
}

StockOnSale InchStock(const SpecTexts& spec) {
    return Priced(spec, "48 x 96 @ 52.00; 24 x 48 @ 16.50", "48 x 96 @ 18.00; 24 x 48 @ 6.00",
                  "96 @ 8.20; 120 @ 10.90; 144 @ 13.40");
}

StockOnSale MetricStock(const SpecTexts& spec) {
    return Priced(spec, "1220 x 2440 @ 52.00; 610 x 1220 @ 16.50",
                  "1220 x 2440 @ 18.00; 610 x 1220 @ 6.00",
                  "2440 @ 8.20; 3050 @ 10.90; 3660 @ 13.40");
}

// Rows whose widths are tenths of a millimetre, off the grid of inches; the longest row,
// 2265 mm, is nearer 89 11/64 than 89 3/16.
BinRows MillimetreRows() {
    BinRows rows{};
    rows[0] = {Mm(406.3), Mm(406.3), Mm(811.4)};
    rows[1] = {Mm(300), Mm(333.3), Mm(450)};
    rows[2] = {Mm(755), Mm(755), Mm(755)};
    return rows;
}

std::vector<GoldenPlan> GoldenPlans() {
    std::vector<GoldenPlan> plans;
    plans.push_back({"inches", ExampleSpec(), ExamplePlan(), kStockSheets, {}});
    plans.push_back(
        {"millimetres", MetricBuyingSpec(), MetricRows(), CuttingIn(Units::Millimetres), {}});

    // Widths in odd 64ths of an inch, shown in millimetres; the longest row, 554.0375 mm, is
    // nearer 554 than 554.1.
    SpecTexts inchSpec = ExampleSpec();
    inchSpec.binHigh = inchSpec.storedBinHigh = "7 1/4";
    inchSpec.binDeep = "8 33/64";
    BinRows inchRows = Plan({{6.046875f, 11.265625f, 4.5f}, {17.5f, 4}, {6.046875f}});
    plans.push_back({"inches-shown-in-millimetres",
                     ShownIn(inchSpec, Units::Millimetres),
                     inchRows,
                     CuttingIn(Units::Millimetres),
                     {}});
    plans.push_back({"millimetres-shown-in-inches",
                     ShownIn(MetricBuyingSpec(), Units::Inches),
                     MillimetreRows(),
                     kStockSheets,
                     {}});
    plans.push_back({"millimetres-shown-in-inches-priced",
                     ShownIn(MetricExampleSpec(), Units::Inches), MillimetreRows(), kPlywood,
                     InchStock(ShownIn(MetricExampleSpec(), Units::Inches))});

    // Dividers of the bins' own material; a height in odd 64ths, whose half is rounded; and
    // bins too narrow for their backs, which the lists warn of and nothing buys.
    SpecTexts dividers = ExampleSpec();
    dividers.binHigh = dividers.storedBinHigh = "7 1/64";
    dividers.divMat = dividers.binMat;
    dividers.divThk = dividers.binThk;
    plans.push_back(
        {"dividers", dividers, Plan({{6, 0.75f, 1}, {17.75f, 4.5f, 4.5f}}), kStockSheets, {}});

    // Prices on sale, with boards too short for the wall battens.
    SpecTexts priced = ExampleSpec();
    StockOnSale shortBoards = Priced(priced, "48 x 96 @ 52.00; 24 x 48 @ 16.50", "24 x 48 @ 6.00",
                                     "20 @ 3.10; 30 @ 4.25");
    plans.push_back(
        {"prices", priced, Plan({{6, 4.5f, 4, 12, 12}, {4, 6, 6}}), kPlywood, shortBoards});

    // The first plans of the benchmark of the buying list's cost, in each of its sets.
    std::mt19937 random(2026);
    for (int i = 1; i <= 2; ++i)
        plans.push_back({"benchmark-inches-" + std::to_string(i), ExampleSpec(), RandomPlan(random),
                         kPlywood, InchStock(ExampleSpec())});
    std::mt19937 metricRandom(2026);
    for (int i = 1; i <= 2; ++i) {
        BinRows rows = RandomPlan(metricRandom);
        for (auto& row : rows)
            for (float& width : row)
                if (width > 0)
                    width = RecordInches(
                        Length::Millimetres(std::uniform_int_distribution(100, 610)(metricRandom)));
        plans.push_back({"benchmark-millimetres-" + std::to_string(i), MetricExampleSpec(), rows,
                         CuttingIn(Units::Millimetres), MetricStock(MetricExampleSpec())});
    }
    std::mt19937 shownRandom(2026);
    plans.push_back({"benchmark-inches-shown-in-millimetres", MetricExampleSpec(),
                     RandomPlan(shownRandom), CuttingIn(Units::Millimetres),
                     MetricStock(MetricExampleSpec())});
    return plans;
}

void AddListing(std::ostringstream& out, const CutListing& listing) {
    out << listing.caption << "\n";
    for (const std::string& line : listing.lines)
        out << "  " << line << "\n";
}

// The Cut List's lists as the window shows them, in its order.
std::string CutListText(const SpecTexts& spec, const BinRows& rows) {
    std::ostringstream out;
    const std::vector<TallyRow> tally = BinsTally(rows, spec.units);
    for (const TallyRow& row : tally)
        out << row.count << " @ " << row.width << "\n";
    const auto plan = ReadPlan(spec, rows); // Plan names the example's rows here
    const Units units = spec.units;
    std::vector<CutListing> listings{
        SidesList(plan, units),       FrontsList(plan, units),
        BacksList(plan, units),       BasesList(plan, units),
        DividersList(plan, units),    BattenStockList(plan, units).listing,
        WallBattensList(plan, units), BinBattensList(plan, units)};
    for (const CutListing& listing : listings)
        AddListing(out, listing);
    out << ImpossibleSizesMessage(listings) << "\n";
    return out.str();
}

std::string LineText(const PacketLine& line, Units units) {
    std::string text = line.list + " | " + (line.count ? std::to_string(*line.count) : "") + " | " +
                       LengthText(line.first, units) + " | " + LengthText(line.second, units) +
                       " | " + line.note;
    if (line.priceCents)
        text += " | " + PriceText(*line.priceCents) + " | " + PriceText(*line.costCents);
    return text;
}

// The texts that the printed packet shows.
std::string PacketText(const ShopPacket& packet) {
    std::ostringstream out;
    out << packet.project << "\n" << packet.date << "\n";
    for (const std::string& line : packet.specLines)
        out << line << "\n";
    for (const TallyRow& row : packet.tally)
        out << row.count << " @ " << row.width << "\n";
    for (const MaterialGroup& group : packet.groups) {
        out << group.thickness.text << " " << group.material << ": " << group.pieces << " pieces\n";
        for (const PacketLine& line : group.lines)
            out << "  " << LineText(line, packet.units) << "\n";
    }
    out << packet.stockThickness.text << " " << packet.stockMaterial << "\n";
    for (const PacketLine& line : packet.stockLines)
        out << "  " << LineText(line, packet.units) << "\n";
    for (const PacketSheets& sheets : packet.sheetGoods) {
        out << sheets.thickness.text << " " << sheets.material << "\n";
        for (const PacketLine& line : sheets.lines)
            out << "  " << LineText(line, packet.units) << "\n";
        out << SheetsToBuyText(sheets.layout, PriceText) << "\n";
    }
    if (!packet.buying.battenMaterial.empty())
        out << BoardsToBuyText(packet.buying, PriceText) << "\n";
    for (const std::string& note : packet.tooLongBattens)
        out << note << "\n";
    out << TotalCostText(ListCost(packet.buying), PriceText) << "\n";
    const WallElevation& wall = packet.elevation;
    out << wall.widthText << " x " << wall.heightText << "\n";
    for (const ElevationRow& row : wall.rows) {
        out << row.widthText << ":";
        for (const ElevationBin& bin : row.bins)
            out << " " << bin.widthText;
        out << "\n";
    }
    return out.str();
}

// The packet with the searches run to their end. Under the sanitizers, which make them several
// times slower, the packet's usual wait could cut them short and change what is written.
std::string WrittenOf(const GoldenPlan& plan) {
    ShopPacket packet = MakeShopPacket("Golden", "2026-03-01", plan.spec, plan.rows, plan.cutting,
                                       plan.onSale, {}, std::chrono::minutes(10));
    return "== Cut List\n" + CutListText(plan.spec, plan.rows) + "== Packet\n" +
           PacketText(packet) + "== CSV\n" + PacketCsv(packet);
}

std::string GoldenPath(const std::string& name) {
    return std::string(TRAYLOFT_GOLDEN_DIR) + "/" + name + ".txt";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PacketGolden : public testing::TestWithParam<GoldenPlan> {};

TEST_P(PacketGolden, WritesWhatItWrote) {
    const GoldenPlan& plan = GetParam();
    const std::string written = WrittenOf(plan);
    const std::string path = GoldenPath(plan.name);
    if (const char* write = std::getenv("TRAYLOFT_WRITE_GOLDEN"); write && *write == '1') {
        std::ofstream(path, std::ios::binary) << written;
        GTEST_SKIP() << "wrote " << path;
    }
    EXPECT_EQ(ReadFile(path), written) << "differs from " << path;
}

INSTANTIATE_TEST_SUITE_P(Plans, PacketGolden, testing::ValuesIn(GoldenPlans()),
                         [](const testing::TestParamInfo<GoldenPlan>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
