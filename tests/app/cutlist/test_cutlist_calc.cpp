/*
 * Tests the cut-list calculation. Each test builds a plan of bin widths with Bins, Plan or the
 * example helpers, reads it against a spec of typed texts through ReadPlan, and checks what the
 * list functions return: captions, "count @ size x size" lines and the impossible flag. Other
 * tests cover the tally of widths, the batten stock plan that lays pieces on boards, rounding to
 * the nearest 64th, and the message that names impossible lists. BoardFaults re-checks a batten
 * plan with the general layout checker, so the board planner is not trusted to grade itself.
 */
#include "buying_example.h"
#include "cutlist_example.h"
#include "tal_except.h"
#include "tal_sys.h"
#include "u_cutlist_calc.h"
#include "u_length_text.h"
#include "u_stock_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using Lines = std::vector<std::string>;

// A plan of `count` bins of each width, filling the rows' places in turn.
BinRows Bins(const std::vector<std::pair<int, std::string>>& widths) {
    // Every place starts at zero, which the tally treats as an empty place, so places left
    // unfilled add no bins.
    BinRows rows{};
    // One running place index covers all the width groups, so bins fill each row in turn and then
    // carry on into the next row.
    size_t place = 0;
    for (const auto& [count, width] : widths)
        for (int bin = 0; bin < count; ++bin, ++place)
            rows.at(place / COM_PLACES).at(place % COM_PLACES) = FullFractionToFloat(width);
    return rows;
}

// The bin battens of a plan in inches.
std::vector<Part> BinBattens(const BinRows& rows) {
    // Parts lists every piece of the plan read with the example spec; only the bin battens are
    // kept, so a board plan built from them holds no wall battens.
    std::vector<Part> parts = Parts(ReadPlan(ExampleSpec(), rows));
    std::erase_if(parts, [](const Part& part) { return part.list != PartList::BinBattens; });
    return parts;
}

// The lists of a plan in inches.
template <typename List> auto ListOf(List list, const SpecTexts& spec, const BinRows& rows) {
    // The list function's own return type is passed through, so this one helper serves the
    // CutListing and the BattenStockListing functions alike.
    return list(ReadPlan(spec, rows), Units::Inches);
}

void ExpectTally(const std::vector<TallyRow>& tally,
                 const std::vector<std::pair<int, std::string>>& expected) {
    // The sizes are asserted first so the loop below never indexes past either vector.
    ASSERT_EQ(tally.size(), expected.size());
    for (size_t i = 0; i < tally.size(); ++i) {
        EXPECT_EQ(tally[i].count, expected[i].first) << "row " << i;
        EXPECT_EQ(tally[i].width, expected[i].second) << "row " << i;
    }
}

} // namespace

// ---- The worked examples -----------------------------------------------------------

TEST(CutListExample, TallyAndBoxPanels) {
    BinRows rows = ExamplePlan();
    std::vector<TallyRow> tally = BinsTally(rows, Units::Inches);
    // The example plan has six bins in all: one 4 1/2, two 4 and three 6.
    ExpectTally(tally, {{1, "4 1/2"}, {2, "4"}, {3, "6"}});
    SpecTexts spec = ExampleSpec();

    CutListing sides = ListOf(SidesList, spec, rows);
    EXPECT_EQ(sides.caption, "Sides: \r\n1/2 Pine");
    // Twelve sides, two for each of the six bins, at the bin height 6 by the depth less one
    // thickness (8 - 1/2 = 7 1/2).
    EXPECT_EQ(sides.lines, Lines{"12 @ 6 x 7 1/2"});

    CutListing fronts = ListOf(FrontsList, spec, rows);
    EXPECT_EQ(fronts.caption, "Front: \r\n1/2 Pine");
    EXPECT_EQ(fronts.lines, (Lines{"1 @ 3 x 4 1/2", "2 @ 3 x 4", "3 @ 3 x 6"}));

    CutListing backs = ListOf(BacksList, spec, rows);
    EXPECT_EQ(backs.caption, "Back: \r\n1/2 Pine");
    // Each back is the bin width less two thicknesses of 1/2, for example 4 1/2 - 1 = 3 1/2.
    EXPECT_EQ(backs.lines, (Lines{"1 @ 6 x 3 1/2", "2 @ 6 x 3", "3 @ 6 x 5"}));

    CutListing bases = ListOf(BasesList, spec, rows);
    EXPECT_EQ(bases.caption, "Base: \r\n1/2 Pine");
    EXPECT_EQ(bases.lines, (Lines{"1 @ 7 x 3 1/2", "2 @ 7 x 3", "3 @ 7 x 5"}));

    EXPECT_EQ(ImpossibleSizesMessage({sides, fronts, backs, bases}), "");
}

