// The Cut List and the Buying List come from one table of parts: every piece that the
// Buying List lays out on a sheet or a board is a piece that the Cut List lists, at the size
// it lists, and the other way round, whatever units the plan was typed and is shown in.

#include "buying_example.h"
#include "metric_example.h"
#include "u_length_text.h"
#include "u_stock_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

// A piece by its list, and its two sizes in steps.
using Piece = std::tuple<std::string, int64_t, int64_t>;

// The name a sheet piece of each list has on the sheets.
const std::map<std::string, std::string> kSheetNames{{"Sides", "Side"},
                                                     {"Front", "Front"},
                                                     {"Back", "Back"},
                                                     {"Base", "Base"},
                                                     {"Dividers", "Divider"}};

// The pieces of the lines of `listing` as the user reads them, "n @ a x b" in `units`:
// n pieces of a x b, or for a batten list n battens b long with the saw's kerf. Pieces
// with a size of zero or less are left out, as nothing buys them.
void AddListed(std::multiset<Piece>& pieces, const CutListing& listing, Units units, bool battens) {
    for (const std::string& line : listing.lines) {
        size_t at = line.find(" @ "), by = line.find(" x ");
        int64_t count = std::stoll(line.substr(0, at));
        int64_t first = ReadLength(line.substr(at + 3, by - at - 3), units).InSteps(units);
        int64_t second = ReadLength(line.substr(by + 3), units).InSteps(units);
        for (int64_t i = 0; i < count; ++i) {
            if (battens)
                pieces.insert({"Batten", 0, second + AllowancesOf(units).kerf.InSteps(units)});
            else if (first > 0 && second > 0)
                pieces.insert({kSheetNames.at(listing.title), first, second});
        }
    }
}

struct Listed {
    std::multiset<Piece> bins, dividers, battens;
};

Listed CutListPieces(const SpecTexts& spec, const BinRows& rows) {
    const auto plan = ReadPlan(spec, rows);
    const Units units = spec.units;
    Listed listed;
    for (const CutListing& listing : {SidesList(plan, units), FrontsList(plan, units),
                                      BacksList(plan, units), BasesList(plan, units)})
        AddListed(listed.bins, listing, units, false);
    AddListed(listed.dividers, DividersList(plan, units), units, false);
    AddListed(listed.battens, WallBattensList(plan, units), units, true);
    AddListed(listed.battens, BinBattensList(plan, units), units, true);
    return listed;
}

std::multiset<Piece> Bought(const MaterialSheets& group) {
    std::multiset<Piece> pieces;
    for (const SheetPiece& piece : group.pieces)
        pieces.insert({piece.part, piece.size.width, piece.size.length});
    return pieces;
}

std::multiset<Piece> Bought(const BattenStockPlan& plan) {
    std::multiset<Piece> pieces;
    for (const BattenPiece& piece : plan.pieces)
        pieces.insert({"Batten", 0, piece.steps});
    return pieces;
}

// The Buying List buys exactly the pieces that the Cut List lists, per material.
void ExpectSamePieces(const SpecTexts& spec, const BinRows& rows, const std::string& what) {
    SCOPED_TRACE(what);
    const Listed listed = CutListPieces(spec, rows);
    const BuyingList list =
        MakeBuyingList(spec, rows, CuttingOf(DefaultStockSettings(spec.units), spec.units));
    ASSERT_EQ(list.sheetGoods.size(), 2u);
    EXPECT_EQ(Bought(list.sheetGoods[0]), listed.bins);
    EXPECT_EQ(Bought(list.sheetGoods[1]), listed.dividers);
    EXPECT_EQ(Bought(list.battens), listed.battens);
}

// The example in millimetres, its height and depth off the grid of inches.
SpecTexts MetricSpec() {
    SpecTexts spec = MetricExampleSpec();
    spec.binHigh = spec.storedBinHigh = "150.5 mm";
    spec.binDeep = "200.3 mm";
    return spec;
}

// Rows of bins 100 to 610 mm wide in tenths of a millimetre.
BinRows MillimetrePlan(std::mt19937& random) {
    BinRows rows = RandomPlan(random);
    for (auto& row : rows)
        for (float& width : row)
            if (width > 0)
                width = Mm(std::uniform_int_distribution(1000, 6100)(random) / 10.0);
    return rows;
}

} // namespace

// A plan typed in millimetres and shown in inches, whose longest row (2265 mm) is nearer
// 89 11/64 than 89 3/16: the wall battens bought are the 89 11/64 the Cut List lists.
TEST(PlanParts, WallBattensBoughtAreTheListedOnes) {
    BinRows rows{};
    rows[0] = {Mm(755), Mm(755), Mm(755)};
    rows[1] = {Mm(300)};
    const SpecTexts spec = ShownIn(MetricSpec(), Units::Inches);
    const auto plan = ReadPlan(spec, rows);
    EXPECT_EQ(WallBattensList(plan, Units::Inches).lines,
              std::vector<std::string>{"2 @ 4 59/64 x 89 11/64"});
    const BuyingList list =
        MakeBuyingList(spec, rows, CuttingOf(DefaultStockSettings(spec.units), spec.units));
    std::multiset<int64_t> wall;
    for (const BattenPiece& piece : list.battens.pieces)
        if (piece.wall)
            wall.insert(piece.steps);
    EXPECT_EQ(wall, (std::multiset<int64_t>{89 * 64 + 11 + 8, 89 * 64 + 11 + 8}));
    ExpectSamePieces(spec, rows, "2265 mm shown in inches");
}

// Random plans typed in inches or in millimetres, each shown in either units.
TEST(PlanParts, RandomPlansBuyWhatTheCutListLists) {
    std::mt19937 random(31);
    for (int trial = 0; trial < 30; ++trial) {
        const bool typedInInches = trial % 2 == 0;
        const BinRows rows = typedInInches ? RandomPlan(random) : MillimetrePlan(random);
        const SpecTexts typed = typedInInches ? ExampleSpec() : MetricSpec();
        for (Units shown : {Units::Inches, Units::Millimetres})
            ExpectSamePieces(ShownIn(typed, shown), rows,
                             "trial " + std::to_string(trial) + " shown in " + UnitsName(shown));
    }
}
