#pragma once

// Reference answers for the tests of the board count, found by trying every way, and a
// check of packings.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The fewest boards, found by trying every way of putting each piece on a board.
inline size_t FewestBoardsByTrying(const std::vector<int64_t>& lengths, int64_t board) {
    size_t fewest = lengths.size();
    std::vector<int64_t> room;
    std::function<void(size_t)> place = [&](size_t piece) {
        if (room.size() >= fewest)
            return;
        if (piece == lengths.size()) {
            fewest = room.size();
            return;
        }
        for (size_t b = 0; b < room.size(); ++b) {
            if (room[b] >= lengths[piece]) {
                room[b] -= lengths[piece];
                place(piece + 1);
                room[b] += lengths[piece];
            }
        }
        room.push_back(board - lengths[piece]);
        place(piece + 1);
        room.pop_back();
    };
    place(0);
    return fewest;
}

// The distinct lengths of the pieces, longest first, and how many pieces have each.
inline std::pair<std::vector<int64_t>, std::vector<int>>
GroupedByLength(const std::vector<int64_t>& pieces) {
    std::map<int64_t, int, std::greater<>> byLength;
    for (int64_t length : pieces)
        ++byLength[length];
    std::pair<std::vector<int64_t>, std::vector<int>> grouped;
    for (const auto& [length, count] : byLength) {
        grouped.first.push_back(length);
        grouped.second.push_back(count);
    }
    return grouped;
}

// What is wrong with boards given as the groups their pieces come from: a board holding
// more than `board`, or pieces used other than `counts` times; empty when nothing is.
inline std::string GroupPackingFault(const std::vector<std::vector<size_t>>& boards,
                                     const std::vector<int64_t>& lengths,
                                     const std::vector<int>& counts, int64_t board) {
    std::vector<int> used(lengths.size(), 0);
    for (const std::vector<size_t>& pieces : boards) {
        int64_t length = 0;
        for (size_t g : pieces) {
            if (g >= lengths.size())
                return "a piece of no group";
            ++used[g];
            length += lengths[g];
        }
        if (pieces.empty() || length > board)
            return "a board empty or overfull";
    }
    return used == counts ? "" : "pieces used other than once";
}
