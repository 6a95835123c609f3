#pragma once

// Reference answers for the tests of the board count, found by trying every way, and a
// check of packings.

#include <algorithm>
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

// Whether the pieces can be cut from `boards[k]` boards of each length `boardLengths[k]`,
// some of which may stay empty, found by trying every way of putting each piece, longest
// first, on each board with room for it (of boards with the same room, on the first).
inline bool FitsByTrying(std::vector<int64_t> lengths, const std::vector<int64_t>& boardLengths,
                         const std::vector<int>& boards) {
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    std::vector<int64_t> room;
    for (size_t k = 0; k < boardLengths.size(); ++k)
        room.insert(room.end(), static_cast<size_t>(boards[k]), boardLengths[k]);
    std::function<bool(size_t)> place = [&](size_t piece) {
        if (piece == lengths.size())
            return true;
        for (size_t b = 0; b < room.size(); ++b) {
            if (room[b] < lengths[piece] ||
                std::find(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(b), room[b]) !=
                    room.begin() + static_cast<std::ptrdiff_t>(b))
                continue;
            room[b] -= lengths[piece];
            bool fits = place(piece + 1);
            room[b] += lengths[piece];
            if (fits)
                return true;
        }
        return false;
    };
    return place(0);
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
