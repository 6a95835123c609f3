#include "cutlist_example.h"
#include "metric_example.h"
#include "u_allowances.h"
#include "u_cutlist_calc.h"
#include "u_length.h"
#include "u_length_text.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
constexpr Units MM = Units::Millimetres;

// Bins 150 high and 200 deep of 12 mm plywood, dividers of 6 mm hardboard, battens of
// 18 mm pine, as the fields show them in millimetres.
SpecTexts MetricSpec() {
    SpecTexts spec;
    spec.units = MM;
    spec.binHigh = "150 mm";
    spec.binDeep = "200 mm";
    spec.binThk = "12 mm";
    spec.binMat = "plywood";
    spec.divMat = "hardboard";
    spec.divThk = "6 mm";
    spec.batMat = "pine";
    spec.batThk = "18 mm";
    spec.storedBinHigh = "150 mm";
    return spec;
}

// A plan of `count` bins of each width in millimetres, filling the rows' places in turn.
BinRows Bins(const std::vector<std::pair<int, double>>& widths) {
    BinRows rows{};
    size_t place = 0;
    for (const auto& [count, width] : widths)
        for (int bin = 0; bin < count; ++bin, ++place)
            rows.at(place / COM_PLACES).at(place % COM_PLACES) = Mm(width);
    return rows;
}

// A list of a plan in millimetres.
template <typename List> auto ListOf(List list, const SpecTexts& spec, const BinRows& rows) {
    return list(ReadPlan(spec, rows), MM);
}

std::vector<int64_t> PieceLengths(const BattenStockPlan& plan) {
    std::vector<int64_t> lengths;
    for (const BattenPiece& piece : plan.pieces)
        lengths.push_back(piece.steps);
    return lengths;
}

} // namespace

// Worked by hand with the metric allowances (kerf 3, divider play 13, batten inset 25,
// board 2440); H 150, D 200, t 12, bins 2 x 300 and 1 x 450:
//   sides   6 = 2 x 3 bins            H x (D - t)          = 150 x 188
//   fronts  H x 0.5                   = 75, by the width
//   backs   H x (w - 2t)              = 150 x 276, 150 x 426
//   bases   (D - 2t) x (w - 2t)       = 176 x 276, 176 x 426
//   divider (H - t - 3) x (w - 2t + 13) = 135 x 289, 135 x 439
//   batten stock: pieces 303, 303, 453 = 1059 on one 2440 board, H + 3 = 153 wide
//   wall battens: 1 row, (H - 25) x 1050 = 125 x 1050
//   bin battens:  (18 + 25) = 43, by the width
TEST(MetricCutList, APlanWorkedByHand) {
    BinRows rows = MetricRows();
    std::vector<TallyRow> tally = BinsTally(rows, MM);
    ASSERT_EQ(tally.size(), 2u);
    EXPECT_EQ(tally[0].count, 2);
    EXPECT_EQ(tally[0].width, "300");
    EXPECT_EQ(tally[1].count, 1);
    EXPECT_EQ(tally[1].width, "450");
    SpecTexts spec = MetricSpec();

    CutListing sides = ListOf(SidesList, spec, rows);
    EXPECT_EQ(sides.caption, "Sides: \r\n12 mm plywood");
    EXPECT_EQ(sides.lines, Lines{"6 @ 150 x 188"});
    EXPECT_EQ(ListOf(FrontsList, spec, rows).lines, (Lines{"2 @ 75 x 300", "1 @ 75 x 450"}));
    EXPECT_EQ(ListOf(BacksList, spec, rows).lines, (Lines{"2 @ 150 x 276", "1 @ 150 x 426"}));
    EXPECT_EQ(ListOf(BasesList, spec, rows).lines, (Lines{"2 @ 176 x 276", "1 @ 176 x 426"}));
    CutListing dividers = ListOf(DividersList, spec, rows);
    EXPECT_EQ(dividers.caption, "Dividers: \r\n6 mm hardboard");
    EXPECT_EQ(dividers.lines, (Lines{"2 @ 135 x 289", "1 @ 135 x 439"}));

    BattenStockListing stock = ListOf(BattenStockList, spec, rows);
    EXPECT_EQ(stock.listing.caption, "Batten Stock:\r\n18 mm pine");
    EXPECT_EQ(stock.listing.lines, Lines{"1 @ 153 x 2440"});
    EXPECT_EQ(PieceLengths(stock.plan), (std::vector<int64_t>{3030, 3030, 4530}));
    EXPECT_EQ(ListOf(WallBattensList, spec, rows).lines, Lines{"1 @ 125 x 1050"});
    EXPECT_EQ(ListOf(BinBattensList, spec, rows).lines, (Lines{"2 @ 43 x 300", "1 @ 43 x 450"}));
    EXPECT_EQ(ImpossibleSizesMessage({sides, dividers, stock.listing}), "");
}

