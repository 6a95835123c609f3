#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The pieces of the board count grouped by length, which every part of the count works on,
// and the boards as the groups their pieces come from.

// The distinct lengths, longest first, how many pieces have each, and which pieces they are.
struct PieceGroups {
    std::vector<int64_t> lengths;
    std::vector<int> counts;
    std::vector<std::vector<size_t>> members;
};

// Boards as the groups their pieces come from, one entry per piece.
using GroupPacking = std::vector<std::vector<size_t>>;

PieceGroups GroupByLength(const std::vector<int64_t>& lengths);

int64_t TotalLength(const std::vector<int64_t>& lengths, const std::vector<int>& counts);

// The pieces left and the boards left to put them on, as a key for remembering the states
// from which no packing was found.
std::string StateKey(const std::vector<int>& counts, int64_t boardsLeft);
