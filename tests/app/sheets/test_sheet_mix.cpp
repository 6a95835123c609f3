#include "buying_example.h"
#include "sheet_brute_force.h"
#include "u_sheet_mix.h"
#include "u_stock_check.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kInch = 64;

const SheetSize kFullSheet{48 * kInch, 96 * kInch};
const SheetSize kQuarterSheet{24 * kInch, 48 * kInch};

std::vector<SheetSize> SheetSizes(const SheetMix& mix, const std::vector<SheetOffer>& offers) {
    std::vector<SheetSize> sizes;
    for (size_t offer : mix.offerOf)
        sizes.push_back(offers.at(offer).size);
    return sizes;
}

// What is wrong with the mix beside its layout: the cost of its sheets, the bounds not
// above it, and pieces too large that some offer holds.
Faults MixFaults(const std::vector<SheetSize>& pieces, const std::vector<SheetOffer>& offers,
                 const SheetCutting& cutting, const SheetMix& mix) {
    Faults faults = LayoutFaults(pieces, mix.packing.sheets, SheetSizes(mix, offers), cutting,
                                 mix.packing.tooLarge);
    int64_t cost = 0;
    for (size_t offer : mix.offerOf)
        cost += mix.priced ? *offers.at(offer).priceCents : 1;
    if (cost != mix.cost)
        faults.push_back("the sheets cost " + std::to_string(cost) + ", not " +
                         std::to_string(mix.cost));
    if (mix.bound > mix.cost)
        faults.push_back("the bound is above the cost");
    int64_t sheets = static_cast<int64_t>(mix.packing.sheets.size());
    if (mix.packing.areaBound > mix.packing.bound || mix.packing.bound > sheets)
        faults.push_back("the bounds on the sheets are out of order");
    for (size_t piece : mix.packing.tooLarge)
        if (CheapestByTrying({pieces[piece]}, offers, cutting, true) != 0)
            faults.push_back("piece " + std::to_string(piece) + " fits but is too large");
    return faults;
}

} // namespace