// Halves of 0.1 mm go upward; sizes of zero or less mark their list; a batten board's
// worth of pieces and more are named.
TEST(MetricCutList, TenthsHalvesAndImpossibleSizes) {
    BinRows rows = Bins({{1, 300}});
    SpecTexts spec = MetricSpec();
    spec.binHigh = "150.1 mm"; // fronts 75.05
    spec.storedBinHigh = "150.1 mm";
    EXPECT_EQ(ListOf(FrontsList, spec, rows).lines, Lines{"1 @ 75.1 x 300"});
    EXPECT_EQ(ListOf(SidesList, spec, rows).lines, Lines{"2 @ 150.1 x 188"});

    spec.binThk = "120 mm"; // bases 200 - 240 deep
    CutListing bases = ListOf(BasesList, spec, rows);
    EXPECT_EQ(bases.lines, Lines{"1 @ -40 x 60"});
    EXPECT_TRUE(bases.impossible);
    EXPECT_EQ(ImpossibleSizesMessage({bases}),
              "Some sizes are zero or less, check the bin sizes and the material thicknesses: "
              "Base");

    EXPECT_EQ(ListOf(BattenStockList, MetricSpec(), Bins({{1, 2437}, {1, 2437.1}})).listing.lines,
              Lines{"1 @ 153 x 2440 + 1 piece longer than 2440"});
}

// The tally in millimetres is ordered by width, not by its text, and each width is as
// typed; a width of an inch plan shows at its nearest 0.1 mm.
TEST(MetricCutList, TallyByWidth) {
    BinRows rows = Plan({{Mm(1000), Mm(95.5), Mm(300)}, {Mm(95.5), Mm(20), 4.5f}});
    std::vector<TallyRow> tally = BinsTally(rows, MM);
    const std::vector<std::pair<int, std::string>> expected{
        {1, "20"}, {2, "95.5"}, {1, "114.3"}, {1, "300"}, {1, "1000"}};
    ASSERT_EQ(tally.size(), expected.size());
    for (size_t i = 0; i < tally.size(); ++i) {
        EXPECT_EQ(tally[i].count, expected[i].first) << i;
        EXPECT_EQ(tally[i].width, expected[i].second) << i;
    }
}

// Pieces are the width + 3 mm in tenths of a millimetre; the wall batten, a sum of
// single-precision widths, is as long as the Cut List writes it + 3 mm. The default board
// is 2440 mm.
TEST(MetricCutList, BattenPiecesInTenthsOfAMillimetre) {
    const std::vector<BoardOffer> board{{AllowancesOf(MM).board.InSteps(MM), std::nullopt}};
    auto pieces = [&](const BinRows& rows) {
        return PieceLengths(PlanBattenStock(Parts(ReadPlan(MetricSpec(), rows)), board, MM));
    };
    BattenStockPlan plan =
        PlanBattenStock(Parts(ReadPlan(MetricSpec(), Bins({{2, 300}, {1, 450.5}}))), board, MM);
    EXPECT_EQ(PieceLengths(plan), (std::vector<int64_t>{3030, 3030, 4535, 10535}));
    EXPECT_EQ(plan.boards.size(), 1u);
    EXPECT_TRUE(plan.tooLong.empty());

    // The sum of the three widths as the record holds them is 1050 mm to well within a step.
    EXPECT_EQ(pieces(MetricRows()), (std::vector<int64_t>{3030, 3030, 4530, 10530}));
    // A bin 1050.04 mm wide is listed at 1050, and its wall batten is cut as listed.
    BinRows wide = Plan({{static_cast<float>(1050.04 / 25.4)}});
    EXPECT_EQ(ListOf(WallBattensList, MetricSpec(), wide).lines, Lines{"1 @ 125 x 1050"});
    EXPECT_EQ(pieces(wide), (std::vector<int64_t>{10530, 10530}));
}
