/*
 * Turns the stock bought for each material into the text the lists show. It writes counts with a
 * plural unit, and prices and costs through the caller's MoneyText. It also says whether the cost
 * or the count is proven least, and totals the priced lines across materials. AddCosts sets two
 * flags, any and complete, that TotalCostText uses to choose between no text, a plain total and a
 * total with a caveat.
 */
#include "u_stock_cost.h"

namespace {

// "1 sheet", "2 sheets".
std::string Count(int64_t count, const std::string& unit) {
    // Only a count of exactly 1 drops the "s", so 0 gives "0 sheets".
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

} // namespace

std::string StockToBuyText(const StockToBuy& stock, const std::string& unit,
                           const MoneyText& money) {
    std::string text = Count(stock.count, unit) + " of " + stock.size;
    if (std::optional<int64_t> cost = stock.costCents())
        text += " @ " + money(*stock.priceCents) + ": " + money(*cost);
    return text;
}

std::string StockSizesText(const MaterialCost& cost) {
    std::string text;
    for (size_t i = 0; i < cost.stock.size(); ++i)
        text += (i == 0                       ? ""
                 : i + 1 == cost.stock.size() ? " and "
                                              : ", ") +
                Count(cost.stock[i].count, cost.unit) + " of " + cost.stock[i].size;
    // With no stock lines this is "0 sheets" (or "0 boards"), not an empty text.
    return text.empty() ? Count(0, cost.unit) : text;
}

std::string CostProofText(const MaterialCost& cost, const MoneyText& money) {
    if (cost.priced)
        return cost.proven()
                   ? money(cost.cost) + ", the lowest possible"
                   : money(cost.cost) + ", the cheapest found (no plan can cost less than " +
                         money(cost.bound) + ")";
    return cost.proven()
               ? Count(cost.cost, cost.unit) + ", the fewest possible"
               : Count(cost.cost, cost.unit) + ", the fewest found (no plan can use fewer than " +
                     Count(cost.bound, cost.unit) + ")";
}

TotalCost AddCosts(const std::vector<const MaterialCost*>& materials) {
    TotalCost total;
    for (const MaterialCost* material : materials)
        for (const StockToBuy& stock : material->stock) {
            std::optional<int64_t> cost = stock.costCents();
            total.cents += cost.value_or(0);
            total.any = total.any || cost.has_value();
            // complete starts true and stays true only while every line has a price, so with no
            // lines at all it is true while any stays false.
            total.complete = total.complete && cost.has_value();
        }
    return total;
}

std::string TotalCostText(const TotalCost& total, const MoneyText& money) {
    if (!total.any)
        return "";
    return "Total cost: " + money(total.cents) +
           (total.complete ? "" : " (stock without a price not counted)");
}