TEST(CutListExample, DividersAndBattens) {
    BinRows rows = ExamplePlan();
    SpecTexts spec = ExampleSpec();

    CutListing dividers = ListOf(DividersList, spec, rows);
    EXPECT_EQ(dividers.caption, "Dividers: \r\n1/4 Hardboard");
    // Divider height is 6 - 1/2 - 1/8 = 5 3/8. The width is the bin width less two thicknesses
    // plus 1/2, for example 4 1/2 - 1 + 1/2 = 4.
    EXPECT_EQ(dividers.lines, (Lines{"1 @ 5 3/8 x 4", "2 @ 5 3/8 x 3 1/2", "3 @ 5 3/8 x 5 1/2"}));

    BattenStockListing stock = ListOf(BattenStockList, spec, rows);
    EXPECT_EQ(stock.listing.caption, "Batten Stock:\r\n3/4 Poplar");
    // The stock board is as wide as the bin height plus 1/8, and all six bin battens fit on one
    // board of 96.
    EXPECT_EQ(stock.listing.lines, Lines{"1 @ 6 1/8 x 96"});

    CutListing wall = ListOf(WallBattensList, spec, rows);
    EXPECT_EQ(wall.caption, "Batten (Wall):\r\n3/4 Poplar");
    // The wall battens are one inch under the stored height of 6, so they are 5 wide.
    EXPECT_EQ(wall.lines, Lines{"2 @ 5 x 16"});

    CutListing bin = ListOf(BinBattensList, spec, rows);
    EXPECT_EQ(bin.caption, "Batten (Bin):\r\n3/4 Poplar");
    EXPECT_EQ(bin.lines, (Lines{"1 @ 1 3/4 x 4 1/2", "2 @ 1 3/4 x 4", "3 @ 1 3/4 x 6"}));

    EXPECT_EQ(ImpossibleSizesMessage({dividers, stock.listing, wall, bin}), "");
}

// ---- The tally -----------------------------------------------------------------------

TEST(BinsTally, OrdersByTheTextOfTheWidthPlus1000) {
    struct Case {
        const char* what;
        std::vector<std::vector<float>> rows;
        std::vector<std::pair<int, std::string>> tally;
    };
    // Each case gives raw rows of widths and the tally expected from them, rows in order.
    const Case cases[] = {
        {"fractions by their text, before the whole inch",
         {{12, 12.1875f, 12.5f, 12.0625f}},
         {{1, "12 1/16"}, {1, "12 1/2"}, {1, "12 3/16"}, {1, "12"}}},
        {"a half before its whole inch", {{4, 4.5f}}, {{1, "4 1/2"}, {1, "4"}}},
        {"whole inches by value", {{100, 10, 9}}, {{1, "9"}, {1, "10"}, {1, "100"}}},
        {"equal widths in different rows add up", {{8, 3}, {8}, {3, 8}}, {{2, "3"}, {3, "8"}}},
        {"zero and negative widths are empty places", {{-3, 0, 5}, {0, -0.5f}}, {{1, "5"}}},
        {"widths between 64ths at their nearest 64th",
         {{0.3f, 5, 2.0078125f}},
         {{1, "19/64"}, {1, "2 1/64"}, {1, "5"}}},
        {"an empty plan", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectTally(BinsTally(Plan(c.rows), Units::Inches), c.tally);
    }
}

TEST(BinsTally, OrderDoesNotDependOnWhereTheBinsAre) {
    const std::vector<float> widths = {6,     4.5f, 4,  4,  6,      6,     12.0625f, 12.5f,
                                       12.5f, 7,    30, 12, 0.375f, 7.75f, 7.75f,    9};
    // Sixteen widths, with repeats, give the reference tally. Each trial scatters the same widths
    // among 100 places, with the rest left empty.
    std::vector<TallyRow> expected = BinsTally(Plan({widths}), Units::Inches);
    std::mt19937 random(42);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<float> places(100, 0);
        std::copy(widths.begin(), widths.end(), places.begin());
        std::shuffle(places.begin(), places.end(), random);
        BinRows plan{};
        for (size_t p = 0; p < places.size(); ++p)
            plan[p / 10][p % 10] = places[p];
        std::vector<TallyRow> tally = BinsTally(plan, Units::Inches);
        ASSERT_EQ(tally.size(), expected.size());
        for (size_t i = 0; i < tally.size(); ++i) {
            EXPECT_EQ(tally[i].count, expected[i].count);
            EXPECT_EQ(tally[i].width, expected[i].width);
        }
    }
}

