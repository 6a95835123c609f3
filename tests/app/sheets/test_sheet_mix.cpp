#include "buying_example.h"
#include "sheet_brute_force.h"
#include "shelf_layouts.h"
#include "u_sheet_mix.h"
#include "u_stock_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <thread>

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
    std::vector<int64_t> used(offers.size(), 0);
    for (size_t offer : mix.offerOf) {
        const SheetOffer& bought = offers.at(offer);
        cost += bought.onHand > 0 ? 0 : mix.priced ? *bought.priceCents : 1;
        if (bought.onHand > 0 && ++used[offer] > bought.onHand)
            faults.push_back("more sheets of offer " + std::to_string(offer) + " than on hand");
    }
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

// A stop request made before the search starts.
std::stop_token Stopped() {
    std::stop_source source;
    source.request_stop();
    return source.get_token();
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
        SheetMix mix = BuySheets(pieces, offers, cutting, {});
        EXPECT_EQ(MixFaults(pieces, offers, cutting, mix), Faults{}) << "trial " << trial;
        int64_t least = CheapestByTrying(pieces, offers, cutting);
        EXPECT_LE(mix.bound, least) << "trial " << trial;
        // Stopped before it starts, the search still gives a sound plan and bound.
        SheetMix stopped = BuySheets(pieces, offers, cutting, Stopped());
        EXPECT_EQ(MixFaults(pieces, offers, cutting, stopped), Faults{}) << "trial " << trial;
        EXPECT_LE(stopped.bound, least) << "trial " << trial;
        EXPECT_LE(least, stopped.cost) << "trial " << trial;
        EXPECT_TRUE(stopped.stopped && !mix.stopped) << "trial " << trial;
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

// A few pieces on one or two sizes on sale and one or two part sheets on hand, a few of
// each: the plan takes no more sheets on hand than there are, and the cost it finds and its
// bound hold the least cost of what is bought, found by trying every way, between them.
TEST(BuySheets, StockOnHandIsFreeButLimitedAndTheBoundHolds) {
    std::mt19937 random(35);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int proven = 0, usingStock = 0;
    const int kCases = 200;
    for (int trial = 0; trial < kCases; ++trial) {
        SheetCutting cutting{{}, draw(0, 2), draw(0, 3) > 0, draw(0, 2) == 0 ? draw(1, 3) : 0};
        std::vector<SheetOffer> offers;
        bool priced = draw(0, 3) > 0;
        for (int64_t o = draw(1, 2); o > 0; --o)
            offers.push_back({{draw(30, 60), draw(40, 100)},
                              priced ? std::optional(draw(100, 900)) : std::nullopt});
        for (int64_t o = draw(1, 2); o > 0; --o)
            offers.push_back({{draw(15, 50), draw(20, 70)}, std::nullopt, draw(1, 2)});
        std::vector<SheetSize> pieces;
        for (int64_t p = draw(1, 5); p > 0; --p)
            pieces.push_back({draw(5, 35), draw(5, 50)});
        SheetMix mix = BuySheets(pieces, offers, cutting, {});
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        EXPECT_EQ(mix.priced, priced);
        EXPECT_EQ(MixFaults(pieces, offers, cutting, mix), Faults{});
        int64_t least = CheapestByTrying(pieces, offers, cutting);
        EXPECT_LE(mix.bound, least);
        EXPECT_LE(least, mix.cost);
        if (mix.proven()) {
            EXPECT_EQ(mix.cost, least);
        }
        EXPECT_LE(mix.packing.bound, CheapestByTrying(pieces, offers, cutting, true));
        proven += mix.proven() ? 1 : 0;
        usingStock += std::any_of(mix.offerOf.begin(), mix.offerOf.end(),
                                  [&](size_t o) { return offers[o].onHand > 0; });
    }
    EXPECT_GE(proven, kCases / 2);
    EXPECT_GE(usingStock, kCases / 4);
}

// A part sheet of 30 x 60 and two of 24 x 48 on hand, full sheets at $52 on sale: pieces
// that all fit the stock on hand buy nothing; twelve more use all of it and buy only what
// it leaves, one full sheet, and no plan costs less.
TEST(BuySheets, BuysOnlyWhatTheStockOnHandLeaves) {
    const std::vector<SheetOffer> offers{
        {kFullSheet, 5200}, {{30 * kInch, 60 * kInch}, std::nullopt, 1}, {kQuarterSheet, {}, 2}};
    const SheetSize piece{14 * kInch, 23 * kInch};
    struct Case {
        size_t pieces;
        int64_t cost;
        size_t fromStock;
    };
    // The part sheets hold 4, 3 and 3 pieces; a full sheet holds 12.
    const Case cases[] = {{10, 0, 3}, {22, 5200, 3}};
    for (const Case& c : cases) {
        const std::vector<SheetSize> pieces(c.pieces, piece);
        SheetMix mix = BuySheets(pieces, offers, kPlywood, {});
        EXPECT_EQ(mix.cost, c.cost) << c.pieces;
        EXPECT_TRUE(mix.proven()) << c.pieces;
        EXPECT_EQ(static_cast<size_t>(std::count_if(mix.offerOf.begin(), mix.offerOf.end(),
                                                    [](size_t o) { return o > 0; })),
                  c.fromStock)
            << c.pieces;
        EXPECT_EQ(MixFaults(pieces, offers, kPlywood, mix), Faults{}) << c.pieces;
    }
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
        SheetMix mix = BuySheets(pieces, offers, cutting, {});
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
        SheetMix mix = BuySheets(pieces, offers, kPlywood, {});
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
    SheetMix mix = BuySheets(pieces, offers, kPlywood, {});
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
            SheetMix mix = BuySheets(pieces, offers, cutting, {});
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
            SheetMix mix = BuySheets(pieces, {{kPlywood.sheet, std::nullopt}}, cutting, {});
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

// Pieces that one sheet without a price holds, on it: twelve dividers of 6 5/8 x 17 1/4 and
// five of 6 5/8 x 4 on 30 x 60 (three blocks of 17 1/4 crosscut off the sheet's length hold
// four dividers each, and the last block of 6 5/8 the five short ones turned); and the
// garage's bins of 1/2 Birch ply, 12 high and 16 deep, in rows of 12, 12, 18 1/2 and
// 24, 6 1/2, on 48 x 96.
TEST(BuySheets, OneSheetWithoutAPriceHoldsWhatItCan) {
    std::vector<SheetSize> dividers(12, SheetSize{6 * kInch + 40, 17 * kInch + 16});
    dividers.insert(dividers.end(), 5, SheetSize{6 * kInch + 40, 4 * kInch});
    std::vector<SheetSize> garage;
    const std::pair<int, SheetSize> garageParts[] = {
        {1, {384, 416}}, {2, {384, 768}},  {1, {384, 1184}}, {1, {384, 1536}}, {1, {768, 352}},
        {2, {768, 704}}, {10, {768, 992}}, {1, {768, 1120}}, {1, {768, 1472}}, {1, {960, 352}},
        {2, {960, 704}}, {1, {960, 1120}}, {1, {960, 1472}}};
    for (const auto& [count, size] : garageParts)
        garage.insert(garage.end(), static_cast<size_t>(count), size);
    struct Case {
        const char* what;
        const std::vector<SheetSize>& pieces;
        SheetSize sheet;
    };
    const Case cases[] = {{"dividers", dividers, {30 * kInch, 60 * kInch}},
                          {"garage", garage, kFullSheet}};
    for (const Case& c : cases)
        for (int64_t trim : {0, 8}) {
            SheetCutting cutting = kPlywood;
            cutting.edgeTrim = trim;
            const std::vector<SheetOffer> offers{{c.sheet, std::nullopt}};
            SheetMix mix = BuySheets(c.pieces, offers, cutting, {});
            EXPECT_EQ(mix.cost, 1) << c.what << " " << trim;
            EXPECT_TRUE(mix.proven()) << c.what << " " << trim;
            EXPECT_EQ(MixFaults(c.pieces, offers, cutting, mix), Faults{}) << c.what << " " << trim;
        }
}

// Sheet goods of random plans on random sizes on sale, priced or not, with and without
// turning, a kerf and an edge trim: no plain shelf layout on any one size costs less than
// the plan bought, nor as much on fewer sheets.
TEST(BuySheets, NoShelfLayoutBeatsThePlan) {
    std::mt19937 random(32);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    const SheetSize onSale[] = {kFullSheet,
                                kQuarterSheet,
                                {30 * kInch, 60 * kInch},
                                {24 * kInch, 96 * kInch},
                                {49 * kInch, 97 * kInch},
                                {60 * kInch, 60 * kInch}};
    for (int trial = 0; trial < 30; ++trial) {
        const SheetCutting cutting{{},
                                   std::array<int64_t, 3>{0, 4, 8}[trial % 3],
                                   trial % 4 != 0,
                                   trial % 5 == 0 ? 16 : 0};
        const bool priced = draw(0, 1) == 0;
        std::vector<SheetOffer> offers;
        for (int64_t o = draw(1, 2); o > 0; --o)
            offers.push_back(
                {onSale[draw(0, 5)], priced ? std::optional(draw(900, 5200)) : std::nullopt});
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), kPlywood);
        for (const MaterialSheets& group : list.sheetGoods) {
            const std::vector<SheetSize> pieces = Sizes(group);
            SheetMix mix = BuySheets(pieces, offers, cutting, {});
            EXPECT_EQ(MixFaults(pieces, offers, cutting, mix), Faults{}) << "trial " << trial;
            const int64_t sheets = static_cast<int64_t>(mix.packing.sheets.size());
            for (const SheetOffer& offer : offers)
                if (std::optional<int64_t> count = FewestSheetsOnShelves(
                        pieces, offer.size, cutting.kerf, cutting.mayRotate, cutting.edgeTrim)) {
                    const int64_t cost = *count * (mix.priced ? *offer.priceCents : 1);
                    EXPECT_LE(std::pair(mix.cost, sheets), std::pair(cost, *count))
                        << "trial " << trial << " " << group.material << " "
                        << " on " << offer.size.width << " x " << offer.size.length;
                }
        }
    }
}

// A hundred bins on eight sizes on sale, a search that goes on for long: a stop request
// made while it runs, or before it starts, ends it with a sound plan and a bound below it.
TEST(BuySheets, AStopRequestEndsTheSearchWithASoundPlan) {
    std::mt19937 random(8);
    BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random, true), kPlywood);
    const std::vector<SheetSize> pieces = Sizes(list.sheetGoods.at(0));
    std::vector<SheetOffer> offers;
    for (int64_t width : {24, 30, 48, 49})
        for (int64_t length : {48, 96})
            offers.push_back({{width * kInch, length * kInch}, width * length * 2 + 900});
    for (bool before : {true, false}) {
        std::stop_source source;
        if (before)
            source.request_stop();
        std::jthread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            source.request_stop();
        });
        SheetMix mix = BuySheets(pieces, offers, kPlywood, source.get_token());
        EXPECT_TRUE(mix.stopped) << before;
        EXPECT_LE(mix.bound, mix.cost) << before;
        EXPECT_EQ(MixFaults(pieces, offers, kPlywood, mix), Faults{}) << before;
    }
}
