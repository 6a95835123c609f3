#pragma once

#include "u_answer.h"
#include "u_cutlist_groups.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

// The exhaustive search for a packing onto a given number of boards: it finds one, proves
// that none exists, or runs out of steps first.

// The steps of bin completion that the searches on boards of one length and of several share.
// `lengths` are those of the groups of pieces, longest first, and `counts` the pieces left of
// each group.

// The length of the pieces left, from group `from` on, that are no longer than `room`.
int64_t LengthThatFits(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                       size_t from, int64_t room);

// Whether the shortest piece left fits in `room`.
bool AnyPieceFits(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                  int64_t room);

// True when one or two pieces on `board` (the groups of its pieces; not its first) could be
// exchanged for a longer piece left that fits in their place, with `room` left on the board:
// the board would be fuller, and the exchanged pieces would fit where the longer one was.
bool BetterByExchange(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                      const std::vector<size_t>& board, int64_t room);

// Takes one step of `stepsLeft`, and all that are left once `stop` is requested (looked at
// every few steps): false when none is left.
bool TakeStep(int64_t& stepsLeft, const std::stop_token& stop);

// The board filled next always takes the longest piece left and is completed with the other
// pieces left in every way that leaves room for none of them, longest pieces first; a way is
// skipped when exchanging one or two of its pieces for a longer piece left would fill the
// board at least as well. The boards together may waste no more than their total length
// minus that of the pieces, and the sets of pieces left that were found not to fit are
// remembered, from one number of boards to the next as well.
class BoardSearch {
public:
    // The search may take `steps` steps in all, over every number of boards it is asked
    // about; a stop request ends it as its steps running out does.
    BoardSearch(const PieceGroups& groups, int64_t board, int64_t steps, std::stop_token stop = {});

    SearchOutcome Fits(int64_t boards);

    // The packing found, once `Fits` gave SearchOutcome::Fits.
    const GroupPacking& Packing() const { return packing_; }

private:
    bool PlaceNextBoard(int64_t boardsLeft, int64_t wasteLeft);
    bool CompleteBoard(size_t from, int64_t room, int64_t boardsLeft, int64_t wasteLeft);
    int64_t BoardsNeededLeft() const;
    bool CompleteWithOnePiece(size_t from, int64_t room, int64_t boardsLeft, int64_t wasteLeft);
    bool CloseBoard(int64_t room, int64_t boardsLeft, int64_t wasteLeft);
    int64_t ShortestLeft() const;

    std::vector<int64_t> lengths_;
    std::vector<int> allCounts_;
    std::vector<int> counts_; // the pieces left
    int64_t board_;
    int64_t stepsLeft_;
    std::stop_token stop_;
    GroupPacking packing_;
    std::unordered_set<std::string> failed_;
};