// ---- Captions ------------------------------------------------------------------------

TEST(CutListCaptions, BlankAndUndefinedMaterials) {
    BinRows rows = Bins({{2, "10"}});
    SpecTexts spec = ExampleSpec();

    spec.binMat = "";
    // An empty bin material still leaves the thickness and its trailing space in the caption.
    EXPECT_EQ(ListOf(SidesList, spec, rows).caption, "Sides: \r\n1/2 ");

    spec.divMat = " \t";
    spec.divThk = "1/4";
    CutListing noDividers = ListOf(DividersList, spec, rows);
    // Whitespace-only divider material gives N/A and no lines, even though a thickness is set.
    EXPECT_EQ(noDividers.caption, "Dividers:\r\nN/A");
    EXPECT_TRUE(noDividers.lines.empty());

    spec.divMat = " Oak ";
    spec.divThk = " ";
    CutListing undefined = ListOf(DividersList, spec, rows);
    // A blank thickness text shows as the blank, a space, the untrimmed material and then
    // Undefined. No divider lines are listed.
    EXPECT_EQ(undefined.caption, "Dividers: \r\n   Oak Undefined");
    EXPECT_TRUE(undefined.lines.empty());

    spec.batMat = "  ";
    BattenStockListing stock = ListOf(BattenStockList, spec, rows);
    // The stock caption changes its title and spells N/a in lower case, unlike the N/A of the wall
    // and bin lists below.
    EXPECT_EQ(stock.listing.caption, "Batten Material:\r\nN/a");
    EXPECT_TRUE(stock.listing.lines.empty());
    EXPECT_TRUE(stock.plan.pieces.empty());
    CutListing wall = ListOf(WallBattensList, spec, Plan({{10, 10}}));
    EXPECT_EQ(wall.caption, "Batten (Wall):\r\nN/A");
    EXPECT_TRUE(wall.lines.empty());
    CutListing bin = ListOf(BinBattensList, spec, rows);
    EXPECT_EQ(bin.caption, "Batten (Bin):\r\nN/A");
    EXPECT_TRUE(bin.lines.empty());
}

TEST(CutListCaptions, BattenMaterialIsTrimmedAndTheOthersAreNot) {
    BinRows rows = Bins({{1, "10"}});
    SpecTexts spec = ExampleSpec();
    spec.batMat = "  Poplar ";
    spec.binMat = " Pine ";
    EXPECT_EQ(ListOf(BattenStockList, spec, rows).listing.caption, "Batten Stock:\r\n3/4 Poplar");
    EXPECT_EQ(ListOf(WallBattensList, spec, Plan({{10}})).caption, "Batten (Wall):\r\n3/4 Poplar");
    EXPECT_EQ(ListOf(BinBattensList, spec, rows).caption, "Batten (Bin):\r\n3/4 Poplar");
    // The bin material is joined as typed, so its spaces stay around "Pine".
    EXPECT_EQ(ListOf(BacksList, spec, rows).caption, "Back: \r\n1/2  Pine ");
}

// ---- Texts copied and sizes read ----------------------------------------------------

TEST(CutListSizes, HeightsAsTypedAndAsComputed) {
    BinRows rows = Bins({{1, "10"}});
    SpecTexts spec = ExampleSpec();
    spec.binHigh = "7";
    EXPECT_EQ(ListOf(FrontsList, spec, rows).lines, Lines{"1 @ 3 1/2 x 10"});
    // The back takes the height 7 itself. The width 10 less two thicknesses of 1/2 gives 9.
    EXPECT_EQ(ListOf(BacksList, spec, rows).lines, Lines{"1 @ 7 x 9"});
    spec.binHigh = " 7 ";
    // Spaces around the height text leave the sides at 7.
    EXPECT_EQ(ListOf(SidesList, spec, rows).lines, Lines{"2 @ 7 x 7 1/2"});
}

