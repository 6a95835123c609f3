#pragma once

#include "u_answer.h"
#include "u_length.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the stock of one material costs: how many pieces of each size on sale to buy, at
// what price, and the lowest cost that no plan can beat.

// Money as the reader expects to see it: the window and the page in the locale's currency
// format, a spreadsheet as a plain number.
using MoneyText = std::function<std::string(int64_t cents)>;

// Pieces of stock of one size to buy.
struct StockToBuy {
    std::string size; // "48 x 96", "6 1/8 x 120"
    int64_t count = 0;
    std::optional<int64_t> priceCents; // of one piece
    Length across, along;              // the size
    std::optional<int64_t> costCents() const {
        return priceCents ? std::optional<int64_t>(*priceCents * count) : std::nullopt;
    }
};

// The cost, bound and status of the plan the stock is bought for.
struct MaterialCost : Answer {
    std::string unit; // "sheet" or "board"
    std::vector<StockToBuy> stock;
    // With every size priced the plan costs least, and cost and bound are cents; else
    // it needs the fewest pieces of stock, and they count pieces.
    bool priced = false;
    std::vector<StockToBuy> fromStock; // the stock on hand used, of each size, without prices
};

// "2 sheets of 48 x 96 @ $16.00: $32.00", or "2 sheets of 48 x 96" without a price.
std::string StockToBuyText(const StockToBuy& stock, const std::string& unit,
                           const MoneyText& money);

// "2 sheets of 48 x 96 and 1 sheet of 24 x 48".
std::string StockSizesText(const MaterialCost& cost);

// The stock on hand used: "From your stock: 1 sheet of 30 x 60 and 2 sheets of 24 x 48";
// "" when none is.
std::string FromStockText(const MaterialCost& cost);

// Whether nothing cheaper will do: "$86.40, the lowest possible" or "$86.40, the cheapest
// found (no plan can cost less than $78.00)", the second amount being the least that any plan
// could cost; without prices "3 sheets, the fewest possible" or "3 sheets, the fewest found
// (no plan can use fewer than 2 sheets)".
std::string CostProofText(const MaterialCost& cost, const MoneyText& money);

// The cost of every line with a price, and whether every line has one.
struct TotalCost {
    int64_t cents = 0;
    bool complete = true;
    bool any = false; // some line has a price
};
TotalCost AddCosts(const std::vector<const MaterialCost*>& materials);

// "Total cost: $120.10", with "(stock without a price not counted)" when some has none;
// empty when no stock has a price.
std::string TotalCostText(const TotalCost& total, const MoneyText& money);
