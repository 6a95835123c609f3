#pragma once

#include "u_cutlist_groups.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// Good packings found quickly, without search: often one of them already meets a lower
// bound, and the count is proven.

// Each piece, longest first, on the first board with room for it.
GroupPacking FirstFitDecreasing(const PieceGroups& groups, int64_t board);

// Each board takes the longest piece left and the selection of the other pieces left
// that fills it most: the first `mostBoards` boards, when the pieces need more.
GroupPacking FullestBoardsFirst(const PieceGroups& groups, int64_t board,
                                size_t mostBoards = std::numeric_limits<size_t>::max());