TEST(CutListSizes, WallBattensUseTheStoredHeightAndTheWidestRow) {
    SpecTexts spec = ExampleSpec();
    spec.binHigh = "8";
    spec.storedBinHigh = "6";
    // Row totals 14 1/2, 16, 0 (a negative width cancels), and 10.
    BinRows plan = Plan({{6, 4.5f, 4}, {4, 6, 6}, {2, -2}, {}, {10}});
    // Three battens, matching the three rows whose totals are above zero. Their width comes from
    // the stored height (6 - 1 = 5), not from binHigh 8, and their length from the longest row,
    // 16.
    EXPECT_EQ(ListOf(WallBattensList, spec, plan).lines, Lines{"3 @ 5 x 16"});
}

TEST(CutListSizes, AnEmptyPlan) {
    SpecTexts spec = ExampleSpec();
    BinRows rows{};
    // Sides still print a line with a count of zero, while the per-width lists print no lines at
    // all.
    EXPECT_EQ(ListOf(SidesList, spec, rows).lines, Lines{"0 @ 6 x 7 1/2"});
    EXPECT_TRUE(ListOf(FrontsList, spec, rows).lines.empty());
    EXPECT_TRUE(ListOf(DividersList, spec, rows).lines.empty());
    EXPECT_EQ(ListOf(BattenStockList, spec, rows).listing.lines, Lines{"0 @ 6 1/8 x 96"});
    CutListing wall = ListOf(WallBattensList, spec, BinRows{});
    // A wall batten of length 0 in an empty plan does not mark the list impossible.
    EXPECT_EQ(wall.lines, Lines{"0 @ 5 x 0"});
    EXPECT_FALSE(wall.impossible);
}

TEST(CutListSizes, UnreadableMeasurementsRaiseErrors) {
    BinRows rows = Bins({{1, "10"}});
    SpecTexts spec = ExampleSpec();
    spec.binDeep = "abc";
    EXPECT_THROW(ListOf(SidesList, spec, rows), ConvertError);
    spec.binDeep = "8";
    spec.binThk = "1/0";
    // Thickness text that divides by zero raises a MathError, not a ConvertError.
    EXPECT_THROW(ListOf(BacksList, spec, rows), MathError);
}

// ---- Battens from 96-inch boards ------------------------------------------------------

TEST(BattenStock, CountsBoardsThatThePiecesReallyFitOn) {
    struct Case {
        std::vector<std::pair<int, std::string>> tally;
        const char* line;
    };
    const Case cases[] = {
        {{{15, "12"}}, "3 @ 6 1/8 x 96"},                   // 7 pieces of 12 1/8 a board
        {{{1, "95 7/8"}}, "1 @ 6 1/8 x 96"},                // one piece of exactly 96
        {{{2, "47 7/8"}}, "1 @ 6 1/8 x 96"},                // 48 + 48
        {{{1, "47 7/8"}, {1, "48 7/8"}}, "2 @ 6 1/8 x 96"}, // 48 + 49
        {{{2, "6"}, {1, "96"}}, "1 @ 6 1/8 x 96 + 1 piece longer than 96"},
        {{{3, "100 1/2"}}, "0 @ 6 1/8 x 96 + 3 pieces longer than 96"},
        {{}, "0 @ 6 1/8 x 96"},
    };
    // Each piece is the bin width plus 1/8. For example 15 pieces of 12 1/8 fit 7 to a board of 96
    // (7 x 12 1/8 = 84 7/8), so they need 3 boards.
    for (const Case& c : cases)
        EXPECT_EQ(ListOf(BattenStockList, ExampleSpec(), Bins(c.tally)).listing.lines,
                  Lines{c.line})
            << c.line;
}

// Nine rows' worth of awkward widths whose pieces a quick packing puts on 8 boards; they
// fit on 7, and no fewer.
TEST(BattenStock, FindsAndProvesTheFewestBoards) {
    const std::vector<std::vector<const char*>> rows = {
        {"10 47/64", "44 3/64", "12 1/4", "9 27/32"},
        {"29 5/8"},
        {"29 21/32", "41 59/64", "34 9/16", "29 49/64", "44 9/16", "8 25/64"},
        {"2 5/64", "40 5/32", "39 3/4", "29 1/8", "35 43/64", "1 49/64", "45 5/32"},
        {"32 23/32", "34 29/64", "9 7/8", "5 41/64", "17 53/64", "34 27/32", "22 51/64",
         "20 55/64"},
    };
    BinRows plan{};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            plan[r][c] = FullFractionToFloat(rows[r][c]);
    SpecTexts spec = ExampleSpec();
    spec.binHigh = "7";
    BattenStockListing stock = ListOf(BattenStockList, spec, plan);
    EXPECT_EQ(stock.listing.lines, Lines{"7 @ 7 1/8 x 96"});
    // The plan also proves its count: the lower bound it found equals the 7 boards it used.
    EXPECT_TRUE(stock.plan.fewestBoards());
    EXPECT_EQ(stock.plan.boardsBound, 7);
}

