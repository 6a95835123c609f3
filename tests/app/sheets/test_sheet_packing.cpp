#include "buying_example.h"
#include "u_sheet_cuts.h"
#include "u_sheet_packing.h"
#include "u_stock_check.h"

#include <gtest/gtest.h>

// Seventeen pieces of 11 7/8 x 23 7/8: sixteen fill a sheet with kerfs between them, so
// the area says two sheets, and two it is.
TEST(PackSheets, TheAreaBoundProvesTheCount) {
    std::vector<SheetSize> pieces(17, SheetSize{11 * 64 + 56, 23 * 64 + 56});
    SheetPacking packing = PackSheets(pieces, kPlywood);
    EXPECT_EQ(packing.areaBound, 2);
    EXPECT_EQ(packing.sheets.size(), 2u);
    EXPECT_TRUE(packing.proven());
    EXPECT_EQ(LayoutFaults(pieces, packing.sheets, kPlywood), Faults{});
}

TEST(PackSheets, PiecesThatCannotShareASheetRaiseTheBound) {
    // Three pieces larger than half the sheet both ways (and too wide to turn): the area
    // says one sheet, but each needs its own.
    std::vector<SheetSize> pieces(3, SheetSize{25 * 64, 49 * 64});
    SheetPacking packing = PackSheets(pieces, kPlywood);
    EXPECT_EQ(packing.areaBound, 1);
    EXPECT_EQ(packing.bound, 3);
    EXPECT_TRUE(packing.proven());
}

// Four pieces of 23 3/4 x 47 3/4 fill a sheet with kerfs between them and a trim of 1/8
// along its edges; a trim of 1/4 leaves room for only one of them on each sheet.
TEST(PackSheets, LaysPiecesInsideTheTrimmedEdges) {
    const std::vector<SheetSize> pieces(4, SheetSize{23 * 64 + 48, 47 * 64 + 48});
    struct Case {
        int64_t edgeTrim;
        size_t sheets;
    };
    for (const Case& c : {Case{0, 1}, Case{8, 1}, Case{16, 4}}) {
        SheetCutting cutting = kPlywood;
        cutting.edgeTrim = c.edgeTrim;
        for (const SheetPacking& packing :
             {PackSheets(pieces, cutting), PackSheetsOnShelves(pieces, cutting)}) {
            EXPECT_EQ(packing.sheets.size(), c.sheets) << c.edgeTrim;
            EXPECT_EQ(packing.bound, static_cast<int64_t>(c.sheets)) << c.edgeTrim;
            EXPECT_EQ(LayoutFaults(pieces, packing.sheets, cutting), Faults{}) << c.edgeTrim;
        }
    }
}

TEST(PackSheets, TurnsPiecesOnlyWhenAllowed) {
    std::vector<SheetSize> pieces{{90 * 64, 20 * 64}, {10 * 64, 10 * 64}};
    SheetCutting fixed = kPlywood;
    fixed.mayRotate = false;
    SheetPacking packing = PackSheets(pieces, fixed);
    EXPECT_EQ(packing.tooLarge, std::vector<size_t>{0});
    EXPECT_EQ(LayoutFaults(pieces, packing.sheets, fixed, packing.tooLarge), Faults{});
    EXPECT_EQ(PackSheets(pieces, kPlywood).sheets.size(), 1u);
}

TEST(PackSheets, NeverUsesMoreSheetsThanShelves) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 40; ++trial) {
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), kPlywood);
        for (const MaterialSheets& group : list.sheetGoods)
            EXPECT_LE(group.packing.sheets.size(),
                      PackSheetsOnShelves(Sizes(group), kPlywood).sheets.size());
    }
}

// Of the layouts on the fewest sheets the one with the fewest settings at the saw is kept:
// never more settings (and then never more cuts) than the shelf packing's on as many
// sheets, and never more sheets.
TEST(PackSheets, NeverMoreSettingsThanShelvesOnAsManySheets) {
    std::mt19937 random(5);
    SheetCutting cutting = kPlywood;
    cutting.ripCapacity = 24 * 64;
    auto work = [&](const std::vector<std::vector<PlacedPiece>>& sheets) {
        std::pair<int64_t, int64_t> total{0, 0};
        for (const std::vector<PlacedPiece>& sheet : sheets) {
            SheetCuts cuts = SheetCutSequence(cutting.sheet, sheet, cutting);
            total.first += cuts.settings;
            total.second += cuts.cuts;
        }
        return total;
    };
    int fewer = 0;
    for (int trial = 0; trial < 30; ++trial) {
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), cutting);
        for (const MaterialSheets& group : list.sheetGoods) {
            SheetPacking best = PackSheets(Sizes(group), cutting);
            SheetPacking shelves = PackSheetsOnShelves(Sizes(group), cutting);
            ASSERT_LE(best.sheets.size(), shelves.sheets.size());
            EXPECT_EQ(LayoutFaults(Sizes(group), best.sheets, cutting), Faults{});
            if (best.sheets.size() == shelves.sheets.size()) {
                EXPECT_LE(work(best.sheets), work(shelves.sheets)) << "trial " << trial;
                fewer += work(best.sheets) < work(shelves.sheets) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(fewer, 0); // the plans are ones where the choice matters
}
