#include "buying_example.h"
#include "u_length_text.h"
#include "u_sheet_strips.h"
#include "u_stock_check.h"
#include "u_stock_settings.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr int64_t kInch = 64;

const SheetSize kQuarterSheet{24 * kInch, 48 * kInch};

std::vector<SheetSize> SheetSizes(const SheetsOfSizes& layout,
                                  const std::vector<SheetSize>& sizes) {
    std::vector<SheetSize> bought;
    for (size_t size : layout.sizeOf)
        bought.push_back(sizes.at(size));
    return bought;
}

// What is wrong with a layout on `counts[i]` sheets of each of `sizes`: the faults of its
// pieces on sheets of their own sizes, and more sheets of a size than it was given.
Faults StripFaults(const std::vector<SheetSize>& pieces, const std::vector<SheetSize>& sizes,
                   const std::vector<int64_t>& counts, const SheetCutting& cutting,
                   const SheetsOfSizes& layout) {
    Faults faults = LayoutFaults(pieces, layout.sheets, SheetSizes(layout, sizes), cutting);
    for (size_t size = 0; size < sizes.size(); ++size)
        if (std::count(layout.sizeOf.begin(), layout.sizeOf.end(), size) > counts[size])
            faults.push_back("more sheets of size " + std::to_string(size) + " than given");
    return faults;
}

int64_t AreaWithKerf(const SheetSize& size, int64_t kerf) {
    return (size.width + kerf) * (size.length + kerf);
}

} // namespace

// Five pieces on a quarter sheet: a strip across its end holds the 22" piece turned, and
// two strips along the rest hold the others end to end. The guillotine packer, in every
// order and way of splitting it tries, finds no room for them on one quarter.
TEST(PackInStrips, CutsStripsWhereTheGuillotinePackerFindsNoLayout) {
    const std::vector<SheetSize> pieces{{10 * kInch, 22 * kInch},
                                        {12 * kInch, 19 * kInch},
                                        {10 * kInch, 14 * kInch},
                                        {10 * kInch, 4 * kInch},
                                        {10 * kInch, 37 * kInch}};
    const std::vector<SheetSize> sizes{kQuarterSheet};
    EXPECT_FALSE(PackOnSizes(pieces, sizes, {1}, {}, kPlywood, 16));
    std::optional<SheetsOfSizes> layout = PackInStrips(pieces, sizes, {1}, kPlywood);
    ASSERT_TRUE(layout);
    EXPECT_EQ(StripFaults(pieces, sizes, {1}, kPlywood, *layout), Faults{});
}

// Pieces that a full sheet and a quarter sheet hold only when the quarter is laid out first:
// laid out first, the full sheet covers the most area it can and leaves over pieces that the
// quarter cannot take. Trying as usual finds no layout; trying to prove finds one.
TEST(PackInStrips, ToProveLaysTheSmallerSheetFirstWhenTheLargerFirstLeavesPiecesOver) {
    std::vector<SheetSize> pieces;
    for (auto [width, length, count] :
         {std::tuple{23, 26, 4}, std::tuple{4, 22, 5}, std::tuple{5, 31, 2}, std::tuple{24, 42, 2}})
        pieces.insert(pieces.end(), count, {width * kInch, length * kInch});
    const std::vector<SheetSize> sizes{kPlywood.sheet, kQuarterSheet};
    EXPECT_FALSE(PackInStrips(pieces, sizes, {1, 1}, kPlywood));
    std::optional<SheetsOfSizes> layout =
        PackInStrips(pieces, sizes, {1, 1}, kPlywood, {}, StripEffort::ToProve);
    ASSERT_TRUE(layout);
    EXPECT_EQ(StripFaults(pieces, sizes, {1, 1}, kPlywood, *layout), Faults{});
}