TEST(BattenStock, PlanSaysWhichPiecesGoOnWhichBoard) {
    BattenStockPlan plan = PlanBattenStock(BinBattens(Bins({{2, "40"}, {1, "55 7/8"}, {1, "100"}})),
                                           {{96 * 64, std::nullopt}}, Units::Inches);
    ASSERT_EQ(plan.pieces.size(), 4u);
    EXPECT_EQ(plan.pieces[0].tallyRow, 0u);
    // Steps are 64ths of an inch, so 40 plus the 1/8 allowance is 40 x 64 + 8.
    EXPECT_EQ(plan.pieces[0].steps, 40 * 64 + 8);
    EXPECT_EQ(plan.pieces[2].tallyRow, 1u);
    EXPECT_EQ(plan.pieces[2].steps, 56 * 64);
    // The 100 becomes 100 1/8, longer than the only board, so piece 3 is named too long and placed
    // on no board.
    EXPECT_EQ(plan.tooLong, std::vector<size_t>{3});
    // 56 and 40 1/8 make more than 96: the 56 has a board of its own, the 40 1/8s share one.
    ASSERT_EQ(plan.boards.size(), 2u);
    EXPECT_TRUE(plan.fewestBoards());
    std::vector<size_t> onBoards;
    for (const auto& board : plan.boards)
        onBoards.insert(onBoards.end(), board.begin(), board.end());
    std::sort(onBoards.begin(), onBoards.end());
    // Every piece that fits sits on exactly one board, and the too-long piece on none.
    EXPECT_EQ(onBoards, (std::vector<size_t>{0, 1, 2}));
}

// What is wrong with the boards of `plan`, each checked as a layout on its own length: a
// piece on a board and elsewhere, or nowhere, or a board holding more than its length.
Faults BoardFaults(const BattenStockPlan& plan) {
    // Piece lengths are indexed as plan.pieces is, which is the indexing the boards use.
    std::vector<int64_t> lengths;
    for (const BattenPiece& piece : plan.pieces)
        lengths.push_back(piece.steps);
    Layout layout = BoardLayout(plan.boards, lengths, 1);
    Faults faults;
    for (size_t b = 0; b < layout.size(); ++b) {
        // Pieces that are too long or on any other board count as placed elsewhere, so a piece
        // found on this board as well is reported.
        std::vector<size_t> elsewhere = plan.tooLong;
        for (size_t other = 0; other < plan.boards.size(); ++other)
            if (other != b)
                elsewhere.insert(elsewhere.end(), plan.boards[other].begin(),
                                 plan.boards[other].end());
        // Each board is checked as a strip 1 step wide and as long as the offer it was bought
        // from, not the longest offer.
        SheetCutting board{{1, plan.offers.at(plan.offerOf.at(b)).steps}, 0, false};
        for (const std::string& fault :
             LayoutFaults(BoardPieces(lengths), {layout[b]}, board, elsewhere))
            faults.push_back("board " + std::to_string(b + 1) + ": " + fault);
    }
    return faults;
}

