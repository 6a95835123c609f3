#pragma once

// Sheet goods for the tests of the buying list and of its parts: the common sheet of
// plywood, plans drawn at random, and the sizes of a group's pieces.

#include "cutlist_example.h"
#include "u_buying_list.h"

#include <random>
#include <string>
#include <vector>

using Faults = std::vector<std::string>;
using Layout = std::vector<std::vector<PlacedPiece>>;

// 48 x 96, a kerf of 1/8, pieces may be turned.
inline constexpr SheetCutting kPlywood{{48 * 64, 96 * 64}, 8, true};

// A plan of 1 to 10 rows of 1 to 10 bins (10 rows of 10 when `full`), 4 to 24 inches wide
// in eighths.
inline BinRows RandomPlan(std::mt19937& random, bool full = false) {
    auto draw = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    BinRows plan{};
    int rows = full ? 10 : draw(1, 10);
    for (int r = 0; r < rows; ++r) {
        int bins = full ? 10 : draw(1, 10);
        for (int b = 0; b < bins; ++b)
            plan[r][b] = static_cast<float>(draw(4 * 8, 24 * 8)) / 8;
    }
    return plan;
}

// Batten pieces as pieces of stock one unit wide.
inline std::vector<SheetSize> BoardPieces(const std::vector<int64_t>& lengths) {
    std::vector<SheetSize> pieces;
    for (int64_t length : lengths)
        pieces.push_back({1, length});
    return pieces;
}

inline std::vector<SheetSize> Sizes(const MaterialSheets& group) {
    std::vector<SheetSize> sizes;
    for (const SheetPiece& piece : group.pieces)
        sizes.push_back(piece.size);
    return sizes;
}
