#pragma once

#include "u_cutlist_calc.h"

#include <cstdint>
#include <string>
#include <vector>

// What a drawing of the batten boards shows: the pieces cut from each board, the offcut
// left over, and the notes that go with them.

struct BoardCut {
    std::vector<int64_t> pieces64ths; // in the order the packing placed them
    int64_t offcut64ths = 0;
};

// Each board of `plan`, with the lengths of its pieces and of its offcut.
std::vector<BoardCut> BoardCuts(const BattenStockPlan& plan);

// A length in 64ths of an inch as tape text: 6 1/8.
std::string LengthText(int64_t length64ths);

// The pieces of one board, equal lengths together, and its offcut:
// "2 @ 6 1/8, 1 @ 4 5/8; offcut 7 3/8".
std::string BoardCutText(const BoardCut& board);

// "N boards; N-1 not ruled out" when the search for fewer boards was cut short, else "".
std::string FewestBoardsNote(const BattenStockPlan& plan);

// Names the pieces too long for any board ("1 piece longer than 96: 97 1/8"), else "".
std::string TooLongNote(const BattenStockPlan& plan);
