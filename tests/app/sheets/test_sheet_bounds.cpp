#include "sheet_brute_force.h"
#include "u_sheet_bounds.h"

#include <gtest/gtest.h>

#include <random>

// Pieces that leave waste no other piece fills: the bound counts the sheets they need where
// their area alone would allow fewer.
TEST(FewestByMeasures, SeesTheWasteThatNoPieceFills) {
    struct Case {
        const char* what;
        std::vector<SheetSize> pieces;
        SheetCutting cutting;
        int64_t fewest;
    };
    const Case cases[] = {
        {"five wider than half the sheet",
         std::vector<SheetSize>(5, {6, 3}),
         {{10, 10}, 0, false},
         2},
        {"the same turned", std::vector<SheetSize>(5, {6, 3}), {{10, 10}, 0, true}, 2},
        {"four that tile the sheet less a strip",
         std::vector<SheetSize>(4, {4, 4}),
         {{9, 9}, 0, true},
         1},
        {"five squares that the strip does not hold",
         std::vector<SheetSize>(5, {4, 4}),
         {{9, 9}, 0, true},
         2},
        {"kerfs between them", std::vector<SheetSize>(4, {4, 4}), {{9, 9}, 1, true}, 1},
        {"kerfs that leave room for three",
         std::vector<SheetSize>(4, {4, 4}),
         {{8, 9}, 1, true},
         2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FewestByMeasures(c.pieces, c.cutting), c.fewest) << c.what;
}

// A few pieces of random sizes, many of them alike on one side as the parts of bins are,
// on a random sheet: the bound is never above the fewest sheets found by trying every way.
TEST(FewestByMeasures, NeverAboveTheFewestSheets) {
    std::mt19937 random(35);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int raised = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const SheetCutting cutting{{draw(20, 60), draw(20, 100)}, draw(0, 2), draw(0, 1) == 0};
        const int64_t shared = draw(5, 30);
        std::vector<SheetSize> pieces;
        for (int64_t p = draw(2, 6); p > 0; --p)
            pieces.push_back({draw(0, 2) > 0 ? shared : draw(5, 30), draw(5, 60)});
        const std::vector<SheetOffer> offers{{cutting.sheet, std::nullopt}};
        std::vector<SheetSize> fitting;
        for (const SheetSize& piece : pieces)
            if (CheapestByTrying({piece}, offers, cutting, true) == 1)
                fitting.push_back(piece);
        const int64_t fewest = CheapestByTrying(fitting, offers, cutting, true);
        const int64_t bound = FewestByMeasures(pieces, cutting);
        EXPECT_LE(bound, fewest) << "trial " << trial;
        int64_t area = 0;
        for (const SheetSize& piece : fitting)
            area += (piece.width + cutting.kerf) * (piece.length + cutting.kerf);
        const int64_t sheetArea =
            (cutting.sheet.width + cutting.kerf) * (cutting.sheet.length + cutting.kerf);
        raised += bound > (area + sheetArea - 1) / sheetArea ? 1 : 0;
    }
    // The bound is not the area bound in disguise.
    EXPECT_GE(raised, 40);
}
