#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cutting pieces from boards of one length, with as few boards as possible.

struct BoardPacking {
    // The pieces cut from each board, as indices into the list of lengths, the longest
    // piece of each board first.
    std::vector<std::vector<size_t>> boards;
    // True when no packing uses fewer boards; false when the search for a better one
    // was cut short and this is the best one found.
    bool fewest = true;
    // No packing uses fewer boards than this: the size of `boards` when `fewest`.
    int64_t fewestPossible = 0;
};

// How long each search for the fewest boards may go on, in steps (one step is one piece
// tried on a board, or one way of filling a board looked at), once the bounds and the
// quick packings leave a gap.
inline constexpr int64_t BOARD_SEARCH_STEPS = 20000;

// Packs every piece onto the fewest boards of `boardLength` from which all of them can
// be cut whole, with no allowance for the saw, and proves the count: lower bounds (the
// fractional answer over cutting patterns the strongest) meet a packing found quickly,
// or a search for a packing on the fewest boards not ruled out settles it. Where those
// boards leave little to waste, the search chooses among the ways of filling one board.
// Lengths are in one whole unit (such as 64ths of an inch), each from 1 to
// `boardLength`; any other length, or a board length below 1, raises
// std::invalid_argument.
BoardPacking PackBoards(const std::vector<int64_t>& lengths, int64_t boardLength,
                        int64_t searchSteps = BOARD_SEARCH_STEPS);
