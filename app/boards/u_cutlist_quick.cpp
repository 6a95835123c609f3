/*
 * Packs groups of pieces onto boards of one length in two quick ways, and gives each board as a
 * list of the groups of its pieces. First fit places each copy, in group order, on the earliest
 * board with room, and opens a new board when none has room. Fullest-first fills each board
 * through ReachableTotals.
 */
#include "u_cutlist_quick.h"

#include "u_cutlist_totals.h"

GroupPacking FirstFitDecreasing(const PieceGroups& groups, int64_t board) {
    GroupPacking boards;
    std::vector<int64_t> room;
    for (size_t g = 0; g < groups.lengths.size(); ++g) {
        for (int copy = 0; copy < groups.counts[g]; ++copy) {
            size_t target = 0;
            while (target < boards.size() && room[target] < groups.lengths[g])
                ++target;
            if (target == boards.size()) {
                boards.emplace_back();
                room.push_back(board);
            }
            boards[target].push_back(g);
            room[target] -= groups.lengths[g];
        }
    }
    return boards;
}

GroupPacking FullestBoardsFirst(const PieceGroups& groups, int64_t board, size_t mostBoards) {
    std::vector<int> counts = groups.counts;
    GroupPacking boards;
    // The index moves on only once its group is used up, and the loop stops at mostBoards boards,
    // so pieces may be left unpacked.
    for (size_t longest = 0; longest < counts.size() && boards.size() < mostBoards;) {
        if (counts[longest] == 0) {
            ++longest;
            continue;
        }
        --counts[longest];
        std::vector<size_t> onBoard{longest};
        int64_t room = board - groups.lengths[longest];
        ReachableTotals totals = TotalsOfPieces(groups.lengths, counts, room);
        for (size_t g : totals.Selection(totals.LargestUpTo(room))) {
            --counts[g];
            onBoard.push_back(g);
        }
        boards.push_back(std::move(onBoard));
    }
    return boards;
}
