#pragma once

#include "u_cutlist_groups.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The exhaustive search for a packing onto a given number of boards: it finds one, proves
// that none exists, or runs out of steps first.

enum class SearchOutcome {
    Fits,       // the pieces fit; the packing is at hand
    DoesNotFit, // every way was tried: no packing on that many boards exists
    OutOfSteps, // the search stopped before it could tell
};

// The board filled next always takes the longest piece left and is completed with the other
// pieces left in every way that leaves room for none of them, longest pieces first; a way is
// skipped when exchanging one or two of its pieces for a longer piece left would fill the
// board at least as well. The boards together may waste no more than their total length
// minus that of the pieces, and the sets of pieces left that were found not to fit are
// remembered, from one number of boards to the next as well.
class BoardSearch {
public:
    // The search may take `steps` steps in all, over every number of boards it is asked
    // about.
    BoardSearch(const PieceGroups& groups, int64_t board, int64_t steps);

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
    int64_t LengthThatFits(size_t from, int64_t room) const;
    bool AnyPieceFits(int64_t room) const;
    bool BetterByExchange(int64_t room) const;
    bool PieceLeftBetween(int64_t shortest, int64_t longest) const;

    std::vector<int64_t> lengths_;
    std::vector<int> allCounts_;
    std::vector<int> counts_; // the pieces left
    int64_t board_;
    int64_t stepsLeft_;
    GroupPacking packing_;
    std::unordered_set<std::string> failed_;
};