// Rows of 120 and of 72, in bins of 24: five wall battens of 120 1/8 with the saw's
// allowance, and seventeen bin battens of 24 1/8. With boards of 8, 10 and 12 feet on sale,
// the wall battens are bought on 12-foot boards (beside each, 23 7/8 holds no bin batten),
// and the bin battens on the cheapest mix: 5 on each of two 12-foot boards, 4 on a 10-foot
// and 3 on an 8-foot board. With 8-foot boards only, the wall battens are named too long.
TEST(BattenStock, BuysEveryPieceOnTheBoardsOnSale) {
    BinRows rows =
        Plan({{24, 24, 24, 24, 24}, {24, 24, 24}, {24, 24, 24}, {24, 24, 24}, {24, 24, 24}});
    const std::vector<Part> parts = Parts(ReadPlan(ExampleSpec(), rows));
    // The 17 bin battens come first in the parts, so the five wall battens are pieces 17 to 21.
    const std::vector<size_t> wallBattens{17, 18, 19, 20, 21};

    const std::vector<BoardOffer> yard{{96 * 64, 820}, {120 * 64, 1090}, {144 * 64, 1340}};
    BattenStockPlan plan = PlanBattenStock(parts, yard, Units::Inches);
    EXPECT_EQ(BoardFaults(plan), Faults{});
    EXPECT_TRUE(plan.tooLong.empty());
    std::vector<int> boards(yard.size(), 0);
    for (size_t b = 0; b < plan.boards.size(); ++b) {
        ++boards[plan.offerOf[b]];
        for (size_t piece : plan.boards[b]) {
            if (plan.pieces[piece].wall) {
                EXPECT_EQ(plan.boards[b], std::vector<size_t>{piece});
                EXPECT_EQ(plan.offerOf[b], 2u);
            }
        }
    }
    // One 8-foot board, one 10-foot and seven 12-foot: five for the wall battens and two for bin
    // battens.
    EXPECT_EQ(boards, (std::vector<int>{1, 1, 7}));
    EXPECT_TRUE(plan.priced);
    // The cost equals the bound, so no cheaper mix of boards exists.
    EXPECT_EQ(plan.cost, 5 * 1340 + 2 * 1340 + 1090 + 820);
    EXPECT_EQ(plan.bound, plan.cost);

    plan = PlanBattenStock(parts, {{96 * 64, std::nullopt}}, Units::Inches);
    EXPECT_EQ(BoardFaults(plan), Faults{});
    EXPECT_EQ(plan.tooLong, wallBattens);
    EXPECT_EQ(plan.boards.size(), 6u);
    EXPECT_FALSE(plan.priced);
    // Unpriced, the cost and bound count boards. Bin battens of 24 1/8 fit 3 to a board of 96 (72
    // 3/8, while 4 would need 96 1/2), and 17 of them need 6 boards.
    EXPECT_EQ(plan.cost, 6);
    EXPECT_EQ(plan.bound, 6);
    EXPECT_TRUE(plan.fewestBoards());
}

// Realistic plans on boards of 8, 10 and 12 feet, priced or not: every piece is on one
// board, within the board's own length, or named too long.
TEST(BattenStock, EveryPlanOnBoardsOfSeveralLengthsPassesTheCheck) {
    std::mt19937 random(23);
    std::vector<BoardOffer> yard{{96 * 64, 820}, {120 * 64, 1090}, {144 * 64, 1340}};
    for (int trial = 0; trial < 40; ++trial) {
        BinRows rows = RandomPlan(random);
        // The 10-foot board is priced on even trials and unpriced on odd ones, so plans that mix
        // priced and unpriced offers are covered.
        yard[1].priceCents = trial % 2 == 0 ? std::optional<int64_t>(1090) : std::nullopt;
        BattenStockPlan plan =
            PlanBattenStock(Parts(ReadPlan(ExampleSpec(), rows)), yard, Units::Inches);
        EXPECT_EQ(BoardFaults(plan), Faults{}) << "trial " << trial;
        for (size_t piece : plan.tooLong)
            EXPECT_GT(plan.pieces[piece].steps, 144 * 64) << "trial " << trial;
        EXPECT_LE(plan.bound, plan.cost) << "trial " << trial;
    }
}

// ---- Sizes between 64ths, and sizes of zero or less ----------------------------------

TEST(CutSizes, AreWrittenAtTheNearest64th) {
    const std::pair<double, const char*> cases[] = {
        {3.5078125, "3 33/64"}, // 3 65/128: halves go up
        {1.0 / 128, "1/64"},
        {3.0 / 128, "1/32"},
        {0.3, "19/64"},
        {12.1, "12 3/32"},
        {12.5, "12 1/2"},
        {96, "96"},
        {0.0079, "1/64"},
        {0.0077, "0"},
        {0, "0"},
        {-1.0 / 128, "0"},
        {-0.5, "-1/2"},
        {-1.5, "-1 1/2"},
        {-2, "-2"},
    };
    for (const auto& [inches, text] : cases)
        EXPECT_EQ(LengthText(Length::NearestTo(inches), Units::Inches), text) << inches;
    // An infinite length cannot be rounded to a count of 64ths and raises a MathError.
    EXPECT_THROW(Length::NearestTo(HUGE_VAL), MathError);
}