// The reference that the bound is tested against: guillotine cuts part pieces laid in a
// grid, with room for the kerfs, but not a pinwheel.
TEST(GuillotineByTrying, FitsWhatStraightCutsPartAndNothingElse) {
    const std::vector<SheetSize> pinwheel{{20, 10}, {10, 20}, {20, 10}, {10, 20}, {10, 10}};
    const std::vector<SheetSize> quarters(4, SheetSize{15, 15});
    struct Case {
        const char* what;
        const std::vector<SheetSize>& pieces;
        SheetSize sheet;
        int64_t kerf;
        bool mayRotate, fits;
    };
    const Case cases[] = {
        {"pinwheel", pinwheel, {30, 30}, 0, false, false},
        {"pinwheel turned into rows", pinwheel, {30, 30}, 0, true, true},
        {"pinwheel with room", pinwheel, {30, 40}, 0, false, true},
        {"quarters", quarters, {30, 30}, 0, false, true},
        {"quarters and kerfs", quarters, {30, 30}, 1, false, false},
        {"quarters with room for kerfs", quarters, {31, 31}, 1, false, true},
        {"quarters in a row", quarters, {15, 63}, 1, false, true},
        {"quarters in a row turned", quarters, {63, 15}, 1, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuillotineByTrying(c.pieces, c.kerf, c.mayRotate)
                      .Fit((1u << c.pieces.size()) - 1, c.sheet),
                  c.fits)
            << c.what;
}

// A few pieces of random sizes on two, three or eight random sizes on sale: the cost found
// and its bound hold the least cost, found by trying every way, between them, and so do
// the numbers of sheets.
TEST(BuySheets, TheBoundIsNeverAboveTheLeastCostAndTheCostNeverBelow) {
    std::mt19937 random(23);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int proven = 0;
    const int kCases = 300;
    for (int trial = 0; trial < kCases; ++trial) {
        SheetCutting cutting{{}, draw(0, 2), draw(0, 3) > 0, draw(0, 2) == 0 ? draw(1, 3) : 0};
        std::vector<SheetOffer> offers;
        bool priced = draw(0, 3) > 0;
        // Eight sizes on sale are too many to go through every number of each.
        for (int64_t o = trial % 10 == 0 ? 8 : draw(2, 3); o > 0; --o)
            offers.push_back({{draw(20, 60), draw(20, 100)},
                              priced || draw(0, 1) ? std::optional(draw(100, 900)) : std::nullopt});
        std::vector<SheetSize> pieces;
        for (int64_t p = draw(1, 5); p > 0; --p)
            pieces.push_back({draw(5, 45), draw(5, 70)});
        SheetMix mix = BuySheets(pieces, offers, cutting);
        EXPECT_EQ(MixFaults(pieces, offers, cutting, mix), Faults{}) << "trial " << trial;
        int64_t least = CheapestByTrying(pieces, offers, cutting);
        EXPECT_LE(mix.bound, least) << "trial " << trial;
        EXPECT_LE(least, mix.cost) << "trial " << trial;
        if (mix.proven()) {
            EXPECT_EQ(mix.cost, least) << "trial " << trial;
        }
        int64_t fewest = CheapestByTrying(pieces, offers, cutting, true);
        EXPECT_LE(mix.packing.bound, fewest) << "trial " << trial;
        proven += mix.proven() ? 1 : 0;
    }
    // The bound is not a trivial one: most of these small plans are proven.
    EXPECT_GE(proven, kCases / 2);
}

// Forty sizes on sale, too many to go through every number of each: the bound falls back on
// what each condition alone asks for, and stays below the cost.
TEST(BuySheets, ManySizesOnSaleGiveASoundPlanAndBound) {
    std::mt19937 random(40);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (bool priced : {false, true}) {
        std::vector<SheetOffer> offers;
        for (int o = 0; o < 40; ++o)
            offers.push_back({{draw(20, 60), draw(20, 100)},
                              priced ? std::optional(draw(100, 900)) : std::nullopt});
        std::vector<SheetSize> pieces;
        for (int p = 0; p < 60; ++p)
            pieces.push_back({draw(5, 25), draw(5, 40)});
        const SheetCutting cutting{{}, 1, true, 0};
        SheetMix mix = BuySheets(pieces, offers, cutting);
        EXPECT_EQ(MixFaults(pieces, offers, cutting, mix), Faults{}) << priced;
        EXPECT_GT(mix.bound, 0) << priced;
    }
}

// Five pieces of a quarter sheet less the kerf: four fill a full sheet, and the fifth goes
// on a quarter sheet, which costs less than a second full sheet and, with no prices, has
// less area.
TEST(BuySheets, BuysAQuarterSheetForWhatAFullSheetLeaves) {
    const std::vector<SheetSize> pieces(5, SheetSize{24 * kInch - 8, 48 * kInch - 8});
    struct Case {
        std::optional<int64_t> fullPrice, quarterPrice;
        int64_t cost;
    };
    const Case cases[] = {{5000, 1400, 6400}, {std::nullopt, std::nullopt, 2}, {5000, {}, 2}};
    for (const Case& c : cases) {
        const std::vector<SheetOffer> offers{{kFullSheet, c.fullPrice},
                                             {kQuarterSheet, c.quarterPrice}};
        SheetMix mix = BuySheets(pieces, offers, kPlywood);
        std::vector<size_t> offerOf = mix.offerOf;
        std::sort(offerOf.begin(), offerOf.end());
        EXPECT_EQ(offerOf, (std::vector<size_t>{0, 1})) << c.cost;
        EXPECT_EQ(mix.cost, c.cost);
        EXPECT_TRUE(mix.proven()) << c.cost;
        EXPECT_EQ(MixFaults(pieces, offers, kPlywood, mix), Faults{}) << c.cost;
    }
}

// Five pieces that only strips lay out on one quarter sheet (a strip across its end, two
// along the rest): the quarter sheet is bought, and nothing cheaper will do.
TEST(BuySheets, BuysTheQuarterSheetThatStripsFill) {
    const std::vector<SheetSize> pieces{{10 * kInch, 22 * kInch},
                                        {12 * kInch, 19 * kInch},
                                        {10 * kInch, 14 * kInch},
                                        {10 * kInch, 4 * kInch},
                                        {10 * kInch, 37 * kInch}};
    const std::vector<SheetOffer> offers{{kFullSheet, 5200}, {kQuarterSheet, 1650}};
    SheetMix mix = BuySheets(pieces, offers, kPlywood);
    EXPECT_EQ(mix.offerOf, std::vector<size_t>{1});
    EXPECT_EQ(mix.cost, 1650);
    EXPECT_TRUE(mix.proven());
    EXPECT_EQ(MixFaults(pieces, offers, kPlywood, mix), Faults{});
}

// Sheet goods of realistic plans on full and quarter sheets, priced or not, with and
// without turning and an edge trim: every layout is sound on its own sheets.
TEST(BuySheets, EveryMixIsSoundOnSheetsOfTheirOwnSizes) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 24; ++trial) {
        SheetCutting cutting = kPlywood;
        cutting.mayRotate = trial % 2 == 0;
        cutting.edgeTrim = trial % 3 == 0 ? 0 : 16;
        std::optional<int64_t> quarterPrice;
        if (trial % 4 != 3)
            quarterPrice = 1400;
        const std::vector<SheetOffer> offers{{kFullSheet, 5000}, {kQuarterSheet, quarterPrice}};
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), kPlywood);
        for (const MaterialSheets& group : list.sheetGoods) {
            std::vector<SheetSize> pieces = Sizes(group);
            SheetMix mix = BuySheets(pieces, offers, cutting);
            EXPECT_EQ(MixFaults(pieces, offers, cutting, mix), Faults{})
                << "trial " << trial << " " << group.material;
        }
    }
}

// With one size on sale and no price, the plan is the one of PackSheets, its counts and
// bounds too.
TEST(BuySheets, OneSizeWithoutAPriceIsPackSheets) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 10; ++trial) {
        SheetCutting cutting = kPlywood;
        cutting.edgeTrim = trial % 2 == 0 ? 0 : 32;
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), kPlywood);
        for (const MaterialSheets& group : list.sheetGoods) {
            std::vector<SheetSize> pieces = Sizes(group);
            SheetPacking packing = PackSheets(pieces, cutting);
            SheetMix mix = BuySheets(pieces, {{kPlywood.sheet, std::nullopt}}, cutting);
            EXPECT_FALSE(mix.priced);
            EXPECT_EQ(mix.cost, static_cast<int64_t>(packing.sheets.size()));
            EXPECT_EQ(mix.bound, packing.bound);
            EXPECT_EQ(mix.packing.bound, packing.bound);
            EXPECT_EQ(mix.packing.areaBound, packing.areaBound);
            EXPECT_EQ(mix.offerOf, std::vector<size_t>(packing.sheets.size(), 0));
            ASSERT_EQ(mix.packing.sheets.size(), packing.sheets.size());
            for (size_t s = 0; s < packing.sheets.size(); ++s)
                for (size_t p = 0; p < packing.sheets[s].size(); ++p) {
                    const PlacedPiece& a = mix.packing.sheets[s][p];
                    const PlacedPiece& b = packing.sheets[s][p];
                    EXPECT_TRUE(a.piece == b.piece && a.x == b.x && a.y == b.y &&
                                a.width == b.width && a.length == b.length);
                }
        }
    }
}
