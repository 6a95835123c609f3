#pragma once

#include "u_cutlist_boards.h"
#include "u_cutlist_groups.h"

#include <cstdint>

// Lower bounds on the boards the pieces need that take no search: each rules out packings
// on fewer boards by counting, not by trying them.

// No packing uses fewer boards than `boards`, by the bound `proof`.
struct BoardBound {
    int64_t boards = 0;
    BoardProof proof = BoardProof::AreaBound;

    // Takes `higher` in place of the bound when it rules out more boards.
    void Raise(int64_t higher, BoardProof by);
};

// The highest of the bounds that `BoardProof` lists before the searches, and which one it
// is: on a tie, the one listed first.
BoardBound LowerBound(const PieceGroups& groups, int64_t board);

// For a whole k >= 1: a piece of length x counts as (k + 1) x / board k-ths of a board,
// rounded down, or as x itself when (k + 1) x is a whole number of boards. The pieces on
// one board never count for more than the board, so the count of all pieces, in whole
// boards rounded up, is a bound. It sees, for one, that pieces a little longer than a
// (k + 1)-th of a board go only k to a board.
int64_t RoundedShareBound(const PieceGroups& groups, int64_t board, int64_t k);
