/*
 * Checks the texts for stock to buy and cost proofs, and how AddCosts totals the priced materials.
 * A proof says "lowest" or "fewest possible" when the cost equals its bound, and otherwise quotes
 * the bound.
 */
#include "u_stock_cost.h"

#include <gtest/gtest.h>

namespace {

// Writes cents as dollars, padding a one-digit remainder: 7 gives "$0.07" and 4150 gives "$41.50".
std::string Dollars(int64_t cents) {
    std::string hundredths = std::to_string(cents % 100);
    return "$" + std::to_string(cents / 100) + "." + (hundredths.size() < 2 ? "0" : "") +
           hundredths;
}

MaterialCost TwoSheetSizes(int64_t cost, int64_t bound) {
    // Two 48 x 96 sheets at 1600 and one 24 x 48 at 950 come to 4150 cents. The callers pass
    // either that amount or 8640 as the cost.
    return {{cost, bound}, "sheet", {{"48 x 96", 2, 1600}, {"24 x 48", 1, 950}}, true};
}

} // namespace

TEST(StockCost, TellsTheCostAndWhetherNothingCheaperWillDo) {
    EXPECT_EQ(StockToBuyText({"48 x 96", 2, 1600}, "sheet", Dollars),
              "2 sheets of 48 x 96 @ $16.00: $32.00");
    EXPECT_EQ(StockToBuyText({"6 1/8 x 120", 1, std::nullopt}, "board", Dollars),
              "1 board of 6 1/8 x 120");
    EXPECT_EQ(StockSizesText(TwoSheetSizes(4150, 4150)),
              "2 sheets of 48 x 96 and 1 sheet of 24 x 48");
    EXPECT_EQ(CostProofText(TwoSheetSizes(8640, 8640), Dollars), "$86.40, the lowest possible");
    EXPECT_EQ(CostProofText(TwoSheetSizes(8640, 7800), Dollars),
              "$86.40, the cheapest found (no plan can cost less than $78.00)");
    // Without prices, the cost and bound count boards: 3 found against a bound of 2.
    MaterialCost unpriced{{3, 2}, "board", {{"6 1/8 x 96", 3, std::nullopt}}, false};
    EXPECT_EQ(CostProofText(unpriced, Dollars),
              "3 boards, the fewest found (no plan can use fewer than 2 boards)");
    // With the bound equal to the count, the proof claims the fewest possible.
    unpriced.bound = 3;
    EXPECT_EQ(CostProofText(unpriced, Dollars), "3 boards, the fewest possible");
}

// The total adds the cost of every line with a price, and says when some line has none.
TEST(StockCost, TheTotalAddsEveryPricedLine) {
    MaterialCost sheets = TwoSheetSizes(4150, 4150);
    MaterialCost boards{
        {2730, 2730}, "board", {{"6 1/8 x 96", 2, 820}, {"6 1/8 x 120", 1, 1090}}, true};
    // The boards cost 2 × 820 + 1090 = 2730, and adding the 4150 for the sheets gives $68.80.
    TotalCost total = AddCosts({&sheets, &boards});
    EXPECT_EQ(total.cents, 4150 + 2730);
    EXPECT_EQ(TotalCostText(total, Dollars), "Total cost: $68.80");
    MaterialCost unpriced{{3, 3}, "board", {{"6 1/8 x 96", 3, std::nullopt}}, false};
    EXPECT_EQ(TotalCostText(AddCosts({&sheets, &unpriced}), Dollars),
              "Total cost: $41.50 (stock without a price not counted)");
    // A total with no priced line yields no text at all.
    EXPECT_EQ(TotalCostText(AddCosts({&unpriced}), Dollars), "");
}