// The sheet goods of realistic plans, on the full sheets that their area asks for and a
// quarter sheet, with and without turning and an edge trim: every layout is sound on its
// sheets, and the strips find one for nearly all of them. In millimetres the same plans
// have widths in odd tenths, so fine that the strips are chosen in coarser units.
void CheckRealisticPlans(Units units) {
    const bool inches = units == Units::Inches;
    SpecTexts spec = ExampleSpec();
    for (std::string* text : {&spec.binHigh, &spec.binDeep, &spec.binThk, &spec.divThk,
                              &spec.batThk, &spec.storedBinHigh})
        *text = MeasurementShown(*text, units);
    spec.units = units;
    const SheetCutting sheet =
        inches ? kPlywood : CuttingOf(DefaultStockSettings(units), units); // 1220 x 2440
    const SheetSize fullSheet = sheet.sheet;
    const SheetSize quarterSheet{fullSheet.width / 2, fullSheet.length / 2};
    std::mt19937 random(17);
    int tried = 0, laid = 0;
    for (int trial = 0; trial < 30; ++trial) {
        SheetCutting cutting = sheet;
        cutting.mayRotate = trial % 2 == 0;
        cutting.edgeTrim = trial % 3 == 0 ? 0 : 2 * sheet.kerf;
        const std::vector<SheetSize> sizes{fullSheet, quarterSheet};
        const int64_t fullArea =
            AreaWithKerf(UsablePart(fullSheet, cutting.edgeTrim), cutting.kerf);
        BuyingList list = MakeBuyingList(spec, RandomPlan(random), sheet);
        for (const MaterialSheets& group : list.sheetGoods) {
            const std::vector<SheetSize> pieces = Sizes(group);
            int64_t area = 0;
            for (const SheetSize& piece : pieces)
                area += AreaWithKerf(piece, cutting.kerf);
            const std::vector<int64_t> counts{(area + fullArea - 1) / fullArea, 1};
            std::optional<SheetsOfSizes> layout = PackInStrips(pieces, sizes, counts, cutting);
            ++tried;
            if (!layout)
                continue;
            ++laid;
            EXPECT_EQ(StripFaults(pieces, sizes, counts, cutting, *layout), Faults{})
                << "trial " << trial << " " << group.material;
        }
    }
    EXPECT_GE(laid, tried * 9 / 10);
}

TEST(PackInStrips, EveryLayoutOfRealisticPlansIsSound) {
    CheckRealisticPlans(Units::Inches);
}

TEST(PackInStrips, EveryLayoutOfRealisticPlansInMillimetresIsSound) {
    CheckRealisticPlans(Units::Millimetres);
}

// Pieces of random sizes on a few random sheets, with a kerf or none, turned or not, some
// too large for every sheet: every layout found is sound and holds every piece, and none is
// found when the pieces take more area than the sheets.
TEST(PackInStrips, LayoutsOfRandomPiecesAreSoundOrNone) {
    std::mt19937 random(29);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int laid = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const SheetCutting cutting{{}, draw(0, 2), draw(0, 2) > 0, draw(0, 2) == 0 ? 1 : 0};
        std::vector<SheetSize> sizes;
        std::vector<int64_t> counts;
        int64_t room = 0;
        for (int64_t s = draw(1, 3); s > 0; --s) {
            sizes.push_back({draw(10, 60), draw(10, 100)});
            counts.push_back(draw(0, 3));
            room += counts.back() *
                    AreaWithKerf(UsablePart(sizes.back(), cutting.edgeTrim), cutting.kerf);
        }
        std::vector<SheetSize> pieces;
        int64_t area = 0;
        for (int64_t p = draw(1, 25); p > 0; --p) {
            pieces.push_back({draw(1, 30), draw(1, 50)});
            area += AreaWithKerf(pieces.back(), cutting.kerf);
        }
        std::optional<SheetsOfSizes> layout = PackInStrips(pieces, sizes, counts, cutting);
        if (area > room) {
            EXPECT_FALSE(layout) << "trial " << trial;
        }
        if (!layout)
            continue;
        ++laid;
        EXPECT_EQ(StripFaults(pieces, sizes, counts, cutting, *layout), Faults{})
            << "trial " << trial;
    }
    EXPECT_GT(laid, 50);
}
