#include "u_cutlist_simplex.h"

#include "u_cutlist_pricing.h"

namespace {

// How many pivots the prices follow by updates before they are worked out afresh.
constexpr int PIVOTS_PER_FRESH_PRICES = 50;

} // namespace

PatternProgramme::PatternProgramme(const std::vector<int64_t>& lengths,
                                   const std::vector<int>& counts, int64_t board)
    : inverse_(lengths.size(), std::vector<double>(lengths.size(), 0)), basis_(lengths.size()),
      values_(lengths.size()) {
    // To start, each piece on boards of its own length only.
    for (size_t i = 0; i < lengths.size(); ++i) {
        std::vector<int> pieces(lengths.size(), 0);
        pieces[i] = static_cast<int>(MostOnABoard(lengths[i], counts[i], board));
        columns_.push_back({std::vector<double>(pieces.begin(), pieces.end()), 1, pieces});
        basis_[i] = i;
        inverse_[i][i] = 1.0 / pieces[i];
        values_[i] = counts[i] * inverse_[i][i];
    }
    prices_ = PricesOfBasis();
}

bool PatternProgramme::OrderPrices(const std::vector<double>& prices) {
    size_t last = prices.size() - 1;
    size_t worst = last;
    double most = -prices[last];
    for (size_t i = 0; i < last; ++i) {
        if (prices[i + 1] - prices[i] > most) {
            most = prices[i + 1] - prices[i];
            worst = i;
        }
    }
    if (most <= PRICE_TOLERANCE)
        return false;
    std::vector<double> entries(prices.size(), 0);
    if (worst == last) {
        entries[last] = -1; // a shortest piece left over
    } else {
        entries[worst] = -1; // a piece cut down to the next length
        entries[worst + 1] = 1;
    }
    columns_.push_back({std::move(entries), 0, {}});
    Enter(columns_.size() - 1);
    return true;
}

void PatternProgramme::AddPattern(const std::vector<int>& pieces) {
    columns_.push_back({std::vector<double>(pieces.begin(), pieces.end()), 1, pieces});
    Enter(columns_.size() - 1);
}

double PatternProgramme::Boards() const {
    double boards = 0;
    for (size_t r = 0; r < basis_.size(); ++r)
        boards += columns_[basis_[r]].cost * values_[r];
    return boards;
}

std::vector<PatternUse> PatternProgramme::Uses() const {
    std::vector<PatternUse> uses;
    for (size_t r = 0; r < basis_.size(); ++r)
        if (values_[r] > PRICE_TOLERANCE && !columns_[basis_[r]].pieces.empty())
            uses.push_back({columns_[basis_[r]].pieces, values_[r]});
    return uses;
}

void PatternProgramme::Enter(size_t entering) {
    const std::vector<double>& column = columns_[entering].entries;
    size_t size = inverse_.size();
    std::vector<size_t> used; // a column has few pieces
    for (size_t j = 0; j < size; ++j)
        if (column[j] != 0)
            used.push_back(j);
    std::vector<double> direction(size, 0);
    for (size_t r = 0; r < size; ++r)
        for (size_t j : used)
            direction[r] += inverse_[r][j] * column[j];
    size_t leaving = size;
    for (size_t r = 0; r < size; ++r) {
        if (direction[r] <= PRICE_TOLERANCE)
            continue;
        if (leaving == size || values_[r] * direction[leaving] < values_[leaving] * direction[r])
            leaving = r;
    }
    if (leaving == size)
        return; // cannot happen while the programme has a least value
    double saving = columns_[entering].cost;
    for (size_t j : used)
        saving -= prices_[j] * column[j];
    Pivot(direction, leaving);
    basis_[leaving] = entering;
    UpdatePrices(saving, leaving);
}

// The prices move along the new row of the inverse in the entering column's place, by
// what that column saved; now and then they are worked out afresh, so that rounding
// errors cannot pile up.
void PatternProgramme::UpdatePrices(double saving, size_t row) {
    if (++pivots_ % PIVOTS_PER_FRESH_PRICES == 0) {
        prices_ = PricesOfBasis();
        return;
    }
    for (size_t j = 0; j < prices_.size(); ++j)
        prices_[j] += saving * inverse_[row][j];
}

std::vector<double> PatternProgramme::PricesOfBasis() const {
    std::vector<double> prices(inverse_.size(), 0);
    for (size_t r = 0; r < inverse_.size(); ++r)
        if (columns_[basis_[r]].cost != 0)
            for (size_t j = 0; j < prices.size(); ++j)
                prices[j] += columns_[basis_[r]].cost * inverse_[r][j];
    return prices;
}

void PatternProgramme::Pivot(const std::vector<double>& direction, size_t leaving) {
    double step = values_[leaving] / direction[leaving];
    std::vector<double>& pivotRow = inverse_[leaving];
    for (double& entry : pivotRow)
        entry /= direction[leaving];
    for (size_t r = 0; r < inverse_.size(); ++r) {
        if (r == leaving || direction[r] == 0)
            continue;
        for (size_t j = 0; j < pivotRow.size(); ++j)
            inverse_[r][j] -= direction[r] * pivotRow[j];
        values_[r] -= direction[r] * step;
    }
    values_[leaving] = step;
}
