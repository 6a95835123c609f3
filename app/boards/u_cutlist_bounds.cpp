#include "u_cutlist_bounds.h"

#include "u_arithmetic.h"
#include "u_cutlist_totals.h"

#include <algorithm>
#include <numeric>

namespace {

// Pieces longer than board - `smallest` each need a board to themselves; pieces longer
// than half a board need one each too, and the pieces from `smallest` to half a board
// first fill what those leave before they take boards of their own. The highest over
// every `smallest`.
int64_t LongPieceBound(const PieceGroups& groups, int64_t board) {
    int64_t best = 0;
    for (int64_t smallest : groups.lengths) {
        if (smallest * 2 > board)
            continue;
        int64_t alone = 0, sharing = 0, sharedRoom = 0, filling = 0;
        for (size_t g = 0; g < groups.lengths.size(); ++g) {
            int64_t length = groups.lengths[g], count = groups.counts[g];
            if (length > board - smallest) {
                alone += count;
            } else if (length * 2 > board) {
                sharing += count;
                sharedRoom += (board - length) * count;
            } else if (length >= smallest) {
                filling += length * count;
            }
        }
        int64_t ownBoards = std::max<int64_t>(0, CeilDiv(filling - sharedRoom, board));
        best = std::max(best, alone + sharing + ownBoards);
    }
    return best;
}

// The room that the pieces longer than half a board leave, each on its own board, can at
// best be filled by the best selection of the shorter pieces (as if each board could
// have all of them); what that leaves over is wasted on every one of those boards.
int64_t LeastWasteOfLongPieces(const PieceGroups& groups, int64_t board) {
    ReachableTotals totals = TotalsOfPieces(groups.lengths, groups.counts, board / 2);
    int64_t waste = 0;
    for (size_t g = 0; g < groups.lengths.size() && groups.lengths[g] * 2 > board; ++g) {
        int64_t room = board - groups.lengths[g];
        waste += (room - totals.LargestUpTo(room)) * groups.counts[g];
    }
    return waste;
}

} // namespace

void BoardBound::Raise(int64_t higher, BoardProof by) {
    if (higher > boards)
        *this = {higher, by};
}

BoardBound LowerBound(const PieceGroups& groups, int64_t board) {
    int64_t total = TotalLength(groups.lengths, groups.counts);
    BoardBound best{CeilDiv(total, board), BoardProof::AreaBound};
    best.Raise(LongPieceBound(groups, board), BoardProof::LongPieceBound);
    int64_t pieces = std::accumulate(groups.counts.begin(), groups.counts.end(), int64_t{0});
    for (int64_t k = 1; k <= pieces; ++k)
        best.Raise(RoundedShareBound(groups, board, k), BoardProof::RoundedShareBound);
    // Enough boards to hold the pieces and the room that cannot be filled.
    int64_t leastWaste = LeastWasteOfLongPieces(groups, board);
    best.Raise(CeilDiv(total + leastWaste, board), BoardProof::LeastWasteBound);
    return best;
}

int64_t RoundedShareBound(const PieceGroups& groups, int64_t board, int64_t k) {
    int64_t total = 0; // in k-ths of a length unit
    for (size_t g = 0; g < groups.lengths.size(); ++g) {
        int64_t length = groups.lengths[g];
        int64_t share =
            (k + 1) * length % board == 0 ? length * k : (k + 1) * length / board * board;
        total += share * groups.counts[g];
    }
    return CeilDiv(total, board * k);
}