TEST(CutListSizes, HalvesOfOdd64thsRoundUp) {
    SpecTexts spec = ExampleSpec();
    spec.binHigh = "7 1/64";
    // The front is half of 7 1/64, which is 3 65/128. Being exactly half a 64th, it rounds up to 3
    // 33/64.
    EXPECT_EQ(ListOf(FrontsList, spec, Bins({{1, "10"}})).lines, Lines{"1 @ 3 33/64 x 10"});
}

TEST(CutListSizes, ImpossibleSizesAreMarkedAndNamed) {
    BinRows rows = Bins({{1, "1"}, {2, "1 1/2"}, {1, "20"}});
    SpecTexts spec = ExampleSpec();
    spec.binThk = "3/4";

    CutListing backs = ListOf(BacksList, spec, rows);
    // With a thickness of 3/4 each back loses 1 1/2. So 1 1/2 gives 0, 1 gives -1/2 and 20 gives
    // 18 1/2.
    EXPECT_EQ(backs.lines, (Lines{"2 @ 6 x 0", "1 @ 6 x -1/2", "1 @ 6 x 18 1/2"}));
    EXPECT_TRUE(backs.impossible);
    CutListing bases = ListOf(BasesList, spec, rows);
    EXPECT_EQ(bases.lines[1], "1 @ 6 1/2 x -1/2");
    EXPECT_TRUE(bases.impossible);
    CutListing dividers = ListOf(DividersList, spec, rows);
    // For the bin 1 wide: height 6 - 3/4 - 1/8 = 5 1/8, and width 1 - 1 1/2 + 1/2 = 0.
    EXPECT_EQ(dividers.lines[1], "1 @ 5 1/8 x 0");
    EXPECT_TRUE(dividers.impossible);
    CutListing sides = ListOf(SidesList, spec, rows);
    CutListing fronts = ListOf(FrontsList, spec, rows);
    EXPECT_FALSE(sides.impossible);
    EXPECT_FALSE(fronts.impossible);

    EXPECT_EQ(ImpossibleSizesMessage({sides, fronts, backs, bases, dividers}),
              "Some sizes are zero or less, check the bin sizes and the material thicknesses: "
              "Back, Base, Dividers");
}

TEST(CutListSizes, ImpossibleSizesOfEveryList) {
    BinRows rows = Bins({{1, "10"}});
    SpecTexts spec = ExampleSpec();
    spec.binDeep = "1/2";
    CutListing sides = ListOf(SidesList, spec, rows);
    EXPECT_EQ(sides.lines, Lines{"2 @ 6 x 0"});
    EXPECT_TRUE(sides.impossible);

    spec.binHigh = "-1";
    EXPECT_EQ(ListOf(FrontsList, spec, rows).lines, Lines{"1 @ -1/2 x 10"});
    EXPECT_TRUE(ListOf(FrontsList, spec, rows).impossible);
    // The stock board width is the height plus 1/8, so -1 + 1/8 = -7/8.
    EXPECT_EQ(ListOf(BattenStockList, spec, rows).listing.lines, Lines{"1 @ -7/8 x 96"});
    EXPECT_TRUE(ListOf(BattenStockList, spec, rows).listing.impossible);

    spec.storedBinHigh = "1";
    CutListing wall = ListOf(WallBattensList, spec, Plan({{10}}));
    // A stored height of 1 less the inch taken off leaves a wall batten width of 0, which is
    // enough to mark the list impossible.
    EXPECT_EQ(wall.lines, Lines{"1 @ 0 x 10"});
    EXPECT_TRUE(wall.impossible);

    spec.batThk = "-1 1/4"; // read as -1 + 1/4
    // The bin batten width is the thickness plus 1. Here that is -3/4 + 1 = 1/4, and below -2 + 1
    // = -1.
    EXPECT_EQ(ListOf(BinBattensList, spec, rows).lines, Lines{"1 @ 1/4 x 10"});
    spec.batThk = "-2";
    EXPECT_EQ(ListOf(BinBattensList, spec, rows).lines, Lines{"1 @ -1 x 10"});
    EXPECT_TRUE(ListOf(BinBattensList, spec, rows).impossible);

    EXPECT_EQ(ImpossibleSizesMessage({sides, wall}),
              "Some sizes are zero or less, check the bin sizes and the material thicknesses: "
              "Sides, Batten (Wall)");
}
